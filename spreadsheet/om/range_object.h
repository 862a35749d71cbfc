// Range: one or more rectangular areas of a worksheet, and the cell-level properties the
// object model reports for them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/excel/constants.h"
#include "spreadsheet/om/addresses.h"
#include "spreadsheet/om/cell_content.h"
#include "spreadsheet/om/cell_fonts.h"
#include "spreadsheet/om/enum_numbers.h"
#include "spreadsheet/om/objects.h"
#include "spreadsheet/om/om_object.h"

namespace vx::spreadsheet::om {

// RangeObject reads one sheet of a shared book through a list of areas. The first area gives the
// range its position, its key for injected failures and the place handed to Font, Interior,
// Borders and the other sub-objects. Whole-range properties run ForEachCell, and Common or Text
// fold the visited values into one result, or into null when they differ. Cell lookups go through
// Find with a mutable index hint, so repeated reads of a one-cell range, and Item calls made in
// order, skip a search. Rows and Columns return the same areas with another RangeUnit, which
// changes only what Count counts.
extern const com::InterfaceDescription kRangeDescription;

// The application's error for a call it cannot carry out on a range.
constexpr com::HRESULT kRangeFailed = static_cast<com::HRESULT>(0x800A03EC);

// What Count and Item count in: cells, or the rows or columns of Range.Rows and .Columns.
enum class RangeUnit { Cells, Rows, Columns };

class RangeObject : public OmObject<excel::Range, kRangeDescription> {
 public:
  RangeObject(HostPtr host, BookPtr book, std::size_t sheet, std::vector<model::Area> areas,
              RangeUnit unit = RangeUnit::Cells)
      : OmObject(std::move(host)),
        book_(std::move(book)),
        sheet_(sheet),
        areas_(std::move(areas)),
        unit_(unit) {}

  std::u16string FaultKey() const override { return PlaceKey(*book_, place()); }

  const BookPtr& book() const { return book_; }
  std::size_t sheetIndex() const { return sheet_; }
  const std::vector<model::Area>& areas() const { return areas_; }

  double Top() override {
    Check(u"Top");
    return layout().RowTop(first().row);
  }
  double Left() override {
    Check(u"Left");
    return layout().ColumnLeft(first().column);
  }
  double Width() override {
    Check(u"Width");
    const auto& area = areas_.front();
    // Width spans the first area's columns: the left edge of the column after the last, minus that
    // of the first, so B:C is ColumnLeft(4)-ColumnLeft(2).
    return layout().ColumnLeft(area.last.column + 1) - layout().ColumnLeft(area.first.column);
  }
  double Height() override {
    Check(u"Height");
    const auto& area = areas_.front();
    // Height works the same way over the rows of the first area.
    return layout().RowTop(area.last.row + 1) - layout().RowTop(area.first.row);
  }

  ComPtr<excel::Range> Rows() override {
    Check(u"Rows");
    return com::MakeComObject<RangeObject>(hostPointer(), book_, sheet_, areas_, RangeUnit::Rows);
  }
  ComPtr<excel::Range> Columns() override {
    Check(u"Columns");
    return com::MakeComObject<RangeObject>(hostPointer(), book_, sheet_, areas_,
                                           RangeUnit::Columns);
  }
  std::int32_t Count() override {
    Check(u"Count");
    std::int64_t count = 0;
    for (const auto& area : areas_) {
      // The counts add up area by area. For A1:B3 plus D1, there are 6+1=7 cells, 3+1=4 rows and
      // 2+1=3 columns. The sum is kept in 64 bits because a whole sheet holds more cells than
      // INT32_MAX, and it is clamped to that value.
      const std::int64_t rows = area.last.row - area.first.row + 1;
      const std::int64_t columns = area.last.column - area.first.column + 1;
      count += unit_ == RangeUnit::Columns ? columns
                                           : (unit_ == RangeUnit::Rows ? rows : rows * columns);
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(count, INT32_MAX));
  }
  ComPtr<excel::Range> Item(std::int32_t row, std::int32_t column) override {
    Check(u"Item");
    // Item is 1-based and relative to the first cell: on a range at C5, Item(1,1) is C5 and
    // Item(2,3) is E6. Zero or negative numbers reach above or to the left, and any cell off the
    // sheet raises kRangeFailed. RangeUnit plays no part here.
    const std::int64_t r = std::int64_t{first().row} + row - 1;
    const std::int64_t c = std::int64_t{first().column} + column - 1;
    if (r < 1 || c < 1 || r > model::kMaxRows || c > model::kMaxColumns) {
      com::ThrowComError(kRangeFailed);
    }
    const model::CellRef cell{static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c)};
    auto item = com::MakeComObject<RangeObject>(hostPointer(), book_, sheet_,
                                                std::vector<model::Area>{{cell, cell}});
    // Cells are mostly asked for in order: the one after the previous item's is tried first.
    if (const model::Cell* found = Find(cell, cellHint_ + 1)) {
      // Both this range and the new item remember the found index, so the item's own reads and the
      // next Item call start from it.
      item->cellHint_ = cellHint_ = static_cast<std::size_t>(found - sheet().cells.All().data());
    }
    return item;
  }
  std::int32_t Row() override {
    Check(u"Row");
    return static_cast<std::int32_t>(first().row);
  }
  std::int32_t Column() override {
    Check(u"Column");
    return static_cast<std::int32_t>(first().column);
  }
  ComPtr<excel::Areas> Areas() override;

