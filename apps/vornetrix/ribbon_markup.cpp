#include "apps/vornetrix/ribbon_markup.h"

#include <pugixml.hpp>

#include "platform/base/utf.h"

namespace vx::host {
namespace {

constexpr std::string_view kNamespaces[] = {
    "http://schemas.microsoft.com/office/2006/01/customui",
    "http://schemas.microsoft.com/office/2009/07/customui",
};

// The element's local name (markup may give the namespace a prefix).
std::string_view LocalName(const pugi::xml_node& node) {
  std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string_view Prefix(const pugi::xml_node& node) {
  std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

std::u16string Attribute(const pugi::xml_node& node, const char* name) {
  return Utf8ToUtf16(node.attribute(name).value());
}

class MarkupError {
 public:
  explicit MarkupError(std::string message) : message(std::move(message)) {}
  std::string message;
};

std::u16string RequiredId(const pugi::xml_node& node) {
  std::u16string id = Attribute(node, "id");
  if (id.empty()) {
    throw MarkupError("a " + std::string(LocalName(node)) + " without an id (at byte " +
                      std::to_string(node.offset_debug()) + ")");
  }
  return id;
}

std::vector<pugi::xml_node> Children(const pugi::xml_node& node, std::string_view name) {
  std::vector<pugi::xml_node> found;
  for (const auto& child : node.children()) {
    if (child.type() == pugi::node_element && LocalName(child) == name) found.push_back(child);
  }
  return found;
}

}  // namespace

std::optional<std::vector<RibbonTab>> ParseRibbonMarkup(std::u16string_view markup,
                                                        std::string* error) {
  const std::string text = Utf16ToUtf8(markup);
  pugi::xml_document document;
  const auto parsed =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    if (error) {
      *error = std::string("the markup is not well-formed XML: ") + parsed.description() +
               " at byte " + std::to_string(parsed.offset);
    }
    return std::nullopt;
  }
  const pugi::xml_node root = document.document_element();
  if (LocalName(root) != "customUI") {
    if (error) *error = "the root element is <" + std::string(root.name()) + ">, not <customUI>";
    return std::nullopt;
  }
  const std::string prefix(Prefix(root));
  const std::string namespaceAttribute = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
  const std::string_view space = root.attribute(namespaceAttribute.c_str()).value();
  bool known = false;
  for (auto candidate : kNamespaces)
    known = known || candidate == space;
  if (!known) {
    if (error) *error = "customUI is not in a custom-UI namespace: '" + std::string(space) + "'";
    return std::nullopt;
  }
  try {
    std::vector<RibbonTab> tabs;
    for (const auto& ribbon : Children(root, "ribbon")) {
      for (const auto& tabsNode : Children(ribbon, "tabs")) {
        for (const auto& tabNode : Children(tabsNode, "tab")) {
          RibbonTab tab{RequiredId(tabNode), Attribute(tabNode, "label"), {}};
          for (const auto& groupNode : Children(tabNode, "group")) {
            RibbonGroup group{RequiredId(groupNode), Attribute(groupNode, "label"), {}};
            for (const auto& buttonNode : Children(groupNode, "button")) {
              group.buttons.push_back(
                  RibbonButton{RequiredId(buttonNode), Attribute(buttonNode, "label"),
                               Attribute(buttonNode, "imageMso"), Attribute(buttonNode, "size"),
                               Attribute(buttonNode, "onAction")});
            }
            tab.groups.push_back(std::move(group));
          }
          tabs.push_back(std::move(tab));
        }
      }
    }
    return tabs;
  } catch (const MarkupError& e) {
    if (error) *error = e.message;
    return std::nullopt;
  }
}

}  // namespace vx::host
