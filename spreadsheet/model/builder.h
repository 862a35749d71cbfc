// Builds workbooks in memory, for tests that need a sheet of a given shape without a file.
// Cell and area arguments are A1 texts ("B2", "A1:C3"); calls act on the sheet added or
// chosen last.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/model/workbook.h"

namespace vx::spreadsheet::model {

class WorkbookBuilder {
 public:
  // `name` is the file name ("Book1.xlsx"); `folder` empty means never saved.
  explicit WorkbookBuilder(std::u16string_view name, std::u16string_view folder = {});

  WorkbookBuilder& AddWorksheet(std::u16string_view sheetName);
  WorkbookBuilder& AddChartSheet(std::u16string_view sheetName);
  // Makes the named sheet the active one (the first sheet is active until then).
  WorkbookBuilder& Activate(std::u16string_view sheetName);
  // Later calls act on the named sheet.
  WorkbookBuilder& OnSheet(std::u16string_view sheetName);

  // Values, keeping the cell's style.
  WorkbookBuilder& Number(std::u16string_view cell, double value);
  WorkbookBuilder& Text(std::u16string_view cell, std::u16string_view value);
  WorkbookBuilder& Rich(std::u16string_view cell, RichString value);
  WorkbookBuilder& Boolean(std::u16string_view cell, bool value);
  WorkbookBuilder& Error(std::u16string_view cell, ErrorCode value);
  // A formula (without "=") over the cached value set by the calls above.
  WorkbookBuilder& Formula(std::u16string_view cell, std::u16string_view formula);

  // Styles: each call adds the entry to the workbook's tables and returns its index.
  std::uint32_t AddFont(const Font& font);
  std::uint32_t AddFill(const Fill& fill);
  std::uint32_t AddBorder(const Border& border);
  std::uint32_t AddNumberFormat(std::u16string_view code);  // a custom format id
  std::uint32_t AddFormat(const CellFormat& format);        // a cell style index
  std::uint32_t AddDifferentialFormat(DifferentialFormat format);
  // Gives every cell of the area the cell style.
  WorkbookBuilder& Style(std::u16string_view area, std::uint32_t style);

  WorkbookBuilder& ColumnWidth(std::uint32_t column, double characters);
  WorkbookBuilder& HideColumn(std::uint32_t column);
  WorkbookBuilder& RowHeight(std::uint32_t row, double points);
  WorkbookBuilder& HideRow(std::uint32_t row);
  WorkbookBuilder& Merge(std::u16string_view area);
  // The window's selection (areas joined by commas) and active cell (the first cell).
  WorkbookBuilder& Select(std::u16string_view areas);
  // Selects a drawing object instead of cells.
  WorkbookBuilder& SelectObject(std::u16string_view name);
  WorkbookBuilder& PrintGridlines(bool print);
  // A defined name; `sheetLevel` defines it on the current sheet.
  WorkbookBuilder& Name(std::u16string_view name, std::u16string_view refersTo,
                        bool sheetLevel = false);
  WorkbookBuilder& PrintArea(std::u16string_view areas);
  WorkbookBuilder& ConditionalFormat(std::u16string_view areas, ConditionalRule rule);
  WorkbookBuilder& Date1904(bool on);

  // Drawing objects on the current sheet, in front of those added before. Each returns the
  // object added, to set further fields; the reference lasts until the next drawing call.
  DrawingObject& AddDrawing(DrawingObject object);
  DrawingObject& AddShape(std::string_view preset, std::u16string_view name, Rect bounds);
  // A line ("line") or connector ("straightConnector1", "bentConnector3", "curvedConnector3").
  DrawingObject& AddLine(std::u16string_view name, Rect bounds, std::string_view preset = "line");
  DrawingObject& AddTextBox(std::u16string_view name, Rect bounds,
                            std::vector<ShapeParagraph> paragraphs);
  DrawingObject& AddPicture(std::u16string_view name, Rect bounds, std::vector<std::uint8_t> bytes);
  DrawingObject& AddChart(std::u16string_view name, Rect bounds, Chart chart);
  DrawingObject& AddFormControl(std::u16string_view name, Rect bounds, FormControl control);
  DrawingObject& AddActiveXControl(std::u16string_view name, Rect bounds, ActiveXControl control);
  // A group of objects made with the Make functions below; its box holds them all.
  DrawingObject& AddGroup(std::u16string_view name, std::vector<DrawingObject> members);

  Sheet& sheet() { return *workbook_->sheets.at(current_); }
  std::unique_ptr<Workbook> Build();

 private:
  Cell& At(std::u16string_view cell);

  std::unique_ptr<Workbook> workbook_;
  std::size_t current_ = 0;
};

// Drawing objects made in memory, placed at `bounds` (points) with an absolute anchor; the
// defaults are those of a shape newly drawn in the application.
DrawingObject MakeShape(std::string_view preset, std::u16string_view name, Rect bounds);
DrawingObject MakeLine(std::u16string_view name, Rect bounds, std::string_view preset = "line");
DrawingObject MakeTextBox(std::u16string_view name, Rect bounds,
                          std::vector<ShapeParagraph> paragraphs);
DrawingObject MakePicture(std::u16string_view name, Rect bounds, std::vector<std::uint8_t> bytes);
DrawingObject MakeChart(std::u16string_view name, Rect bounds, Chart chart);
DrawingObject MakeFormControl(std::u16string_view name, Rect bounds, FormControl control);
DrawingObject MakeActiveXControl(std::u16string_view name, Rect bounds, ActiveXControl control);
DrawingObject MakeGroup(std::u16string_view name, std::vector<DrawingObject> members);
// A paragraph of one run.
ShapeParagraph MakeParagraph(std::u16string_view text, ShapeFont font = {});

// The areas of an A1 text ("A1:B2,D4"); throws std::invalid_argument for anything else.
std::vector<Area> ParseAreas(std::u16string_view text);

}  // namespace vx::spreadsheet::model