  std::u16string Address(const Variant& rowAbsolute, const Variant& columnAbsolute,
                         std::int32_t referenceStyle, const Variant& external,
                         const Variant& relativeTo) override {
    Check(u"Address");
    // Only the A1 style is served; any other style raises E_NOTIMPL.
    if (referenceStyle != excel::xlA1) com::ThrowComError(com::E_NOTIMPL);
    AddressStyle style;
    // A missing argument means absolute, so the defaults give $A$1.
    style.rowAbsolute = rowAbsolute.IsMissing() || rowAbsolute.ToBool();
    style.columnAbsolute = columnAbsolute.IsMissing() || columnAbsolute.ToBool();
    std::u16string text;
    // External puts the book name in brackets and the quoted sheet name once before all the areas,
    // as in [Book1]Sheet1!$A$1.
    if (!external.IsMissing() && external.ToBool()) {
      text = u"[" + book_->model().name + u"]" + QuotedSheetName(sheet().name) + u"!";
    }
    return text + AreasAddress(areas_, style);
  }

  Variant Text() override {
    Check(u"Text");
    // A single cell answers directly. Otherwise the first text that differs stops the walk and
    // gives null.
    if (IsSingleCell()) return Variant(CellText(first(), Find(first())));
    std::optional<std::u16string> common;
    bool differ = false;
    ForEachCell([&](model::CellRef at, const model::Cell* cell) {
      auto text = CellText(at, cell);
      if (!common) {
        common = std::move(text);
      } else if (*common != text) {
        differ = true;
      }
      return !differ;
    });
    if (differ) return Variant::Null();
    return Variant(common.value_or(std::u16string()));
  }
  Variant Value() override {
    Check(u"Value");
    if (IsSingleCell()) return book_->formatter().Value(Find(first()));
    com::SafeArray values;
    // There is one element for each visit of ForEachCell, in visiting order, row by row within
    // each area.
    ForEachCell([&](model::CellRef, const model::Cell* cell) {
      values.elements.push_back(book_->formatter().Value(cell));
      return true;
    });
    return Variant(std::move(values));
  }
  Variant Formula() override {
    Check(u"Formula");
    // Formula reads only the first cell of the range.
    return Variant(book_->formatter().Formula(sheet(), Find(first())));
  }
  Variant NumberFormat() override {
    Check(u"NumberFormat");
    return Common([&](const model::Cell* cell) {
      return Variant(book_->formatter().NumberFormatCode(cell ? cell->style : 0));
    });
  }
  Variant Orientation() override {
    Check(u"Orientation");
    return Common([&](const model::Cell* cell) {
      return Variant(OrientationNumber(Format(cell).alignment.textRotation));
    });
  }
  Variant IndentLevel() override {
    Check(u"IndentLevel");
    return Common([&](const model::Cell* cell) {
      return Variant(static_cast<std::int32_t>(Format(cell).alignment.indent));
    });
  }
  Variant WrapText() override {
    Check(u"WrapText");
    return Common([&](const model::Cell* cell) {
      return Variant::FromBool(Format(cell).alignment.wrapText);
    });
  }
  Variant HorizontalAlignment() override {
    Check(u"HorizontalAlignment");
    return Common([&](const model::Cell* cell) {
      return Variant(HorizontalNumber(Format(cell).alignment.horizontal));
    });
  }
  Variant VerticalAlignment() override {
    Check(u"VerticalAlignment");
    return Common([&](const model::Cell* cell) {
      return Variant(VerticalNumber(Format(cell).alignment.vertical));
    });
  }

