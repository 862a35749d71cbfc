#include "spreadsheet/xlsx/activex_part.h"

#include "platform/base/utf.h"
#include "spreadsheet/xlsx/xml_dom.h"

namespace vx::spreadsheet::xlsx {
namespace {

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::string NormalClassId(std::string_view text) {
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
  constexpr std::string_view kShape = "{........-....-....-....-............}";
  if (text.size() != kShape.size()) return {};
  std::string id;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = Upper(text[i]);
    if (kShape[i] == '.' ? !IsHex(c) : c != kShape[i]) return {};
    id.push_back(c);
  }
  return id;
}

ActiveXPart ReadActiveXPart(const std::string& part, std::string xml, const LoadLimits& limits) {
  const DomPart dom(part, std::move(xml), limits);
  const pugi::xml_node root = dom.Root("ocx", "an ActiveX control");
  ActiveXPart result;
  result.control.classId = NormalClassId(Attribute(root, "classid").value_or(""));
  result.persistence = std::string(Attribute(root, "persistence").value_or(""));
  result.binaryRelationship = std::string(Attribute(root, "id").value_or(""));
  ForEachChild(root, "ocxPr", [&](pugi::xml_node property) {
    const std::string_view name = Attribute(property, "name").value_or("");
    const std::string_view value = Attribute(property, "value").value_or("");
    if (SameName(name, "Caption")) result.control.caption = Utf8ToUtf16(value);
    if (SameName(name, "Value")) result.control.value = Utf8ToUtf16(value);
  });
  return result;
}

}  // namespace vx::spreadsheet::xlsx
