// Range's members that reach beyond its cells: its areas, Find and the defined name.
#include "spreadsheet/om/range_object.h"

#include "spreadsheet/formula/text_compare.h"
#include "spreadsheet/om/references.h"

namespace vx::spreadsheet::om {

// Defines the Range type description that other files refer to, and the Range members kept out of
// line. Areas wraps the areas in a collection whose items are one-area ranges. Find scans the
// stored cells of the first area and keeps the match nearest the start along the search order.
// Name looks for a defined name whose reference resolves to exactly these areas on this sheet.
// MakeRange and PlaceKey are the constructors declared in objects.h; PlaceKey also builds the text
// that injected failures are keyed by.
const com::InterfaceDescription kRangeDescription{u"Range", excel::Range::iid};

namespace {

const com::InterfaceDescription kAreas{u"Areas", excel::Areas::iid};

class AreasObject : public OmObject<excel::Areas, kAreas> {
 public:
  AreasObject(HostPtr host, BookPtr book, std::size_t sheet, std::vector<model::Area> areas)
      : OmObject(std::move(host)),
        book_(std::move(book)),
        sheet_(sheet),
        areas_(std::move(areas)) {}

  // areas_ must not be empty, since front() is read; only the first area names the collection.
  std::u16string FaultKey() const override { return PlaceKey(*book_, {sheet_, areas_.front()}); }

  std::int32_t Count() override {
    Check(u"Count");
    return static_cast<std::int32_t>(areas_.size());
  }
  ComPtr<excel::Range> Item(std::int32_t index) override {
    Check(u"Item");
    // Items are 1-based, so with three areas 1 to 3 are valid, and 0 or 4 raise DISP_E_BADINDEX.
    if (index < 1 || static_cast<std::size_t>(index) > areas_.size()) {
      com::ThrowComError(com::DISP_E_BADINDEX);
    }
    return MakeRange(hostPointer(), book_, sheet_, {areas_[static_cast<std::size_t>(index - 1)]});
  }

 private:
  BookPtr book_;
  std::size_t sheet_;
  std::vector<model::Area> areas_;
};

// A stored cell of type Empty without a formula has no content, so it never matches Find, not even
// for "*".
bool HasContent(const model::Cell& cell) {
  return cell.type != model::CellType::Empty || cell.formula != model::kNoIndex;
}

}  // namespace

ComPtr<excel::Areas> RangeObject::Areas() {
  Check(u"Areas");
  return com::MakeComObject<AreasObject>(hostPointer(), book_, sheet_, areas_);
}

// Finds cells with any content (What "*") or whose text contains What, in the range's first
// area, starting after After (by default the area's first cell) and wrapping round.
ComPtr<excel::Range> RangeObject::Find(const Variant& what, const Variant& after,
                                       const Variant& lookIn, const Variant& lookAt,
                                       const Variant& searchOrder, const Variant& searchDirection,
                                       const Variant& matchCase) {
  Check(u"Find");
  // A missing What gives the empty pattern, which every cell with content contains.
  const std::u16string pattern = what.IsMissing() ? std::u16string() : what.ToString();
  // Only searchOrder, searchDirection and matchCase shape the search; the order is by rows unless
  // xlByColumns is given.
  const bool byColumns = !searchOrder.IsMissing() && searchOrder.ToInt32() == excel::xlByColumns;
  const bool previous =
      !searchDirection.IsMissing() && searchDirection.ToInt32() == excel::xlPrevious;
  const bool caseSensitive = !matchCase.IsMissing() && matchCase.ToBool();
  const model::Area area = areas_.front();
  model::CellRef start = area.first;
  // An After that is a Range moves the start to its first cell; any other After keeps the area's
  // first cell.
  if (!after.IsMissing()) {
    ComPtr<excel::Range> afterRange;
    if (after.vt() == com::VT_DISPATCH && after.dispatch()) {
      afterRange = after.dispatch().As<excel::Range>();
    }
    if (afterRange) {
      start = {static_cast<std::uint32_t>(afterRange->Row()),
               static_cast<std::uint32_t>(afterRange->Column())};
    }
  }

  auto matches = [&](const model::Cell& cell) {
    if (!HasContent(cell)) return false;
    if (pattern == u"*") return true;
    const std::u16string text = CellText({cell.row, cell.column}, &cell);
    if (caseSensitive) return text.find(pattern) != std::u16string::npos;
    return formula::UpperCase(text).find(formula::UpperCase(pattern)) != std::u16string::npos;
  };
  // Order key of a cell in the search order; the search visits keys after the start's, then
  // wraps round to the smallest (or, searching backwards, the mirror of that).
  auto key = [&](model::CellRef at) {
    // Example: by rows, B3 has the key 3<<32|2, so every cell of row 3 sorts before any cell of
    // row 4, whatever its column.
    return byColumns ? (std::uint64_t{at.column} << 32 | at.row)
                     : (std::uint64_t{at.row} << 32 | at.column);
  };
  const std::uint64_t startKey = key(start);
  std::optional<std::uint64_t> best;
  std::optional<model::CellRef> found;
  // Distance from the start along the search direction, wrapping round the area.
  auto distance = [&](std::uint64_t k) {
    // Going forwards, a key after the start has the distance k-startKey, and a key at or before it
    // wraps round beyond all of those. Example: with a start of 10, key 12 gives 2 and key 5 gives
    // UINT64_MAX-5, so 12 wins. The start cell itself gets UINT64_MAX and comes last. Searching
    // backwards mirrors this.
    return previous ? (k < startKey ? startKey - k : startKey + (UINT64_MAX - k))
                    : (k > startKey ? k - startKey : (UINT64_MAX - startKey) + k);
  };
  // Only the stored cells of the area's rows are visited; absent cells could not match anyway.
  for (const model::Cell& cell : sheet().cells.Rows(area.first.row, area.last.row)) {
    if (cell.column < area.first.column || cell.column > area.last.column) continue;
    if (!matches(cell)) continue;
    const std::uint64_t d = distance(key({cell.row, cell.column}));
    // Each cell has a distinct key, so the smallest distance picks exactly one cell.
    if (!best || d < *best) {
      best = d;
      found = model::CellRef{cell.row, cell.column};
    }
  }
  // When nothing matches, the result is a null pointer.
  if (!found) return {};
  return Sub({model::Area{*found, *found}});
}

ComPtr<IDispatch> RangeObject::Name() {
  Check(u"Name");
  const auto& names = book_->model().names;
  for (std::size_t index = 0; index < names.size(); ++index) {
    const auto areas = ResolveReferenceText(*book_, sheet_, names[index].refersTo);
    // The areas must match exactly and in the same order, so a name for A1:B2 is not found from
    // A1:B3; the first such name in book order wins.
    if (areas && areas->sheet == sheet_ && areas->areas == areas_) {
      return MakeName(hostPointer(), book_, index);
    }
  }
  com::ThrowComError(kRangeFailed);
}

com::ComPtr<excel::Range> MakeRange(HostPtr host, BookPtr book, std::size_t sheet,
                                    std::vector<model::Area> areas) {
  return com::MakeComObject<RangeObject>(std::move(host), std::move(book), sheet, std::move(areas));
}

std::u16string PlaceKey(const Book& book, const Place& place) {
  // With the default AddressStyle, sheet Sheet1 and area A1:B2 give Sheet1!$A$1:$B$2; the sheet
  // name is not quoted here.
  return book.sheet(place.sheet).name + u"!" + AreasAddress({place.area}, AddressStyle{});
}

}  // namespace vx::spreadsheet::om
