/*
 * Keeps a sheet's cells in one vector sorted row-major and finds them by binary search. Append
 * only extends the end, and Put inserts in place. Formula texts live in a separate list that cells
 * index into. Every search depends on the row-major order.
 */
#include "spreadsheet/model/cells.h"

#include <algorithm>
#include <stdexcept>

namespace vx::spreadsheet::model {
namespace {

// Strict row-major order: (2,5) comes before (3,1), and (3,1) before (3,2). A cell is never before
// its own position.
bool Before(const Cell& cell, CellRef at) {
  return cell.row < at.row || (cell.row == at.row && cell.column < at.column);
}

}  // namespace

void CellStore::Append(const Cell& cell) {
  // Because Before is strict, a cell at the same position as the last one is rejected, as well as
  // one that comes earlier.
  if (!cells_.empty() && !Before(cells_.back(), {cell.row, cell.column})) {
    throw std::invalid_argument("cells must be appended in row-major order");
  }
  cells_.push_back(cell);
}

Cell& CellStore::Put(CellRef at) {
  // Inserting shifts every later cell and may reallocate the vector, so references from earlier
  // Put calls may not survive it.
  auto it = std::lower_bound(cells_.begin(), cells_.end(), at, Before);
  if (it != cells_.end() && it->row == at.row && it->column == at.column) return *it;
  Cell cell;
  cell.row = at.row;
  cell.column = at.column;
  return *cells_.insert(it, cell);
}

const Cell* CellStore::Find(CellRef at) const {
  auto it = std::lower_bound(cells_.begin(), cells_.end(), at, Before);
  if (it != cells_.end() && it->row == at.row && it->column == at.column) return &*it;
  return nullptr;
}

const Cell* CellStore::FindNear(CellRef at, std::size_t hint) const {
  if (hint >= cells_.size()) return Find(at);
  // Gallop from the hint towards `at` until the step passes it, then search that bracket.
  auto begin = cells_.begin();
  auto end = cells_.end();
  const auto start = begin + static_cast<std::ptrdiff_t>(hint);
  std::ptrdiff_t step = 1;
  // Example: with hint 10, where cells 11 and 13 come before `at` but 17 does not, low moves 10,
  // 11, 13 and the search covers indices 14 to 17.
  if (Before(*start, at)) {
    auto low = start;
    while (end - low > step && Before(low[step], at)) {
      low += step;
      step *= 2;
    }
    begin = low + 1;
    end = end - low > step ? low + step + 1 : end;
  } else {
    auto high = start;
    while (high - begin >= step && !Before(high[-step], at)) {
      high -= step;
      step *= 2;
    }
    begin = high - begin >= step ? high - step : begin;
    end = high + 1;
  }
  auto it = std::lower_bound(begin, end, at, Before);
  if (it != cells_.end() && it->row == at.row && it->column == at.column) return &*it;
  return nullptr;
}

std::span<const Cell> CellStore::Rows(std::uint32_t firstRow, std::uint32_t lastRow) const {
  auto begin = std::lower_bound(cells_.begin(), cells_.end(), CellRef{firstRow, 0}, Before);
  auto end = std::lower_bound(begin, cells_.end(), CellRef{lastRow + 1, 0}, Before);
  return {begin, end};
}

std::span<const Cell> CellStore::Row(std::uint32_t row) const {
  return Rows(row, row);
}

std::uint32_t CellStore::AddFormula(std::u16string text) {
  formulas_.push_back(std::move(text));
  return static_cast<std::uint32_t>(formulas_.size() - 1);
}

}  // namespace vx::spreadsheet::model
