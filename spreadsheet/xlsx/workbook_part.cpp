#include "spreadsheet/xlsx/workbook_part.h"

#include <unordered_set>

#include "platform/base/utf.h"
#include "spreadsheet/xlsx/enumerations.h"
#include "spreadsheet/xlsx/load_error.h"
#include "spreadsheet/xlsx/xml_dom.h"

namespace vx::spreadsheet::xlsx {
namespace {

// Sheet names compare ignoring ASCII case, as the model finds them.
std::u16string Folded(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return folded;
}

}  // namespace

WorkbookPart ReadWorkbookPart(const std::string& part, std::string xml, const LoadLimits& limits) {
  const DomPart dom(part, std::move(xml), limits);
  const pugi::xml_node root = dom.Root("workbook", "a workbook");
  WorkbookPart workbook;
  workbook.date1904 = dom.Bool(Child(root, "workbookPr"), "date1904", false);

  std::unordered_set<std::u16string> seen;
  ForEachChild(Child(root, "sheets"), "sheet", [&](pugi::xml_node node) {
    WorkbookPart::SheetEntry sheet;
    sheet.name = Utf8ToUtf16(Attribute(node, "name").value_or(""));
    if (sheet.name.empty()) dom.Fail(node, "a sheet without a name");
    if (!seen.insert(Folded(sheet.name)).second) {
      dom.Fail(node, "two sheets named " + Quoted(Utf16ToUtf8(sheet.name)));
    }
    const auto id = Attribute(node, "id");
    if (!id) dom.Fail(node, "sheet " + Quoted(Utf16ToUtf8(sheet.name)) + " without r:id");
    sheet.relationshipId = std::string(*id);
    if (const auto state = Attribute(node, "state")) {
      const auto value = ParseSheetState(*state);
      if (!value) dom.FailValue(node, "sheet state", *state);
      sheet.state = *value;
    }
    workbook.sheets.push_back(std::move(sheet));
  });
  if (workbook.sheets.empty()) dom.Fail(root, "the workbook has no sheets");

  // An active tab past the last sheet is the first one, as the application repairs it.
  const std::uint32_t active =
      dom.Unsigned(Child(Child(root, "bookViews"), "workbookView"), "activeTab", 0);
  workbook.activeSheet = active < workbook.sheets.size() ? active : 0;

  ForEachChild(Child(root, "definedNames"), "definedName", [&](pugi::xml_node node) {
    model::DefinedName name;
    name.name = Utf8ToUtf16(Attribute(node, "name").value_or(""));
    if (name.name.empty()) dom.Fail(node, "a defined name without a name");
    name.refersTo = Utf8ToUtf16(Text(node));
    name.hidden = dom.Bool(node, "hidden", false);
    if (const auto local = dom.OptionalUnsigned(node, "localSheetId")) {
      if (*local >= workbook.sheets.size()) {
        dom.Fail(node, "name " + Quoted(Utf16ToUtf8(name.name)) + " scoped to sheet " +
                           std::to_string(*local) + ", which does not exist");
      }
      name.localSheet = *local;
    }
    workbook.names.push_back(std::move(name));
  });
  return workbook;
}

}  // namespace vx::spreadsheet::xlsx
