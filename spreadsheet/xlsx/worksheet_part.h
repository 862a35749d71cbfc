// A worksheet part (xl/worksheets/sheetN.xml), streamed so that memory follows the cells:
// cells with their values, formulas (shared ones expanded per cell) and styles; columns,
// rows and sheet defaults; the declared dimension; merges; the first sheet view; page setup
// and print options; conditional formatting (extensions are not read); the references of
// the drawing layer.
#pragma once

#include <cstdint>

#include "spreadsheet/model/styles.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/part_input.h"
#include "spreadsheet/xlsx/string_pool.h"
#include "spreadsheet/xlsx/worksheet_objects.h"

namespace vx::spreadsheet::xlsx {

struct WorksheetContext {
  StringPool& strings;                  // inline strings and text results of formulas
  std::uint32_t sharedStringCount = 0;  // t="s" cells index below this
  const model::Font& defaultFont;       // the base of rich text runs
  bool date1904 = false;                // for cells written as ISO dates (t="d")
};

// Reads the part into `sheet` (its name, kind and state are left as they are), and the
// references of its drawing layer into `objects` when given. Throws LoadError naming the
// part, the line and, for a bad value, the cell.
void ReadWorksheetPart(PartInput& input, const WorksheetContext& context, model::Sheet& sheet,
                       WorksheetObjects* objects = nullptr);

}  // namespace vx::spreadsheet::xlsx
