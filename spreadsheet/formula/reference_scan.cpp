#include "spreadsheet/formula/reference_scan.h"

#include <algorithm>

namespace vx::spreadsheet::formula {
namespace {

bool IsLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}
char16_t UpperCaseLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

// Whether a reference may end before position pos.
bool EndsReference(std::u16string_view text, std::size_t pos) {
  if (pos >= text.size()) return true;
  const char16_t c = text[pos];
  return !IsNameChar(c) && c != u'(' && c != u'!' && c != u'$' && c != u'\'';
}

// Up to three letters of a column (more letters are no column), as a number that may be
// beyond XFD.
struct Part {
  int value = 0;
  std::size_t end = 0;
};

std::optional<Part> ScanColumnLetters(std::u16string_view text, std::size_t pos) {
  if (pos < text.size() && text[pos] == u'$') ++pos;
  std::size_t end = pos;
  int column = 0;
  while (end < text.size() && IsLetter(text[end])) {
    if (end - pos == 3) return std::nullopt;
    column = column * 26 + (UpperCaseLetter(text[end]) - u'A' + 1);
    ++end;
  }
  if (end == pos) return std::nullopt;
  return Part{column, end};
}

// Decimal row digits, saturating just beyond the last row.
std::optional<Part> ScanRowDigits(std::u16string_view text, std::size_t pos) {
  if (pos < text.size() && text[pos] == u'$') ++pos;
  std::size_t end = pos;
  int row = 0;
  while (end < text.size() && IsDigit(text[end])) {
    row = row > kMaxRows ? kMaxRows + 1 : row * 10 + (text[end] - u'0');
    ++end;
  }
  if (end == pos) return std::nullopt;
  return Part{row, end};
}

struct Cell {
  int row = 0;
  int column = 0;
  std::size_t end = 0;
};

std::optional<Cell> ScanCell(std::u16string_view text, std::size_t pos) {
  const auto column = ScanColumnLetters(text, pos);
  if (!column) return std::nullopt;
  const auto row = ScanRowDigits(text, column->end);
  if (!row) return std::nullopt;
  return Cell{row->value, column->value, row->end};
}

bool RowInRange(int row) {
  return row >= 1 && row <= kMaxRows;
}
bool ColumnInRange(int column) {
  return column >= 1 && column <= kMaxColumns;
}

ScannedArea MakeArea(int row1, int column1, int row2, int column2, std::size_t length) {
  ScannedArea scanned;
  scanned.length = length;
  scanned.outOfRange =
      !RowInRange(row1) || !RowInRange(row2) || !ColumnInRange(column1) || !ColumnInRange(column2);
  scanned.area = {std::min(row1, row2), std::min(column1, column2), std::max(row1, row2),
                  std::max(column1, column2)};
  return scanned;
}

}  // namespace

bool IsNameStart(char16_t c) {
  return IsLetter(c) || c == u'_' || c == u'\\' || c >= 0x80;
}

bool IsNameChar(char16_t c) {
  return IsNameStart(c) || IsDigit(c) || c == u'.' || c == u'?';
}

std::optional<ScannedArea> ScanArea(std::u16string_view text, std::size_t pos) {
  if (const auto first = ScanCell(text, pos)) {
    if (first->end < text.size() && text[first->end] == u':') {
      const auto second = ScanCell(text, first->end + 1);
      if (second && EndsReference(text, second->end)) {
        return MakeArea(first->row, first->column, second->row, second->column, second->end - pos);
      }
    }
    if (!EndsReference(text, first->end)) return std::nullopt;
    return MakeArea(first->row, first->column, first->row, first->column, first->end - pos);
  }
  if (const auto first = ScanColumnLetters(text, pos)) {
    if (first->end >= text.size() || text[first->end] != u':') return std::nullopt;
    const auto second = ScanColumnLetters(text, first->end + 1);
    if (!second || !EndsReference(text, second->end)) return std::nullopt;
    return MakeArea(1, first->value, kMaxRows, second->value, second->end - pos);
  }
  if (const auto first = ScanRowDigits(text, pos)) {
    if (first->end >= text.size() || text[first->end] != u':') return std::nullopt;
    const auto second = ScanRowDigits(text, first->end + 1);
    if (!second || !EndsReference(text, second->end)) return std::nullopt;
    return MakeArea(first->value, 1, second->value, kMaxColumns, second->end - pos);
  }
  return std::nullopt;
}

std::optional<ScannedSheet> ScanSheetPrefix(std::u16string_view text, std::size_t pos) {
  if (pos >= text.size()) return std::nullopt;
  ScannedSheet sheet;
  std::size_t end = pos;
  if (text[pos] == u'\'') {
    ++end;
    for (;;) {
      if (end >= text.size()) return std::nullopt;
      if (text[end] == u'\'') {
        if (end + 1 < text.size() && text[end + 1] == u'\'') {
          sheet.name += u'\'';
          end += 2;
          continue;
        }
        ++end;
        break;
      }
      sheet.name += text[end++];
    }
  } else {
    while (end < text.size() && IsNameChar(text[end]))
      ++end;
    // Most names are no sheet: the name is kept only once the "!" is there.
    if (end < text.size() && text[end] == u'!') sheet.name = text.substr(pos, end - pos);
  }
  if (sheet.name.empty() || end >= text.size() || text[end] != u'!') return std::nullopt;
  sheet.length = end + 1 - pos;
  return sheet;
}

}  // namespace vx::spreadsheet::formula
