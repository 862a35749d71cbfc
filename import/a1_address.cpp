#include "import/a1_address.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "addin/xvx_addin.h"
#include "platform/base/format.h"
#include "platform/ui/presenter.h"

namespace vx {
namespace {

constexpr std::size_t kMaxFormulaLength = 1023;
constexpr std::int32_t kFirstRelocatingVersion = 12;
constexpr std::int32_t kTopLeftStart = 65535;

bool IsUpperLetter(char16_t c) {
  return c >= u'A' && c <= u'Z';
}
bool IsAsciiLetter(char16_t c) {
  return IsUpperLetter(c) || (c >= u'a' && c <= u'z');
}
bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}
bool IsTokenCharacter(char16_t c) {
  return IsAsciiLetter(c) || IsDigit(c) || c == u'$';
}

// Reads up to `maxLetters` upper-case letters at `pos` as a column number (A = 1, AA = 27).
// Returns 0 when there is no letter; `pos` moves past the letters read.
std::int32_t ReadColumn(std::u16string_view text, std::size_t& pos, int maxLetters) {
  std::int32_t column = 0;
  for (int n = 0; n < maxLetters && pos < text.size() && IsUpperLetter(text[pos]); ++n, ++pos)
    column = column * 26 + (text[pos] - u'A' + 1);
  return column;
}

// Reads the decimal digits at `pos`; nothing when there is none or the number passes kMaxRow.
std::optional<std::int32_t> ReadRow(std::u16string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  std::int64_t row = 0;
  for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
    row = row * 10 + (text[pos] - u'0');
    if (row > kMaxRow) return std::nullopt;
  }
  if (pos == start) return std::nullopt;
  return static_cast<std::int32_t>(row);
}

// An absolute cell address whose "$" is at `dollar`: "$" letters "$" digits.
std::optional<CellPosition> ParseAbsoluteAt(std::u16string_view text, std::size_t dollar) {
  std::size_t pos = dollar + 1;
  const std::int32_t column = ReadColumn(text, pos, 3);
  if (column == 0 || column > kMaxColumn) return std::nullopt;
  if (pos >= text.size() || text[pos] != u'$') return std::nullopt;  // a fourth letter, too
  ++pos;
  const auto row = ReadRow(text, pos);
  if (!row) return std::nullopt;
  return CellPosition{*row, column};
}

// MakeA1Address on numbers that a relocation may have taken past the int32 range.
std::u16string AbsoluteAddress(std::int64_t row, std::int64_t column) {
  if (row <= 0 || column <= 0 || column > kMaxColumn ||
      row > std::numeric_limits<std::int32_t>::max()) {
    ui::AfxMessageBox(u"The row index and column index should be a positive number.");
    return {};
  }
  // "$", up to three letters, "$", up to ten digits; built from the end.
  std::array<char16_t, 16> text;
  std::size_t start = text.size();
  for (; row > 0; row /= 10)
    text[--start] = static_cast<char16_t>(u'0' + row % 10);
  text[--start] = u'$';
  for (; column > 0; column = (column - 1) / 26)
    text[--start] = static_cast<char16_t>(u'A' + (column - 1) % 26);
  text[--start] = u'$';
  return std::u16string(text.data() + start, text.size() - start);
}

std::u16string_view TrimWhiteSpace(std::u16string_view text) {
  constexpr std::u16string_view kWhiteSpace = u" \t\r\n\v\f";
  const auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::u16string_view::npos) return {};
  const auto last = text.find_last_not_of(kWhiteSpace);
  return text.substr(first, last - first + 1);
}

// The top row and left column of the AppliesTo text, each the smallest among its parts.
CellPosition TopLeftOf(const CXVXAddin& addin, std::u16string_view appliesTo) {
  CellPosition topLeft{kTopLeftStart, kTopLeftStart};
  std::size_t start = 0;
  while (start <= appliesTo.size()) {
    auto end = appliesTo.find(u',', start);
    if (end == std::u16string_view::npos) end = appliesTo.size();
    const auto part = TrimWhiteSpace(appliesTo.substr(start, end - start));
    start = end + 1;
    if (part.empty()) continue;
    if (part.find(u':', 1) != std::u16string_view::npos) {
      const auto corner = ParseRangeStart(addin, part).value_or(CellPosition{});
      topLeft.row = std::min(topLeft.row, corner.row);
      topLeft.column = std::min(topLeft.column, corner.column);
    } else {
      const auto cell = ParseCellAddress(addin, part).value_or(CellPosition{});
      if (cell.row <= topLeft.row && cell.column <= topLeft.column) topLeft = cell;
    }
  }
  return topLeft;
}

