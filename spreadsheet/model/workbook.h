// The workbook model: what the host knows of an open workbook, independent of how it was
// read (an .xlsx file or the in-memory builder) and of the object model over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "spreadsheet/model/cells.h"
#include "spreadsheet/model/drawing.h"
#include "spreadsheet/model/styles.h"

namespace vx::spreadsheet::model {

enum class SheetKind { Worksheet, ChartSheet };
enum class SheetState { Visible, Hidden, VeryHidden };

// A run of a rich text: the font applies from `start` (a UTF-16 index) to the next run.
struct TextRun {
  std::uint32_t start = 0;
  Font font;
};

struct RichString {
  std::u16string text;
  std::vector<TextRun> runs;  // empty for plain text (the cell's font throughout)
};

struct ColumnInfo {
  std::uint32_t first = 1;  // 1-based, inclusive
  std::uint32_t last = 1;
  double width = 0;  // in characters of the default font's maximum digit width; 0: default
  bool customWidth = false;
  bool hidden = false;
  std::optional<std::uint32_t> style;
};

struct RowInfo {
  std::uint32_t row = 1;
  double height = 0;  // points; 0: default
  bool customHeight = false;
  bool hidden = false;
  std::optional<std::uint32_t> style;
};

struct SheetFormat {
  std::optional<double> defaultColumnWidth;  // characters, padding included
  std::uint32_t baseColumnWidth = 8;         // characters, without padding
  std::optional<double> defaultRowHeight;    // points; absent: from the default font
  bool zeroHeight = false;                   // rows hidden unless listed
};

struct SheetView {
  std::vector<Area> selection;  // empty: the active cell alone
  CellRef activeCell{1, 1};
  std::uint32_t zoomScale = 100;
  bool showGridLines = true;
  CellRef topLeftCell{1, 1};
  std::u16string selectedObject;  // a drawing object selected instead of cells, by name
};

struct PageSetup {
  bool printGridlines = false;
  bool landscape = false;
  std::uint32_t paperSize = 1;
  std::uint32_t scale = 100;
};

// Conditional-format rule types and operators, named as the file names them.
enum class RuleType : std::uint8_t {
  CellIs,
  Expression,
  ColorScale,
  DataBar,
  IconSet,
  Top10,
  UniqueValues,
  DuplicateValues,
  ContainsText,
  NotContainsText,
  BeginsWith,
  EndsWith,
  ContainsBlanks,
  NotContainsBlanks,
  ContainsErrors,
  NotContainsErrors,
  TimePeriod,
  AboveAverage
};
enum class RuleOperator : std::uint8_t {
  None,
  LessThan,
  LessThanOrEqual,
  Equal,
  NotEqual,
  GreaterThanOrEqual,
  GreaterThan,
  Between,
  NotBetween,
  ContainsText,
  NotContains,
  BeginsWith,
  EndsWith
};

struct ConditionalRule {
  RuleType type = RuleType::Expression;
  RuleOperator op = RuleOperator::None;
  std::vector<std::u16string> formulas;             // without "=", as the file writes them
  std::optional<std::uint32_t> differentialFormat;  // index into Styles::differentialFormats
  std::int32_t priority = 1;
  bool stopIfTrue = false;
  std::u16string text;  // the text of the text rules
};

struct ConditionalFormatting {
  std::vector<Area> ranges;  // sqref
  std::vector<ConditionalRule> rules;
};

struct Sheet {
  std::u16string name;
  SheetKind kind = SheetKind::Worksheet;
  SheetState state = SheetState::Visible;

  CellStore cells;
  std::vector<ColumnInfo> columns;  // sorted, not overlapping
  std::vector<RowInfo> rows;        // sorted by row
  SheetFormat format;
  std::optional<Area> dimension;  // as the file declares it; checked against the cells
  std::vector<Area> merges;
  SheetView view;
  PageSetup pageSetup;
  std::vector<ConditionalFormatting> conditionalFormats;
  std::vector<DrawingObject> drawing;  // back to front

  const ColumnInfo* Column(std::uint32_t column) const;
  const RowInfo* Row(std::uint32_t row) const;
  // The used range: the smallest area holding every cell with a value, a formula or a
  // style; empty for a sheet without cells.
  std::optional<Area> UsedArea() const;
};

struct DefinedName {
  std::u16string name;                    // "Prices", "_xlnm.Print_Area"
  std::u16string refersTo;                // a formula text without "=": "Sheet1!$A$1:$B$3"
  std::optional<std::size_t> localSheet;  // index into sheets for a sheet-level name
  bool hidden = false;
};

struct Workbook {
  std::u16string name;                         // file name with extension
  std::u16string folder;                       // empty for a workbook never saved
  std::vector<std::unique_ptr<Sheet>> sheets;  // tab order
  std::size_t activeSheet = 0;
  bool date1904 = false;
  std::vector<RichString> strings;  // shared strings, then inline strings as read
  Styles styles;
  std::vector<DefinedName> names;
  int saveCount = 0;  // how many times Save ran (the host writes nothing back yet)

  Sheet* FindSheet(const std::u16string& sheetName);
  // A defined name by its name (ignoring case): the sheet-level one of `sheet` first.
  const DefinedName* FindName(std::u16string_view nameText,
                              std::optional<std::size_t> sheet = std::nullopt) const;
};

}  // namespace vx::spreadsheet::model
