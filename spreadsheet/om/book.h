// An open workbook and what the object model computes from it once: the layout of each
// sheet, where its conditional formats lie and the compiled number format of each cell
// format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "spreadsheet/model/workbook.h"
#include "spreadsheet/om/area_row_index.h"
#include "spreadsheet/om/local_shared.h"
#include "spreadsheet/om/sheet_layout.h"

namespace vx::spreadsheet::fonts {
class FontMetrics;
}

namespace vx::spreadsheet::om {

class CellFormatter;

class Book {
 public:
  Book(std::unique_ptr<model::Workbook> workbook, fonts::FontMetrics& fonts);
  ~Book();

  model::Workbook& model() const { return *workbook_; }
  model::Sheet& sheet(std::size_t index) const { return *workbook_->sheets.at(index); }
  std::size_t SheetIndex(const model::Sheet& sheet) const;
  const model::Styles& styles() const { return workbook_->styles; }
  fonts::FontMetrics& fonts() const { return fonts_; }

  // The palette index nearest to `rgb`, remembered for the cells that follow: the palette is
  // fixed once the workbook is loaded, and an import asks for the same few colours throughout.
  std::int32_t NearestColorIndex(std::int32_t rgb) const;

  const SheetLayout& Layout(std::size_t sheet);
  // The areas of the sheet's conditional formattings; an entry's item is the formatting's
  // index in the sheet's list.
  AreaRowIndex& ConditionalFormatAreas(std::size_t sheet);
  CellFormatter& formatter() { return *formatter_; }

 private:
  std::unique_ptr<model::Workbook> workbook_;
  fonts::FontMetrics& fonts_;
  LayoutMetrics metrics_;
  std::vector<std::unique_ptr<SheetLayout>> layouts_;
  std::vector<std::unique_ptr<AreaRowIndex>> formatAreas_;
  std::unique_ptr<CellFormatter> formatter_;
  mutable std::unordered_map<std::int32_t, std::int32_t> nearestColorIndexes_;
};

using BookPtr = LocalShared<Book>;

}  // namespace vx::spreadsheet::om
