// Cells of a worksheet: cached values, formulas and style indices, stored sparsely in
// row-major order so that memory follows the cells actually present.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "spreadsheet/formula/errors.h"

namespace vx::spreadsheet::model {

constexpr std::uint32_t kMaxRows = 1048576;
constexpr std::uint32_t kMaxColumns = 16384;  // XFD
constexpr std::uint32_t kNoIndex = std::numeric_limits<std::uint32_t>::max();

// Error values as the object model numbers them (CVErr): VT_ERROR holds 0x800A0000 | code.
using ErrorCode = formula::ErrorCode;

enum class CellType : std::uint8_t { Empty, Number, Boolean, Error, String };

// 1-based row and column.
struct CellRef {
  std::uint32_t row = 0;
  std::uint32_t column = 0;
  friend bool operator==(const CellRef&, const CellRef&) = default;
};

// A rectangle of cells, first <= last in both directions.
struct Area {
  CellRef first;
  CellRef last;
  bool Contains(CellRef cell) const {
    return cell.row >= first.row && cell.row <= last.row && cell.column >= first.column &&
           cell.column <= last.column;
  }
  friend bool operator==(const Area&, const Area&) = default;
};

struct Cell {
  std::uint32_t row = 0;
  std::uint32_t column = 0;
  std::uint32_t style = 0;           // index into Styles::cellFormats
  std::uint32_t formula = kNoIndex;  // index into CellStore::formulas
  CellType type = CellType::Empty;   // Empty: a cell that carries only a style
  union {
    double number;
    bool boolean;
    ErrorCode error;
    std::uint32_t string;  // index into Workbook::strings
  };
  Cell() : number(0) {}
};

class CellStore {
 public:
  // Cells in row-major order. Appending in that order is cheap; Put keeps the order.
  void Append(const Cell& cell);  // the caller keeps row-major order (the loader does)
  Cell& Put(CellRef at);          // inserts an empty cell when none is there
  const Cell* Find(CellRef at) const;
  // The same, searching outwards from index `hint` first: cheap when the cell lies near a
  // cell found before (its neighbours in the row or the rows beside it).
  const Cell* FindNear(CellRef at, std::size_t hint) const;
  // Cells of one row, and of every row in [firstRow, lastRow], in order.
  std::span<const Cell> Row(std::uint32_t row) const;
  std::span<const Cell> Rows(std::uint32_t firstRow, std::uint32_t lastRow) const;
  std::span<const Cell> All() const { return cells_; }
  bool empty() const { return cells_.empty(); }

  std::uint32_t AddFormula(std::u16string text);  // text without the leading "="
  const std::u16string& FormulaText(std::uint32_t index) const { return formulas_[index]; }

 private:
  std::vector<Cell> cells_;
  std::vector<std::u16string> formulas_;
};

}  // namespace vx::spreadsheet::model