bool IsCandidateReference(std::u16string_view token) {
  return (IsAsciiLetter(token.front()) || token.front() == u'$') && token.size() >= 2 &&
         token.size() <= 12 && std::ranges::count(token, u'$') <= 1;
}

// Cuts a text to `length` units, never between the two halves of a surrogate pair.
void CutText(std::u16string& text, std::size_t length) {
  if (text.size() <= length) return;
  if (length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) --length;
  text.resize(length);
}

}  // namespace

std::u16string MakeA1Address(const CXVXAddin&, std::int32_t row, std::int32_t column) {
  return AbsoluteAddress(row, column);
}

std::optional<CellPosition> ParseCellAddress(const CXVXAddin&, std::u16string_view address) {
  const auto dollar = address.find(u'$');
  if (dollar == std::u16string_view::npos) return std::nullopt;
  return ParseAbsoluteAt(address, dollar);
}

std::optional<CellPosition> ParseRangeStart(const CXVXAddin& addin, std::u16string_view area) {
  return ParseCellAddress(addin, area);
}

std::optional<CellPosition> ParseRangeEnd(const CXVXAddin&, std::u16string_view area) {
  const auto colon = area.find(u':');
  if (colon == std::u16string_view::npos || colon + 1 >= area.size() || area[colon + 1] != u'$')
    return std::nullopt;
  return ParseAbsoluteAt(area, colon + 1);
}

std::u16string RelocateReference(const CXVXAddin& addin, std::u16string_view reference,
                                 std::int32_t cellRow, std::int32_t cellColumn, std::int32_t topRow,
                                 std::int32_t leftColumn) {
  if (std::ranges::count(reference, u'$') >= 2) return std::u16string(reference);

  std::size_t pos = 0;
  const bool absoluteColumn = !reference.empty() && reference[0] == u'$';
  if (absoluteColumn) ++pos;
  const std::int32_t column = ReadColumn(reference, pos, 2);
  if (column == 0 || pos >= reference.size()) return std::u16string(reference);
  const bool absoluteRow = reference[pos] == u'$';
  if (absoluteRow) {
    ++pos;
  } else if (!IsDigit(reference[pos])) {
    return std::u16string(reference);  // a name, a function, a third column letter
  }
  const auto row = ReadRow(reference, pos);
  if (!row || *row == 0 || pos != reference.size()) return std::u16string(reference);

  std::int64_t newRow = *row;
  if (!absoluteRow)
    newRow = topRow <= 0 ? cellRow : std::int64_t{cellRow} + *row - std::int64_t{topRow};
  std::int64_t newColumn = column;
  if (!absoluteColumn)
    newColumn =
        leftColumn <= 0 ? cellColumn : std::int64_t{column} + cellColumn - std::int64_t{leftColumn};
  if (newRow > 0 && newColumn > 0) return AbsoluteAddress(newRow, newColumn);

  ui::AfxMessageBox(Format(u"Failed to get the absolute address: %d, %d.", cellRow, cellColumn));
  return MakeA1Address(addin, cellRow, cellColumn);
}

std::u16string RelocateFormula(const CXVXAddin& addin, std::u16string_view formula,
                               std::u16string_view cellAddress, std::u16string_view appliesTo) {
  if (addin.excelVersion() < kFirstRelocatingVersion || cellAddress.size() < 2)
    return std::u16string(formula);
  const auto cell = ParseCellAddress(addin, cellAddress);
  if (!cell || cell->row <= 0 || cell->column <= 0) return std::u16string(formula);
  const auto topLeft = TopLeftOf(addin, appliesTo);
  if (formula.size() > kMaxFormulaLength) return std::u16string(formula);

  std::u16string result;
  result.reserve(formula.size() * 2);
  std::size_t pos = 0;
  while (pos < formula.size()) {
    const std::size_t start = pos;
    if (!IsTokenCharacter(formula[pos])) {
      while (pos < formula.size() && !IsTokenCharacter(formula[pos]))
        ++pos;
      result += formula.substr(start, pos - start);
      continue;
    }
    while (pos < formula.size() && IsTokenCharacter(formula[pos]))
      ++pos;
    const auto token = formula.substr(start, pos - start);
    if (IsCandidateReference(token)) {
      result +=
          RelocateReference(addin, token, cell->row, cell->column, topLeft.row, topLeft.column);
    } else {
      result += token;
    }
  }
  CutText(result, kMaxFormulaLength);
  return result;
}

}  // namespace vx
