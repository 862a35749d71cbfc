#include "spreadsheet/om/evaluation_context.h"

#include <chrono>
#include <ctime>

#include "spreadsheet/formula/errors.h"
#include "spreadsheet/formula/text_compare.h"

namespace vx::spreadsheet::om {

BookEvaluationContext::BookEvaluationContext(Book& book, std::size_t currentSheet)
    : book_(book), currentSheet_(currentSheet) {}

std::u16string BookEvaluationContext::CurrentSheet() const {
  return book_.sheet(currentSheet_).name;
}

const model::Sheet* BookEvaluationContext::SheetNamed(std::u16string_view name) const {
  for (const auto& sheet : book_.model().sheets) {
    if (sheet->kind == model::SheetKind::Worksheet &&
        formula::EqualsIgnoringCase(sheet->name, name)) {
      return sheet.get();
    }
  }
  return nullptr;
}

std::optional<std::u16string> BookEvaluationContext::FindSheet(std::u16string_view name) const {
  if (const model::Sheet* sheet = SheetNamed(name)) return sheet->name;
  return std::nullopt;
}

com::Variant BookEvaluationContext::ValueOf(const model::Cell& cell) const {
  switch (cell.type) {
    case model::CellType::Number:
      return com::Variant(cell.number);
    case model::CellType::Boolean:
      return com::Variant::FromBool(cell.boolean);
    case model::CellType::Error:
      return formula::ErrorVariant(cell.error);
    case model::CellType::String: {
      const auto& strings = book_.model().strings;
      return com::Variant(cell.string < strings.size() ? strings[cell.string].text : u"");
    }
    case model::CellType::Empty:
      break;
  }
  return {};
}

com::Variant BookEvaluationContext::CellValue(std::u16string_view sheet, int row,
                                              int column) const {
  const model::Sheet* named = SheetNamed(sheet);
  if (!named || row < 1 || column < 1) return {};
  const model::Cell* cell =
      named->cells.Find({static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column)});
  return cell ? ValueOf(*cell) : com::Variant();
}

void BookEvaluationContext::VisitCells(std::u16string_view sheet, const formula::Area& area,
                                       const CellVisitor& visit) const {
  const model::Sheet* named = SheetNamed(sheet);
  if (!named) return;
  for (const model::Cell& cell : named->cells.Rows(static_cast<std::uint32_t>(area.firstRow),
                                                   static_cast<std::uint32_t>(area.lastRow))) {
    const int row = static_cast<int>(cell.row), column = static_cast<int>(cell.column);
    if (!area.Contains(row, column) || cell.type == model::CellType::Empty) continue;
    if (!visit(row, column, ValueOf(cell))) return;
  }
}

std::optional<std::u16string> BookEvaluationContext::DefinedName(std::u16string_view name,
                                                                 std::u16string_view sheet) const {
  for (const auto& defined : book_.model().names) {
    if (!formula::EqualsIgnoringCase(defined.name, name)) continue;
    if (sheet.empty() ? !defined.localSheet
                      : (defined.localSheet && formula::EqualsIgnoringCase(
                                                   book_.sheet(*defined.localSheet).name, sheet))) {
      return defined.refersTo;
    }
  }
  return std::nullopt;
}

formula::DateSystem BookEvaluationContext::Dates() const {
  return book_.model().date1904 ? formula::DateSystem::Excel1904 : formula::DateSystem::Excel1900;
}

formula::LocalDateTime BookEvaluationContext::Now() const {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     static_cast<double>(local.tm_sec)};
}

}  // namespace vx::spreadsheet::om
