// Borders and Border: the edges of cells (an edge the cell leaves empty shows its
// neighbour's facing edge, as the application draws and reports it) and of a conditional-
// format rule (an edge the rule leaves unset is null throughout).
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/excel/constants.h"
#include "spreadsheet/om/colors.h"
#include "spreadsheet/om/enum_numbers.h"
#include "spreadsheet/om/objects.h"
#include "spreadsheet/om/om_object.h"

namespace vx::spreadsheet::om {
namespace {

const com::InterfaceDescription kBorders{u"Borders", excel::Borders::iid};
const com::InterfaceDescription kBorder{u"Border", excel::Border::iid};

// The distinct samples of one edge across a range: a single cell has one, kept without an
// allocation, as every cell asks for six of them.
class EdgeSamples {
 public:
  void Add(const model::BorderEdge& edge) {
    if (count_ == 0) {
      first_ = edge;
    } else if (edge == first_ || std::find(more_.begin(), more_.end(), edge) != more_.end()) {
      return;
    } else {
      more_.push_back(edge);
    }
    ++count_;
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const model::BorderEdge& front() const { return first_; }
  // Every sample after the first.
  const std::vector<model::BorderEdge>& rest() const { return more_; }

 private:
  std::size_t count_ = 0;
  model::BorderEdge first_;
  std::vector<model::BorderEdge> more_;
};

class BorderObject : public OmObject<excel::Border, kBorder> {
 public:
  // `edges`: the samples of the edge (null when they differ); none for an unset rule edge.
  BorderObject(HostPtr host, BookPtr book, Place place, EdgeSamples edges)
      : OmObject(std::move(host)),
        book_(std::move(book)),
        place_(place),
        edges_(std::move(edges)) {}
  std::u16string FaultKey() const override { return PlaceKey(*book_, place_); }

  Variant LineStyle() override {
    Check(u"LineStyle");
    return Common([](const model::BorderEdge& e) { return Variant(LineStyleNumber(e.style)); });
  }
  Variant Weight() override {
    Check(u"Weight");
    return Common([](const model::BorderEdge& e) { return Variant(WeightNumber(e.style)); });
  }
  Variant Color() override {
    Check(u"Color");
    return Common([&](const model::BorderEdge& e) {
      return Variant(static_cast<double>(ExcelRgb(e.color, book_->styles(), 0)));
    });
  }
  Variant ColorIndex() override {
    Check(u"ColorIndex");
    return Common([&](const model::BorderEdge& e) {
      using K = model::Color::Kind;
      if (e.style == model::LineStyle::None) return Variant(excel::xlNone);
      if (e.color.kind == K::None || e.color.kind == K::Automatic) {
        return Variant(excel::xlAutomatic);
      }
      return Variant(book_->NearestColorIndex(ExcelRgb(e.color, book_->styles(), 0)));
    });
  }

 private:
  template <typename Property>
  Variant Common(Property property) const {
    if (edges_.empty()) return Variant::Null();
    Variant first = property(edges_.front());
    for (const auto& edge : edges_.rest()) {
      if (!(property(edge) == first)) return Variant::Null();
    }
    return first;
  }

  BookPtr book_;
  Place place_;
  EdgeSamples edges_;
};

enum class Side { Left, Top, Bottom, Right };

class CellBordersObject : public OmObject<excel::Borders, kBorders> {
 public:
  CellBordersObject(HostPtr host, BookPtr book, Place place, std::size_t cellHint)
      : OmObject(std::move(host)), book_(std::move(book)), place_(place), firstIndex_(cellHint) {}
  std::u16string FaultKey() const override { return PlaceKey(*book_, place_); }

  std::int32_t Count() override {
    Check(u"Count");
    return 6;
  }
  ComPtr<excel::Border> Item(std::int32_t index) override {
    Check(u"Item");
    EdgeSamples edges;
    const model::Area& area = place_.area;
    switch (index) {
      case excel::xlEdgeLeft:
        for (auto r = area.first.row; r <= area.last.row && edges.size() < 64; ++r) {
          edges.Add(Edge({r, area.first.column}, Side::Left));
        }
        break;
      case excel::xlEdgeRight:
        for (auto r = area.first.row; r <= area.last.row && edges.size() < 64; ++r) {
          edges.Add(Edge({r, area.last.column}, Side::Right));
        }
        break;
      case excel::xlEdgeTop:
        for (auto c = area.first.column; c <= area.last.column && edges.size() < 64; ++c) {
          edges.Add(Edge({area.first.row, c}, Side::Top));
        }
        break;
      case excel::xlEdgeBottom:
        for (auto c = area.first.column; c <= area.last.column && edges.size() < 64; ++c) {
          edges.Add(Edge({area.last.row, c}, Side::Bottom));
        }
        break;
      case excel::xlDiagonalDown:
      case excel::xlDiagonalUp: {
        const model::Border& border = BorderAt(area.first);
        const bool shown = index == excel::xlDiagonalDown ? border.diagonalDown : border.diagonalUp;
        edges.Add(shown ? border.diagonal : model::BorderEdge{});
        break;
      }
      case 11:  // xlInsideVertical
      case 12:  // xlInsideHorizontal
        edges.Add(model::BorderEdge{});
        break;
      default:
        com::ThrowComError(static_cast<com::HRESULT>(0x800A03EC));
    }
    return com::MakeComObject<BorderObject>(hostPointer(), book_, place_, std::move(edges));
  }

