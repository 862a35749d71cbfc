// The left of each column and the top of each row of a sheet in points, from its column
// widths (characters of the default font's maximum digit width) and row heights, hidden
// ones 0: what drawing anchors are placed against.
#pragma once

#include <cstdint>
#include <vector>

#include "spreadsheet/model/drawing.h"
#include "spreadsheet/model/workbook.h"

namespace vx::spreadsheet::model {

class SheetGrid final : public CellGrid {
 public:
  // `maxDigitWidth` in pixels and `defaultRowHeight` in points, of the workbook's default
  // font (7 and 15 for Calibri 11); the sheet's own default row height wins when it has one.
  SheetGrid(const Sheet& sheet, int maxDigitWidth = 7, double defaultRowHeight = 15);

  double ColumnLeft(std::uint32_t column) const override;
  double RowTop(std::uint32_t row) const override;

 private:
  double ColumnWidth(std::uint32_t column) const;
  double RowHeight(std::uint32_t row) const;

  const Sheet& sheet_;
  int maxDigitWidth_;
  double defaultRowHeight_;
  int defaultColumnPixels_;
  // Columns listed in the sheet: lefts come from the default widths plus these deltas.
  std::vector<std::uint32_t> columnEnds_;  // the last column of each listed range
  std::vector<double> columnDelta_;        // prefix sums of (width - default) over the ranges
  std::vector<double> rowDelta_;           // prefix sums of (height - default) over sheet.rows
};

}  // namespace vx::spreadsheet::model
