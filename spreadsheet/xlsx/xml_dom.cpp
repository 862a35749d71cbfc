#include "spreadsheet/xlsx/xml_dom.h"

#include <algorithm>

#include "spreadsheet/xlsx/load_error.h"
#include "spreadsheet/xlsx/values.h"

namespace vx::spreadsheet::xlsx {
namespace {

// Walks the tree without recursion: deeper than `limit` is refused.
bool DeeperThan(pugi::xml_node root, std::uint32_t limit) {
  std::uint32_t depth = 0;
  pugi::xml_node node = root.first_child();
  if (node) depth = 1;
  while (node) {
    if (depth > limit) return true;
    if (node.first_child()) {
      node = node.first_child();
      ++depth;
      continue;
    }
    while (node && !node.next_sibling()) {
      node = node.parent();
      --depth;
      if (node == root) return false;
    }
    if (node) node = node.next_sibling();
  }
  return false;
}

}  // namespace

DomPart::DomPart(std::string part, std::string xml, const LoadLimits& limits)
    : part_(std::move(part)), xml_(std::move(xml)) {
  const pugi::xml_parse_result result = document_.load_buffer_inplace(
      xml_.data(), xml_.size(), pugi::parse_default | pugi::parse_doctype);
  if (!result) {
    const std::size_t offset = std::min<std::size_t>(
        static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0)), xml_.size());
    const auto line = 1 + std::count(xml_.begin(), xml_.begin() + offset, '\n');
    throw LoadError(part_, std::string(result.description()) + " at line " + std::to_string(line));
  }
  for (pugi::xml_node node = document_.first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_doctype) throw LoadError(part_, "a DOCTYPE is not allowed");
  }
  if (DeeperThan(document_, limits.maxDepth)) {
    throw LoadError(part_, "elements nested deeper than " + std::to_string(limits.maxDepth));
  }
  if (!root()) throw LoadError(part_, "no document element");
}

void DomPart::Fail(pugi::xml_node at, std::string_view cause) const {
  std::string message(cause);
  const std::ptrdiff_t offset = at ? at.offset_debug() : -1;
  if (offset >= 0 && static_cast<std::size_t>(offset) <= xml_.size()) {
    message +=
        " at line " + std::to_string(1 + std::count(xml_.begin(), xml_.begin() + offset, '\n'));
  }
  throw LoadError(part_, message);
}

pugi::xml_node DomPart::Root(std::string_view localName, std::string_view kind) const {
  const pugi::xml_node element = root();
  if (LocalName(element.name()) != localName) {
    Fail(element,
         "not " + std::string(kind) + " part (root element " + std::string(element.name()) + ")");
  }
  return element;
}

void DomPart::FailValue(pugi::xml_node at, std::string_view what, std::string_view value) const {
  Fail(at, "invalid " + std::string(what) + " " + Quoted(value));
}

std::uint32_t DomPart::Unsigned(pugi::xml_node node, std::string_view name,
                                std::uint32_t fallback) const {
  return OptionalUnsigned(node, name).value_or(fallback);
}

std::optional<std::uint32_t> DomPart::OptionalUnsigned(pugi::xml_node node,
                                                       std::string_view name) const {
  const auto text = Attribute(node, name);
  if (!text) return std::nullopt;
  const auto value = ParseUnsigned(*text);
  if (!value) FailValue(node, name, *text);
  return value;
}

std::int32_t DomPart::Signed(pugi::xml_node node, std::string_view name,
                             std::int32_t fallback) const {
  const auto text = Attribute(node, name);
  if (!text) return fallback;
  const auto value = ParseSigned(*text);
  if (!value) FailValue(node, name, *text);
  return *value;
}

double DomPart::Double(pugi::xml_node node, std::string_view name, double fallback) const {
  return OptionalDouble(node, name).value_or(fallback);
}

std::optional<double> DomPart::OptionalDouble(pugi::xml_node node, std::string_view name) const {
  const auto text = Attribute(node, name);
  if (!text) return std::nullopt;
  const auto value = ParseDouble(*text);
  if (!value) FailValue(node, name, *text);
  return value;
}

bool DomPart::Bool(pugi::xml_node node, std::string_view name, bool fallback) const {
  const auto text = Attribute(node, name);
  if (!text) return fallback;
  const auto value = ParseBool(*text);
  if (!value) FailValue(node, name, *text);
  return *value;
}

std::string_view LocalName(const char* qualified) {
  std::string_view name(qualified);
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node Child(pugi::xml_node node, std::string_view localName) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && LocalName(child.name()) == localName) return child;
  }
  return {};
}

std::optional<std::string_view> Attribute(pugi::xml_node node, std::string_view localName) {
  for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
       attribute = attribute.next_attribute()) {
    if (LocalName(attribute.name()) == localName) return std::string_view(attribute.value());
  }
  return std::nullopt;
}

std::string Text(pugi::xml_node node) {
  std::string text;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      text += child.value();
    }
  }
  return text;
}

}  // namespace vx::spreadsheet::xlsx