  ComPtr<excel::Range> MergeArea() override {
    Check(u"MergeArea");
    // The result is the merge that holds the first cell, or else that cell alone; the other areas
    // are not looked at.
    if (const model::Area* merge = layout().MergeAt(first())) return Sub({*merge});
    return Sub({model::Area{first(), first()}});
  }
  ComPtr<excel::Interior> Interior() override {
    Check(u"Interior");
    std::vector<model::Fill> samples;
    ForEachCell([&](model::CellRef, const model::Cell* cell) {
      const model::Fill& fill = book_->styles().FillOf(Format(cell));
      // Distinct fills are collected, and the walk stops as soon as a second distinct fill
      // appears.
      if (std::find(samples.begin(), samples.end(), fill) == samples.end()) {
        samples.push_back(fill);
      }
      return samples.size() < 2;
    });
    return MakeInterior(hostPointer(), book_, place(), std::move(samples));
  }
  ComPtr<excel::Font> Font() override {
    Check(u"Font");
    std::vector<model::Font> samples;
    ForEachCell([&](model::CellRef, const model::Cell* cell) {
      // Every cell is visited, and fonts are collected over each cell's whole text, from offset 0
      // to UINT32_MAX.
      CollectFonts(*book_, cell, 0, UINT32_MAX, samples);
      return true;
    });
    return MakeFont(hostPointer(), book_, place(), std::move(samples));
  }
  ComPtr<excel::Borders> Borders() override {
    Check(u"Borders");
    // The hint lets Borders start its cell searches near this range's first cell.
    return MakeBorders(hostPointer(), book_, place(), cellHint_);
  }
  ComPtr<excel::Characters> Characters(const Variant& start, const Variant& length) override {
    Check(u"Characters");
    // Start is 1-based and becomes a 0-based offset, and a missing length means up to the end. So
    // Characters(3, 2) gives offset 2 and length 2, while a start of 0 or a negative length raises
    // kRangeFailed.
    const std::int32_t from = start.IsMissing() ? 1 : start.ToInt32();
    const std::int32_t count = length.IsMissing() ? INT32_MAX : length.ToInt32();
    if (from < 1 || count < 0) com::ThrowComError(kRangeFailed);
    return MakeCharacters(hostPointer(), book_, place(), static_cast<std::uint32_t>(from - 1),
                          static_cast<std::uint32_t>(count));
  }
  ComPtr<excel::FormatConditions> FormatConditions() override {
    Check(u"FormatConditions");
    return MakeFormatConditions(hostPointer(), book_, place());
  }

  ComPtr<excel::Range> Find(const Variant& what, const Variant& after, const Variant& lookIn,
                            const Variant& lookAt, const Variant& searchOrder,
                            const Variant& searchDirection, const Variant& matchCase) override;
  ComPtr<IDispatch> Name() override;
  void Activate() override {
    Check(u"Activate");
    model::SheetView& view = sheet().view;
    // If the first cell already lies in the selection, only the active cell moves; otherwise the
    // selection becomes this range's areas.
    const bool inSelection = std::any_of(view.selection.begin(), view.selection.end(),
                                         [&](const model::Area& a) { return a.Contains(first()); });
    if (!inSelection) view.selection = areas_;
    view.activeCell = first();
  }

 protected:
  ComPtr<excel::Range> Sub(std::vector<model::Area> areas) const {
    auto range = com::MakeComObject<RangeObject>(hostPointer(), book_, sheet_, std::move(areas));
    return range;
  }

