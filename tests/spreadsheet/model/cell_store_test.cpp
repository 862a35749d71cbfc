// The cell store's searches: FindNear finds what Find finds from any starting index.
#include <gtest/gtest.h>

#include "spreadsheet/model/cells.h"

namespace vx::testing {
namespace {

using spreadsheet::model::Cell;
using spreadsheet::model::CellRef;
using spreadsheet::model::CellStore;

TEST(CellStore, FindNearAgreesWithFindFromEveryHint) {
  // Rows of different lengths with gaps, so that a search can pass between rows and over
  // missing cells.
  CellStore store;
  for (std::uint32_t row : {1u, 2u, 5u, 6u, 9u}) {
    for (std::uint32_t column = 1; column <= row + 2; column += (row % 2) + 1) {
      Cell cell;
      cell.row = row;
      cell.column = column;
      store.Append(cell);
    }
  }
  const std::size_t size = store.All().size();
  for (std::uint32_t row = 0; row <= 10; ++row) {
    for (std::uint32_t column = 0; column <= 13; ++column) {
      const CellRef at{row, column};
      for (std::size_t hint = 0; hint <= size + 1; ++hint) {
        ASSERT_EQ(store.FindNear(at, hint), store.Find(at))
            << "row " << row << " column " << column << " hint " << hint;
      }
    }
  }
  EXPECT_EQ(CellStore().FindNear({1, 1}, 0), nullptr);
}

}  // namespace
}  // namespace vx::testing
