// The small parts (workbook, styles, theme, relationships) read whole with pugixml: parsed
// in place, with a DOCTYPE refused and the nesting depth bounded, and helpers that find
// elements and attributes by local name whatever prefix the writer chose.
#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "spreadsheet/xlsx/load_limits.h"

namespace vx::spreadsheet::xlsx {

class DomPart {
 public:
  // Parses `xml`; throws LoadError naming `part` for malformed XML, a DOCTYPE or deep nesting.
  DomPart(std::string part, std::string xml, const LoadLimits& limits);
  DomPart(const DomPart&) = delete;
  DomPart& operator=(const DomPart&) = delete;

  const std::string& part() const { return part_; }
  // The document element.
  pugi::xml_node root() const { return document_.document_element(); }
  // The root element when its local name is `localName`; otherwise the load fails with
  // "not a <kind> part (root element ...)".
  pugi::xml_node Root(std::string_view localName, std::string_view kind) const;
  // Throws LoadError "part: cause at line N" for the line of `at`.
  [[noreturn]] void Fail(pugi::xml_node at, std::string_view cause) const;
  // `what` is the name of the value in the message ("fontId").
  [[noreturn]] void FailValue(pugi::xml_node at, std::string_view what,
                              std::string_view value) const;

  // Typed attributes; absent gives `fallback`, a malformed value fails.
  std::uint32_t Unsigned(pugi::xml_node node, std::string_view name, std::uint32_t fallback) const;
  std::int32_t Signed(pugi::xml_node node, std::string_view name, std::int32_t fallback) const;
  double Double(pugi::xml_node node, std::string_view name, double fallback) const;
  bool Bool(pugi::xml_node node, std::string_view name, bool fallback) const;
  std::optional<std::uint32_t> OptionalUnsigned(pugi::xml_node node, std::string_view name) const;
  std::optional<double> OptionalDouble(pugi::xml_node node, std::string_view name) const;

 private:
  std::string part_;
  std::string xml_;
  pugi::xml_document document_;
};

// "x:sheet" -> "sheet".
std::string_view LocalName(const char* qualified);
pugi::xml_node Child(pugi::xml_node node, std::string_view localName);
std::optional<std::string_view> Attribute(pugi::xml_node node, std::string_view localName);
// Text of the node's children (pugixml splits nothing, but CDATA may follow text).
std::string Text(pugi::xml_node node);

// Calls f(child) for each child element named `localName`.
template <typename F>
void ForEachChild(pugi::xml_node node, std::string_view localName, F&& f) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && LocalName(child.name()) == localName) f(child);
  }
}

}  // namespace vx::spreadsheet::xlsx
