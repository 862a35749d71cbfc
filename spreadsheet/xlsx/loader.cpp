#include "spreadsheet/xlsx/loader.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/base/utf.h"
#include "spreadsheet/xlsx/package.h"
#include "spreadsheet/xlsx/relationships.h"
#include "spreadsheet/xlsx/shared_strings_part.h"
#include "spreadsheet/xlsx/sheet_drawing.h"
#include "spreadsheet/xlsx/string_pool.h"
#include "spreadsheet/xlsx/styles_part.h"
#include "spreadsheet/xlsx/theme_part.h"
#include "spreadsheet/xlsx/workbook_part.h"
#include "spreadsheet/xlsx/worksheet_part.h"

namespace vx::spreadsheet::xlsx {
namespace {

constexpr std::string_view kDefaultWorkbookPart = "xl/workbook.xml";

class Loader {
 public:
  explicit Loader(Package& package) : package_(package) {}

  std::unique_ptr<model::Workbook> Load() {
    auto workbook = std::make_unique<model::Workbook>();
    const std::string workbookPart = FindWorkbookPart();
    if (!package_.Contains(workbookPart)) {
      throw LoadError(workbookPart, "part missing from the package");
    }
    const std::vector<Relationship> relationships = ReadRelationshipsOf(workbookPart);
    const WorkbookPart book =
        ReadWorkbookPart(workbookPart, package_.ReadAll(workbookPart), package_.limits());
    workbook->date1904 = book.date1904;
    workbook->activeSheet = book.activeSheet;
    workbook->names = book.names;

    DrawingTheme drawingTheme;
    if (const auto theme = OptionalPart(relationships, "theme")) {
      ReadThemePart(*theme, package_.ReadAll(*theme), package_.limits(),
                    workbook->styles.themeColors);
      ReadThemeDrawingDefaults(*theme, package_.ReadAll(*theme), package_.limits(), drawingTheme);
    }
    drawingTheme.colors = workbook->styles.themeColors;
    if (const auto styles = OptionalPart(relationships, "styles")) {
      ReadStylesPart(*styles, package_.ReadAll(*styles), package_.limits(), workbook->styles);
    }
    const model::Font& defaultFont = workbook->styles.fonts.front();
    if (const auto strings = OptionalPart(relationships, "sharedStrings")) {
      auto input = package_.Open(*strings);
      ReadSharedStringsPart(*input, defaultFont, workbook->strings);
    }

    StringPool pool(workbook->strings);
    const WorksheetContext context{pool, static_cast<std::uint32_t>(workbook->strings.size()),
                                   defaultFont, book.date1904};
    std::unordered_map<std::string_view, const Relationship*> byId;
    for (const Relationship& relationship : relationships) {
      byId.emplace(relationship.id, &relationship);
    }
    std::unordered_set<std::string> sheetParts;
    for (const WorkbookPart::SheetEntry& entry : book.sheets) {
      auto sheet = std::make_unique<model::Sheet>();
      sheet->name = entry.name;
      sheet->state = entry.state;
      const Relationship& relationship = SheetRelationship(workbookPart, byId, entry);
      if (TypeIs(relationship.type, "chartsheet")) {
        sheet->kind = model::SheetKind::ChartSheet;  // listed; its drawing is read elsewhere
      } else {
        // One part read twice would let a small package make a large workbook.
        if (!sheetParts.insert(relationship.target).second) {
          throw LoadError(relationship.target, "the part is used by two sheets");
        }
        WorksheetObjects objects;
        {
          auto input = package_.Open(relationship.target);
          ReadWorksheetPart(*input, context, *sheet, &objects);
        }
        ReadSheetDrawing(package_, relationship.target, objects, drawingTheme, *sheet);
      }
      workbook->sheets.push_back(std::move(sheet));
    }
    return workbook;
  }

 private:
  // The package's relationships name the workbook part; without them, its usual name.
  std::string FindWorkbookPart() {
    const std::string rels = RelationshipsPartOf("");
    if (!package_.Contains(rels)) return std::string(kDefaultWorkbookPart);
    for (const Relationship& relationship :
         ReadRelationshipsPart(rels, "", package_.ReadAll(rels), package_.limits())) {
      if (!relationship.external && TypeIs(relationship.type, "officeDocument")) {
        return relationship.target;
      }
    }
    throw LoadError(rels, "no relationship to a workbook part");
  }

  std::vector<Relationship> ReadRelationshipsOf(const std::string& part) {
    const std::string rels = RelationshipsPartOf(part);
    if (!package_.Contains(rels)) return {};
    return ReadRelationshipsPart(rels, part, package_.ReadAll(rels), package_.limits());
  }

  // The target of the first relationship of `type`, when the package holds it.
  std::optional<std::string> OptionalPart(const std::vector<Relationship>& relationships,
                                          std::string_view type) {
    for (const Relationship& relationship : relationships) {
      if (relationship.external || !TypeIs(relationship.type, type)) continue;
      if (package_.Contains(relationship.target)) return relationship.target;
      return std::nullopt;
    }
    return std::nullopt;
  }

  const Relationship& SheetRelationship(
      const std::string& workbookPart,
      const std::unordered_map<std::string_view, const Relationship*>& byId,
      const WorkbookPart::SheetEntry& entry) {
    const std::string sheetName = Utf16ToUtf8(entry.name);
    const auto found = byId.find(entry.relationshipId);
    if (found == byId.end()) {
      throw LoadError(workbookPart, "sheet " + Quoted(sheetName) + ": relationship " +
                                        Quoted(entry.relationshipId) + " is missing");
    }
    const Relationship& relationship = *found->second;
    const bool sheet =
        TypeIs(relationship.type, "worksheet") || TypeIs(relationship.type, "macrosheet") ||
        TypeIs(relationship.type, "dialogsheet") || TypeIs(relationship.type, "chartsheet");
    if (relationship.external || !sheet) {
      throw LoadError(workbookPart, "sheet " + Quoted(sheetName) + ": relationship " +
                                        Quoted(entry.relationshipId) + " is not a sheet");
    }
    return relationship;
  }

  Package& package_;
};

}  // namespace

std::unique_ptr<model::Workbook> LoadWorkbook(const std::filesystem::path& file,
                                              const LoadLimits& limits) {
  Package package(file, limits);
  auto workbook = Loader(package).Load();
  workbook->name = Utf8ToUtf16(file.filename().string());
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(file, error);
  if (error) absolute = file;
  absolute = absolute.lexically_normal();
  workbook->folder = Utf8ToUtf16(absolute.parent_path().string());
  return workbook;
}

std::unique_ptr<model::Workbook> LoadWorkbookFromBytes(std::span<const std::uint8_t> bytes,
                                                       const LoadLimits& limits) {
  Package package(bytes, limits);
  auto workbook = Loader(package).Load();
  workbook->name = u"Book1.xlsx";
  return workbook;
}

}  // namespace vx::spreadsheet::xlsx
