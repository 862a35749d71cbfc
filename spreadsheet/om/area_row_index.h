// Areas of a sheet (merges, fragments of conditional formatting) found by the row they
// reach. A sheet may carry thousands of them, and the object model is asked about every cell
// of an import, row by row: moving down, the areas that reach the new row are taken up and
// those that end above it dropped, so each cell looks only at the areas of its row. Moving
// up starts again, from the first area that can reach the row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "spreadsheet/model/cells.h"

namespace vx::spreadsheet::om {

class AreaRowIndex {
 public:
  struct Entry {
    const model::Area* area;
    std::size_t item;  // the caller's number for what the area belongs to
  };

  // Items are numbered in the order they are to be reported; one item may have several
  // areas.
  explicit AreaRowIndex(std::vector<Entry> entries);

  // The areas that reach `row`, by item; an item's areas one after the other.
  std::span<const Entry> AtRow(std::uint32_t row);

 private:
  std::vector<Entry> byFirstRow_;  // every area
  std::uint32_t tallest_ = 0;      // rows spanned by the tallest area, less one
  std::size_t taken_ = 0;          // byFirstRow_ before it start at or above row_
  std::optional<std::uint32_t> row_;
  std::vector<Entry> atRow_;  // the areas that reach row_, by item
};

}  // namespace vx::spreadsheet::om
