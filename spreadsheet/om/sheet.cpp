// Worksheet, and the chart sheet, which is a sheet but not a worksheet.
#include "platform/com/com_error.h"
#include "spreadsheet/om/evaluate.h"
#include "spreadsheet/om/objects.h"
#include "spreadsheet/om/om_object.h"
#include "spreadsheet/om/range_object.h"
#include "spreadsheet/om/references.h"

namespace vx::spreadsheet::om {
namespace {

const com::InterfaceDescription kWorksheet{u"Worksheet", excel::Worksheet::iid};
const com::InterfaceDescription kChart{u"Chart",
                                       com::MakeGuid("{000208D6-0000-0000-C000-000000000046}")};

// Every row and column of a sheet, as Cells returns it.
constexpr model::Area kWholeSheet{{1, 1}, {model::kMaxRows, model::kMaxColumns}};

class WorksheetObject : public OmObject<excel::Worksheet, kWorksheet> {
 public:
  WorksheetObject(HostPtr host, BookPtr book, std::size_t sheet)
      : OmObject(std::move(host)), book_(std::move(book)), sheet_(sheet) {}
  std::u16string FaultKey() const override { return sheet().name; }

  std::u16string Name() override {
    Check(u"Name");
    return sheet().name;
  }
  // The used range; A1 on a sheet without cells, as the application reports it.
  ComPtr<excel::Range> UsedRange() override {
    Check(u"UsedRange");
    const auto used = sheet().UsedArea().value_or(model::Area{{1, 1}, {1, 1}});
    return MakeRange(hostPointer(), book_, sheet_, {used});
  }
  ComPtr<excel::Range> Cells() override {
    Check(u"Cells");
    return MakeRange(hostPointer(), book_, sheet_, {kWholeSheet});
  }
  ComPtr<excel::Range> Range(const Variant& cell1, const Variant& cell2) override {
    Check(u"Range");
    const auto first = Areas(cell1);
    // With one argument, every area it names is kept, so a multi-area reference stays multi-area.
    if (cell2.IsMissing()) return MakeRange(hostPointer(), book_, sheet_, first);
    const auto second = Areas(cell2);
    // The smallest area holding both.
    model::Area span = first.front();
    // "B2:C3" and "E1" give rows 1 to 3 and columns B to E, that is B1:E3.
    for (const auto& area : first)
      Extend(span, area);
    for (const auto& area : second)
      Extend(span, area);
    return MakeRange(hostPointer(), book_, sheet_, {span});
  }
  ComPtr<excel::PageSetup> PageSetup() override {
    Check(u"PageSetup");
    return MakePageSetup(hostPointer(), book_, sheet_);
  }
  ComPtr<excel::Shapes> Shapes() override {
    Check(u"Shapes");
    return MakeShapes(hostPointer(), book_, sheet_);
  }
  Variant Evaluate(const Variant& formula) override {
    Check(u"Evaluate");
    return EvaluateOnSheet(hostPointer(), book_, sheet_, formula.ToString());
  }
  void Activate() override {
    Check(u"Activate");
    // Activation records this sheet's index as the book's active sheet.
    book_->model().activeSheet = sheet_;
  }

 private:
  model::Sheet& sheet() const { return book_->sheet(sheet_); }

  // Grows span in place to cover area, one edge at a time.
  static void Extend(model::Area& span, const model::Area& area) {
    span.first.row = std::min(span.first.row, area.first.row);
    span.first.column = std::min(span.first.column, area.first.column);
    span.last.row = std::max(span.last.row, area.last.row);
    span.last.column = std::max(span.last.column, area.last.column);
  }

  // The areas of a Range argument: a range of this sheet, or a reference text or name.
  std::vector<model::Area> Areas(const Variant& argument) const {
    // A Range argument must be one of this implementation's RangeObjects on the same book and
    // sheet. A foreign interface, or a range elsewhere, fails; a null one falls through to the
    // string check and fails there.
    if (argument.vt() == com::VT_DISPATCH && argument.dispatch()) {
      auto range = argument.dispatch().As<excel::Range>();
      auto* object = range ? dynamic_cast<RangeObject*>(range.get()) : nullptr;
      if (!object || object->book() != book_ || object->sheetIndex() != sheet_) {
        com::ThrowComError(kRangeFailed);
      }
      return object->areas();
    }
    // Besides ranges, only strings are accepted. A text must resolve to this sheet, so a reference
    // to another sheet fails even when it resolves.
    if (argument.vt() != com::VT_BSTR) com::ThrowComError(kRangeFailed);
    auto resolved = ResolveReferenceText(*book_, sheet_, argument.bstr());
    if (!resolved || resolved->sheet != sheet_) com::ThrowComError(kRangeFailed);
    return resolved->areas;
  }

  BookPtr book_;
  std::size_t sheet_;
};

// A chart sheet answers only the IDispatch identity under the Chart description; it keeps the book
// but no sheet index.
class ChartSheetObject : public OmObject<com::IDispatch, kChart> {
 public:
  ChartSheetObject(HostPtr host, BookPtr book)
      : OmObject(std::move(host)), book_(std::move(book)) {}

 private:
  BookPtr book_;
};

}  // namespace

com::ComPtr<com::IDispatch> MakeSheet(HostPtr host, BookPtr book, std::size_t sheet) {
  // The sheet's kind picks the object, so chart sheets never become Worksheet objects.
  if (book->sheet(sheet).kind == model::SheetKind::ChartSheet) {
    return com::MakeComObject<ChartSheetObject>(std::move(host), std::move(book));
  }
  return com::MakeComObject<WorksheetObject>(std::move(host), std::move(book), sheet);
}

}  // namespace vx::spreadsheet::om
