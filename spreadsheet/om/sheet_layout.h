// Where the cells of a sheet lie, in points, as the application lays them out: column widths
// from the default font's maximum digit width, row heights from the file or the default
// font, hidden rows and columns 0 wide or high; and which merged area holds a cell.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "spreadsheet/model/workbook.h"
#include "spreadsheet/om/area_row_index.h"

namespace vx::spreadsheet::om {

struct LayoutMetrics {
  int maxDigitWidth = 7;         // pixels, of the workbook's default font
  double defaultRowHeight = 15;  // points, for the default font
};

// It is also the grid that the sheet's drawing objects are placed on.
class SheetLayout final : public model::CellGrid {
 public:
  SheetLayout(const model::Sheet& sheet, LayoutMetrics metrics);

  double ColumnWidth(std::uint32_t column) const;          // points
  double ColumnLeft(std::uint32_t column) const override;  // points from the sheet's left edge
  double RowHeight(std::uint32_t row) const;
  double RowTop(std::uint32_t row) const override;
  // The merged area that holds the cell, if any.
  const model::Area* MergeAt(model::CellRef cell) const;
  // Column width in pixels (what the cell's text must fit in).
  int ColumnPixels(std::uint32_t column) const;

 private:
  const model::Sheet& sheet_;
  LayoutMetrics metrics_;
  int defaultColumnPixels_;
  std::vector<double> columnLeft_;  // 1..kMaxColumns+1
  // Rows listed in the file: their tops come from the sum of the rows before them.
  std::vector<double> rowHeightDelta_;  // prefix sums of (height - default) over sheet.rows
  mutable AreaRowIndex merges_;         // an entry's item is the merge's index in the sheet's list
};

// Pixels of a column width given in characters, as the application rounds them.
int ColumnWidthToPixels(double characters, int maxDigitWidth);

}  // namespace vx::spreadsheet::om
