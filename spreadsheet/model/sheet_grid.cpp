#include "spreadsheet/model/sheet_grid.h"

#include <algorithm>
#include <cmath>

namespace vx::spreadsheet::model {
namespace {

constexpr double kPointsPerPixel = 0.75;

int ColumnPixels(double characters, int maxDigitWidth) {
  if (characters <= 0 || maxDigitWidth <= 0) return 0;
  const double padding = std::trunc(128.0 / maxDigitWidth);
  return static_cast<int>(std::trunc((256 * characters + padding) / 256 * maxDigitWidth));
}

}  // namespace

SheetGrid::SheetGrid(const Sheet& sheet, int maxDigitWidth, double defaultRowHeight)
    : sheet_(sheet),
      maxDigitWidth_(maxDigitWidth),
      defaultRowHeight_(sheet.format.defaultRowHeight.value_or(defaultRowHeight)) {
  if (sheet.format.defaultColumnWidth) {
    defaultColumnPixels_ = ColumnPixels(*sheet.format.defaultColumnWidth, maxDigitWidth);
  } else {
    // Base digits plus 5 pixels of margins and gridline, rounded up to 8 pixels.
    const int pixels =
        static_cast<int>(std::min<std::uint32_t>(sheet.format.baseColumnWidth, 255)) *
            maxDigitWidth +
        5;
    defaultColumnPixels_ = (pixels + 7) / 8 * 8;
  }
  const double defaultWidth = defaultColumnPixels_ * kPointsPerPixel;
  double delta = 0;
  columnDelta_.push_back(0);
  for (const ColumnInfo& info : sheet.columns) {
    const std::uint32_t first = std::min(info.first, kMaxColumns);
    const std::uint32_t last = std::clamp(info.last, first, kMaxColumns);
    delta += (ColumnWidth(first) - defaultWidth) * (last - first + 1);
    columnEnds_.push_back(last);
    columnDelta_.push_back(delta);
  }
  const double rowDefault = sheet.format.zeroHeight ? 0 : defaultRowHeight_;
  rowDelta_.push_back(0);
  for (const RowInfo& info : sheet.rows)
    rowDelta_.push_back(rowDelta_.back() + RowHeight(info.row) - rowDefault);
}

double SheetGrid::ColumnWidth(std::uint32_t column) const {
  const ColumnInfo* info = sheet_.Column(column);
  if (!info) return defaultColumnPixels_ * kPointsPerPixel;
  if (info->hidden) return 0;
  if (info->width <= 0) return defaultColumnPixels_ * kPointsPerPixel;
  return ColumnPixels(info->width, maxDigitWidth_) * kPointsPerPixel;
}

double SheetGrid::RowHeight(std::uint32_t row) const {
  const RowInfo* info = sheet_.Row(row);
  if (!info) return sheet_.format.zeroHeight ? 0 : defaultRowHeight_;
  if (info->hidden) return 0;
  if (info->height > 0) return info->height;
  return defaultRowHeight_;
}

double SheetGrid::ColumnLeft(std::uint32_t column) const {
  column = std::clamp<std::uint32_t>(column, 1, kMaxColumns + 1);
  const double defaultWidth = defaultColumnPixels_ * kPointsPerPixel;
  // Ranges wholly before the column add their whole delta; a range holding it, part of it.
  const auto whole = static_cast<std::size_t>(
      std::lower_bound(columnEnds_.begin(), columnEnds_.end(), column) - columnEnds_.begin());
  double left = (column - 1) * defaultWidth + columnDelta_[whole];
  if (whole < sheet_.columns.size() && sheet_.columns[whole].first < column) {
    left += (ColumnWidth(sheet_.columns[whole].first) - defaultWidth) *
            (column - sheet_.columns[whole].first);
  }
  return left;
}

double SheetGrid::RowTop(std::uint32_t row) const {
  row = std::clamp<std::uint32_t>(row, 1, kMaxRows + 1);
  const auto& rows = sheet_.rows;
  const auto listed = static_cast<std::size_t>(
      std::lower_bound(rows.begin(), rows.end(), row,
                       [](const RowInfo& info, std::uint32_t r) { return info.row < r; }) -
      rows.begin());
  const double rowDefault = sheet_.format.zeroHeight ? 0 : defaultRowHeight_;
  return (row - 1) * rowDefault + rowDelta_[listed];
}

}  // namespace vx::spreadsheet::model