 private:
  const model::Border& BorderAt(model::CellRef at) const {
    const model::Cell* cell = CellAt(at);
    const model::Styles& styles = book_->styles();
    return styles.BorderOf(styles.Format(cell ? cell->style : 0));
  }

  // The cell at `at`. A cell's six edges look at the cell and at its neighbours: the first
  // cell of the place is searched for once and remembered by its index, and its neighbours
  // are searched for outwards from there.
  const model::Cell* CellAt(model::CellRef at) const {
    const model::CellStore& store = book_->sheet(place_.sheet).cells;
    const auto cells = store.All();
    if (firstIndex_ < cells.size() && cells[firstIndex_].row == at.row &&
        cells[firstIndex_].column == at.column) {
      return &cells[firstIndex_];
    }
    const model::Cell* cell = store.FindNear(at, firstIndex_);
    if (cell && at == place_.area.first) {
      firstIndex_ = static_cast<std::size_t>(cell - cells.data());
    }
    return cell;
  }

  // The cell's own edge, or the neighbour's facing edge when the cell has none.
  model::BorderEdge Edge(model::CellRef at, Side side) const {
    const model::Border& own = BorderAt(at);
    const model::BorderEdge& edge = side == Side::Left    ? own.left
                                    : side == Side::Top   ? own.top
                                    : side == Side::Right ? own.right
                                                          : own.bottom;
    if (edge.style != model::LineStyle::None) return edge;
    switch (side) {
      case Side::Left:
        return at.column > 1 ? BorderAt({at.row, at.column - 1}).right : edge;
      case Side::Right:
        return at.column < model::kMaxColumns ? BorderAt({at.row, at.column + 1}).left : edge;
      case Side::Top:
        return at.row > 1 ? BorderAt({at.row - 1, at.column}).bottom : edge;
      case Side::Bottom:
        return at.row < model::kMaxRows ? BorderAt({at.row + 1, at.column}).top : edge;
    }
    return edge;
  }

  BookPtr book_;
  Place place_;
  mutable std::size_t firstIndex_;  // where CellAt found the first cell, or a guess
};

class RuleBordersObject : public OmObject<excel::Borders, kBorders> {
 public:
  RuleBordersObject(HostPtr host, BookPtr book, Place place,
                    const model::DifferentialBorder* border)
      : OmObject(std::move(host)),
        book_(std::move(book)),
        place_(place),
        border_(border ? *border : model::DifferentialBorder{}) {}
  std::u16string FaultKey() const override { return PlaceKey(*book_, place_); }

  std::int32_t Count() override {
    Check(u"Count");
    return 4;
  }
  ComPtr<excel::Border> Item(std::int32_t index) override {
    Check(u"Item");
    const std::optional<model::BorderEdge>* edge = nullptr;
    switch (index) {
      case excel::xlLeft:
      case excel::xlEdgeLeft:
        edge = &border_.left;
        break;
      case excel::xlTop:
      case excel::xlEdgeTop:
        edge = &border_.top;
        break;
      case excel::xlBottom:
      case excel::xlEdgeBottom:
        edge = &border_.bottom;
        break;
      case excel::xlRight:
      case excel::xlEdgeRight:
        edge = &border_.right;
        break;
      default:
        com::ThrowComError(static_cast<com::HRESULT>(0x800A03EC));
    }
    EdgeSamples edges;
    if (*edge) edges.Add(**edge);
    return com::MakeComObject<BorderObject>(hostPointer(), book_, place_, std::move(edges));
  }

 private:
  BookPtr book_;
  Place place_;
  model::DifferentialBorder border_;
};

}  // namespace

com::ComPtr<excel::Borders> MakeBorders(HostPtr host, BookPtr book, Place place,
                                        std::size_t cellHint) {
  return com::MakeComObject<CellBordersObject>(std::move(host), std::move(book), place, cellHint);
}

com::ComPtr<excel::Borders> MakeRuleBorders(HostPtr host, BookPtr book, Place place,
                                            const model::DifferentialBorder* border) {
  return com::MakeComObject<RuleBordersObject>(std::move(host), std::move(book), place, border);
}

}  // namespace vx::spreadsheet::om
