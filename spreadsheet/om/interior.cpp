// Interior: the fill of cells (a property whose samples differ is null) and of a
// conditional-format rule (what the rule leaves unset is null).
#include <array>
#include <optional>
#include <vector>

#include "platform/excel/constants.h"
#include "spreadsheet/om/colors.h"
#include "spreadsheet/om/enum_numbers.h"
#include "spreadsheet/om/objects.h"
#include "spreadsheet/om/om_object.h"

namespace vx::spreadsheet::om {
namespace {

const com::InterfaceDescription kInterior{u"Interior", excel::Interior::iid};
constexpr std::int32_t kWhite = 0xFFFFFF;

enum class FillProperty { Color, ColorIndex, Pattern, PatternColor, PatternColorIndex };
constexpr std::size_t kFillProperties = 5;

// What the object model reports for one property of a cell's fill.
Variant CellFillValue(const model::Fill& fill, const Book& book, FillProperty property) {
  using P = FillProperty;
  const model::Styles& styles = book.styles();
  if (fill.pattern == model::Pattern::None && !fill.gradient) {
    switch (property) {
      case P::Color:
        return Variant(static_cast<double>(kWhite));
      case P::ColorIndex:
        return Variant(excel::xlNone);
      case P::Pattern:
        return Variant(excel::xlPatternNone);
      case P::PatternColor:
        return Variant(0.0);
      case P::PatternColorIndex:
        return Variant(excel::xlAutomatic);
    }
  }
  // A solid fill (and a gradient's first colour) is the foreground colour; other patterns
  // draw the foreground over the background.
  const bool solid = fill.pattern == model::Pattern::Solid || fill.gradient;
  const model::Color& cellColor = solid ? fill.foreground : fill.background;
  const model::Color& patternColor = solid ? model::Color{} : fill.foreground;
  switch (property) {
    case P::Color:
      return Variant(static_cast<double>(ExcelRgb(cellColor, styles, kWhite)));
    case P::ColorIndex:
      return IsAutomaticColor(cellColor) && !solid
                 ? Variant(excel::xlNone)
                 : Variant(book.NearestColorIndex(ExcelRgb(cellColor, styles, kWhite)));
    case P::Pattern:
      return Variant(PatternNumber(solid ? model::Pattern::Solid : fill.pattern));
    case P::PatternColor:
      return Variant(static_cast<double>(ExcelRgb(patternColor, styles, 0)));
    case P::PatternColorIndex:
      return IsAutomaticColor(patternColor)
                 ? Variant(excel::xlAutomatic)
                 : Variant(book.NearestColorIndex(ExcelRgb(patternColor, styles, 0)));
  }
  return Variant::Null();
}

using FillValues = std::array<Variant, kFillProperties>;

// A rule's fill: a solid fill is written with its colour as the background.
FillValues RuleFillValues(const model::DifferentialFill& fill, const Book& book) {
  using P = FillProperty;
  const model::Styles& styles = book.styles();
  FillValues values;
  values.fill(Variant::Null());
  const auto set = [&](P property, Variant value) {
    values[static_cast<std::size_t>(property)] = std::move(value);
  };
  const model::Pattern pattern = fill.pattern.value_or(model::Pattern::Solid);
  const bool solid = pattern == model::Pattern::Solid;
  const std::optional<model::Color>& cellColor =
      solid ? (fill.background ? fill.background : fill.foreground) : fill.background;
  if (fill.pattern) set(P::Pattern, Variant(PatternNumber(pattern)));
  if (cellColor) {
    const std::int32_t rgb = ExcelRgb(*cellColor, styles, kWhite);
    set(P::Color, Variant(static_cast<double>(rgb)));
    set(P::ColorIndex, Variant(book.NearestColorIndex(rgb)));
    if (!fill.pattern) set(P::Pattern, Variant(excel::xlPatternSolid));
  }
  if (!solid && fill.foreground) {
    const std::int32_t rgb = ExcelRgb(*fill.foreground, styles, 0);
    set(P::PatternColor, Variant(static_cast<double>(rgb)));
    set(P::PatternColorIndex, IsAutomaticColor(*fill.foreground)
                                  ? Variant(excel::xlAutomatic)
                                  : Variant(book.NearestColorIndex(rgb)));
  }
  return values;
}

// The properties are answered by Value, which the cells' and the rules' interiors give.
class InteriorObject : public OmObject<excel::Interior, kInterior> {
 public:
  InteriorObject(HostPtr host, BookPtr book, Place place)
      : OmObject(std::move(host)), book_(std::move(book)), place_(place) {}
  std::u16string FaultKey() const override { return PlaceKey(*book_, place_); }

  Variant Color() override {
    Check(u"Color");
    return Value(FillProperty::Color);
  }
  Variant ColorIndex() override {
    Check(u"ColorIndex");
    return Value(FillProperty::ColorIndex);
  }
  Variant Pattern() override {
    Check(u"Pattern");
    return Value(FillProperty::Pattern);
  }
  Variant PatternColor() override {
    Check(u"PatternColor");
    return Value(FillProperty::PatternColor);
  }
  Variant PatternColorIndex() override {
    Check(u"PatternColorIndex");
    return Value(FillProperty::PatternColorIndex);
  }

 protected:
  virtual Variant Value(FillProperty property) const = 0;
  const Book& book() const { return *book_; }

 private:
  BookPtr book_;
  Place place_;
};

// The fill of cells: a property is computed when asked, as most are asked once, and is
// null when the cells' fills give different values.
class CellInteriorObject final : public InteriorObject {
 public:
  CellInteriorObject(HostPtr host, BookPtr book, Place place, std::vector<model::Fill> fills)
      : InteriorObject(std::move(host), std::move(book), place), fills_(std::move(fills)) {}

 private:
  Variant Value(FillProperty property) const override {
    if (fills_.empty()) return Variant::Null();
    Variant first = CellFillValue(fills_.front(), book(), property);
    for (std::size_t i = 1; i < fills_.size(); ++i) {
      if (!(CellFillValue(fills_[i], book(), property) == first)) return Variant::Null();
    }
    return first;
  }

  std::vector<model::Fill> fills_;
};

class RuleInteriorObject final : public InteriorObject {
 public:
  RuleInteriorObject(HostPtr host, BookPtr book, Place place, FillValues values)
      : InteriorObject(std::move(host), std::move(book), place), values_(std::move(values)) {}

 private:
  Variant Value(FillProperty property) const override {
    return values_[static_cast<std::size_t>(property)];
  }

  FillValues values_;
};

}  // namespace

com::ComPtr<excel::Interior> MakeInterior(HostPtr host, BookPtr book, Place place,
                                          std::vector<model::Fill> samples) {
  return com::MakeComObject<CellInteriorObject>(std::move(host), std::move(book), place,
                                                std::move(samples));
}

com::ComPtr<excel::Interior> MakeRuleInterior(HostPtr host, BookPtr book, Place place,
                                              const model::DifferentialFill* fill) {
  FillValues values = RuleFillValues(fill ? *fill : model::DifferentialFill{}, *book);
  return com::MakeComObject<RuleInteriorObject>(std::move(host), std::move(book), place,
                                                std::move(values));
}

}  // namespace vx::spreadsheet::om