  model::Sheet& sheet() const { return book_->sheet(sheet_); }
  const SheetLayout& layout() const { return book_->Layout(sheet_); }
  model::CellRef first() const { return areas_.front().first; }
  Place place() const { return Place{sheet_, areas_.front()}; }
  bool IsSingleCell() const {
    return areas_.size() == 1 && areas_.front().first == areas_.front().last;
  }
  // The cell at `at`, looked for first at index `hint` of the sheet's cells, then by a search
  // outwards from the place found last (or from `hint`).
  const model::Cell* Find(model::CellRef at, std::size_t hint = SIZE_MAX) const {
    const auto cells = sheet().cells.All();
    // The caller's hint is tried before the remembered one, and only a hit from FindNear updates
    // cellHint_. A hint of SIZE_MAX fails the bounds test and is skipped.
    for (const std::size_t index : {hint, cellHint_}) {
      if (index < cells.size() && cells[index].row == at.row && cells[index].column == at.column)
        return &cells[index];
    }
    const model::Cell* cell =
        sheet().cells.FindNear(at, cellHint_ < cells.size() ? cellHint_ : hint);
    if (cell) cellHint_ = static_cast<std::size_t>(cell - cells.data());
    return cell;
  }
  const model::CellFormat& Format(const model::Cell* cell) const {
    // An absent cell uses style index 0.
    return book_->styles().Format(cell ? cell->style : 0);
  }
  std::u16string CellText(model::CellRef at, const model::Cell* cell) const {
    // Text is formatted for the pixel width it can show in: the sum of all the merge's columns
    // when the cell lies in a merge, or else its own column.
    const model::Area* merge = layout().MergeAt(at);
    int pixels = 0;
    const std::uint32_t last = merge ? merge->last.column : at.column;
    for (std::uint32_t column = merge ? merge->first.column : at.column; column <= last; ++column) {
      pixels += layout().ColumnPixels(column);
    }
    return book_->formatter().Text(cell, pixels);
  }

  // Visits every cell of the range, present or not, until `visit` returns false. Absent
  // cells of a large area are visited once, as a stand-in for all of them.
  template <typename Visit>
  void ForEachCell(Visit visit) const {
    for (const auto& area : areas_) {
      const std::uint64_t size = std::uint64_t{area.last.row - area.first.row + 1} *
                                 (area.last.column - area.first.column + 1);
      // Areas of up to 4096 cells are walked row by row, absent cells included, which are passed
      // as null. Larger areas visit only their stored cells, plus one call with the area's first
      // cell and null if any cell is absent, so that absent cells take part once.
      if (size <= 4096) {
        for (std::uint32_t r = area.first.row; r <= area.last.row; ++r) {
          for (std::uint32_t c = area.first.column; c <= area.last.column; ++c) {
            if (!visit(model::CellRef{r, c}, Find({r, c}))) return;
          }
        }
        continue;
      }
      std::uint64_t present = 0;
      for (const model::Cell& cell : sheet().cells.Rows(area.first.row, area.last.row)) {
        if (cell.column < area.first.column || cell.column > area.last.column) continue;
        ++present;
        if (!visit(model::CellRef{cell.row, cell.column}, &cell)) return;
      }
      if (present < size && !visit(area.first, nullptr)) return;
    }
  }

  // The value every cell gives, or null when they differ.
  template <typename Property>
  Variant Common(Property property) const {
    std::optional<Variant> common;
    bool differ = false;
    ForEachCell([&](model::CellRef, const model::Cell* cell) {
      Variant value = property(cell);
      if (!common) {
        common = std::move(value);
      } else if (!(*common == value)) {
        differ = true;
      }
      return !differ;
    });
    // If no cell was visited, the result is an empty Variant.
    return differ ? Variant::Null() : common.value_or(Variant());
  }

  BookPtr book_;
  std::size_t sheet_;
  std::vector<model::Area> areas_;
  // Only Count reads the unit; Item and every other member work in cells.
  RangeUnit unit_;
  // Index in the sheet's cells where Find found a cell last: a one-cell range is searched
  // for once for all its properties, and a range's items in order without a search.
  mutable std::size_t cellHint_ = SIZE_MAX;
};

}  // namespace vx::spreadsheet::om
