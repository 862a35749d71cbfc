/*
 * Computes where cells sit, in points. The constructor first fixes the default column width in
 * pixels. It then fills a running sum of column edges, and a running sum of how far each listed
 * row's height departs from the default. With these, ColumnLeft is a table lookup and RowTop is
 * one binary search plus a multiplication. The layout holds the sheet by reference and keeps
 * pointers into sheet.merges, so the sheet must outlive it and its merge list must not be resized
 * meanwhile.
 */
#include "spreadsheet/om/sheet_layout.h"

#include <algorithm>
#include <cmath>

namespace vx::spreadsheet::om {
namespace {

constexpr double kPointsPerPixel = 0.75;

// Pairs each merged area with its position in sheet.merges, so that the row index can report both.
std::vector<AreaRowIndex::Entry> MergeEntries(const model::Sheet& sheet) {
  std::vector<AreaRowIndex::Entry> entries;
  entries.reserve(sheet.merges.size());
  for (std::size_t i = 0; i < sheet.merges.size(); ++i)
    entries.push_back({&sheet.merges[i], i});
  return entries;
}

}  // namespace

int ColumnWidthToPixels(double characters, int maxDigitWidth) {
  if (characters <= 0 || maxDigitWidth <= 0) return 0;
  // Example: a width of 10 characters with a digit width of 7 gives padding trunc(128/7) = 18,
  // then (2560 + 18) / 256 * 7 = 70.49, which truncates to 70 pixels.
  const double padding = std::trunc(128.0 / maxDigitWidth);
  return static_cast<int>(std::trunc((256 * characters + padding) / 256 * maxDigitWidth));
}

SheetLayout::SheetLayout(const model::Sheet& sheet, LayoutMetrics metrics)
    : sheet_(sheet), metrics_(metrics), merges_(MergeEntries(sheet)) {
  const int mdw = metrics_.maxDigitWidth;
  if (sheet.format.defaultColumnWidth) {
    defaultColumnPixels_ = ColumnWidthToPixels(*sheet.format.defaultColumnWidth, mdw);
  } else {
    // The base width in digits plus the cell margins (2 pixels each side) and the gridline,
    // rounded up to a multiple of 8 pixels as the application does.
    const int pixels = static_cast<int>(sheet.format.baseColumnWidth) * mdw + 5;
    // Example: a base width of 8 with a digit width of 7 gives 61 pixels, rounded up to 64.
    defaultColumnPixels_ = (pixels + 7) / 8 * 8;
  }

  // This must run after defaultColumnPixels_ is set, because ColumnWidth falls back on it. Entry c
  // is the left edge of column c, so entry 1 is 0 and the last entry is the right edge of the last
  // column.
  columnLeft_.assign(model::kMaxColumns + 2, 0);
  for (std::uint32_t column = 1; column <= model::kMaxColumns; ++column) {
    columnLeft_[column + 1] = columnLeft_[column] + ColumnWidth(column);
  }

  rowHeightDelta_.reserve(sheet.rows.size() + 1);
  rowHeightDelta_.push_back(0);
  for (const model::RowInfo& info : sheet.rows) {
    // Entry k holds the sum over the first k listed rows. RowTop indexes it by binary search,
    // which needs sheet.rows sorted by row.
    rowHeightDelta_.push_back(rowHeightDelta_.back() + RowHeight(info.row) -
                              (sheet.format.zeroHeight ? 0 : metrics_.defaultRowHeight));
  }
}

int SheetLayout::ColumnPixels(std::uint32_t column) const {
  const model::ColumnInfo* info = sheet_.Column(column);
  if (!info) return defaultColumnPixels_;
  if (info->hidden) return 0;
  if (info->width <= 0) return defaultColumnPixels_;
  return ColumnWidthToPixels(info->width, metrics_.maxDigitWidth);
}

double SheetLayout::ColumnWidth(std::uint32_t column) const {
  return ColumnPixels(column) * kPointsPerPixel;
}

double SheetLayout::ColumnLeft(std::uint32_t column) const {
  // Column 0 reads as column 1, and anything past the last column reads as the sheet's right edge.
  column = std::clamp<std::uint32_t>(column, 1, model::kMaxColumns + 1);
  return columnLeft_[column];
}

double SheetLayout::RowHeight(std::uint32_t row) const {
  const model::RowInfo* info = sheet_.Row(row);
  if (!info) return sheet_.format.zeroHeight ? 0 : metrics_.defaultRowHeight;
  if (info->hidden) return 0;
  if (info->height > 0) return info->height;
  return metrics_.defaultRowHeight;
}

double SheetLayout::RowTop(std::uint32_t row) const {
  const auto& rows = sheet_.rows;
  // Rows listed before this one change the sum of default heights by their deltas.
  const auto listed = static_cast<std::size_t>(
      std::lower_bound(rows.begin(), rows.end(), row,
                       [](const model::RowInfo& info, std::uint32_t r) { return info.row < r; }) -
      rows.begin());
  const double defaultHeight = sheet_.format.zeroHeight ? 0 : metrics_.defaultRowHeight;
  // Example: default height 15, row 5, with only row 2 listed at 30 points high. Then listed is 1,
  // and the top is 4 * 15 + 15 = 75.
  return (row - 1) * defaultHeight + rowHeightDelta_[listed];
}

const model::Area* SheetLayout::MergeAt(model::CellRef cell) const {
  // Only merges that the index files under the cell's row are checked, and the first one that
  // contains the cell wins.
  for (const AreaRowIndex::Entry& entry : merges_.AtRow(cell.row)) {
    if (entry.area->Contains(cell)) return entry.area;
  }
  return nullptr;
}

}  // namespace vx::spreadsheet::om
