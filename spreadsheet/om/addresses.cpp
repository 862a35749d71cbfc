#include "spreadsheet/om/addresses.h"

#include "spreadsheet/formula/reference_scan.h"

namespace vx::spreadsheet::om {
namespace {

// The parts of an address are appended to one text: Range.Address is asked for every cell
// an import reads, and building it from temporaries cost more than the rest of the call.
void AppendColumn(std::u16string& text, std::uint32_t column, bool absolute) {
  if (absolute) text += u'$';
  text += formula::ColumnLetters(static_cast<int>(column));
}

void AppendRow(std::u16string& text, std::uint32_t row, bool absolute) {
  if (absolute) text += u'$';
  char16_t digits[10];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char16_t>(u'0' + row % 10);
    row /= 10;
  } while (row);
  while (count > 0)
    text += digits[--count];
}

void AppendArea(std::u16string& text, const model::Area& area, AddressStyle style) {
  const bool wholeColumns = area.first.row == 1 && area.last.row == model::kMaxRows;
  const bool wholeRows = area.first.column == 1 && area.last.column == model::kMaxColumns;
  if (wholeColumns && !wholeRows) {
    AppendColumn(text, area.first.column, style.columnAbsolute);
    text += u':';
    AppendColumn(text, area.last.column, style.columnAbsolute);
    return;
  }
  if (wholeRows && !wholeColumns) {
    AppendRow(text, area.first.row, style.rowAbsolute);
    text += u':';
    AppendRow(text, area.last.row, style.rowAbsolute);
    return;
  }
  AppendColumn(text, area.first.column, style.columnAbsolute);
  AppendRow(text, area.first.row, style.rowAbsolute);
  if (!(area.first == area.last)) {
    text += u':';
    AppendColumn(text, area.last.column, style.columnAbsolute);
    AppendRow(text, area.last.row, style.rowAbsolute);
  }
}

}  // namespace

std::u16string AreasAddress(const std::vector<model::Area>& areas, AddressStyle style) {
  std::u16string text;
  // One cell's address ("$B$12") fits in the string itself, without an allocation.
  if (areas.size() > 1) text.reserve(areas.size() * 16);
  for (const auto& area : areas) {
    if (!text.empty()) text += u',';
    AppendArea(text, area, style);
  }
  return text;
}

std::u16string QuotedSheetName(std::u16string_view name) {
  bool plain = !name.empty() && formula::IsNameStart(name.front());
  for (char16_t c : name)
    plain = plain && formula::IsNameChar(c);
  // A name such as "A1" or "R1C1" would read as a reference.
  if (plain && formula::ScanArea(name, 0)) plain = false;
  if (plain) return std::u16string(name);
  std::u16string quoted = u"'";
  for (char16_t c : name) {
    quoted += c;
    if (c == u'\'') quoted += u'\'';
  }
  return quoted + u"'";
}

formula::Area ToFormulaArea(const model::Area& area) {
  return {static_cast<int>(area.first.row), static_cast<int>(area.first.column),
          static_cast<int>(area.last.row), static_cast<int>(area.last.column)};
}

model::Area ToModelArea(const formula::Area& area) {
  return {{static_cast<std::uint32_t>(area.firstRow), static_cast<std::uint32_t>(area.firstColumn)},
          {static_cast<std::uint32_t>(area.lastRow), static_cast<std::uint32_t>(area.lastColumn)}};
}

}  // namespace vx::spreadsheet::om
