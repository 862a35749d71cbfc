// Interior: the fill of cells (a property whose samples differ is null) and of a
// conditional-format rule (what the rule leaves unset is null).
#include "platform/excel/constants.h"
#include "spreadsheet/om/colors.h"
#include "spreadsheet/om/enum_numbers.h"
#include "spreadsheet/om/objects.h"
#include "spreadsheet/om/om_object.h"

namespace vx::spreadsheet::om {
namespace {

const com::InterfaceDescription kInterior{u"Interior", excel::Interior::iid};
constexpr std::int32_t kWhite = 0xFFFFFF;

bool IsAutomatic(const model::Color& color) {
  using K = model::Color::Kind;
  return color.kind == K::None || color.kind == K::Automatic ||
         (color.kind == K::Indexed && color.index >= 64);
}

// What the object model reports for one fill.
struct FillValues {
  Variant color, colorIndex, pattern, patternColor, patternColorIndex;
};

FillValues CellFillValues(const model::Fill& fill, const Book& book) {
  const model::Styles& styles = book.styles();
  const auto rgb = [&](const model::Color& c, std::int32_t automatic) {
    return ExcelRgb(c, styles, automatic);
  };
  const auto index = [&](const model::Color& c, std::int32_t automatic) {
    return IsAutomatic(c) ? Variant(automatic) : Variant(book.NearestColorIndex(rgb(c, 0)));
  };
  FillValues values;
  if (fill.pattern == model::Pattern::None && !fill.gradient) {
    values.color = Variant(static_cast<double>(kWhite));
    values.colorIndex = Variant(excel::xlNone);
    values.pattern = Variant(excel::xlPatternNone);
    values.patternColor = Variant(0.0);
    values.patternColorIndex = Variant(excel::xlAutomatic);
    return values;
  }
  // A solid fill (and a gradient's first colour) is the foreground colour; other patterns
  // draw the foreground over the background.
  const bool solid = fill.pattern == model::Pattern::Solid || fill.gradient;
  const model::Color& cellColor = solid ? fill.foreground : fill.background;
  values.color = Variant(static_cast<double>(rgb(cellColor, kWhite)));
  values.colorIndex = IsAutomatic(cellColor) && !solid
                          ? Variant(excel::xlNone)
                          : Variant(book.NearestColorIndex(rgb(cellColor, kWhite)));
  values.pattern = Variant(PatternNumber(solid ? model::Pattern::Solid : fill.pattern));
  const model::Color& patternColor = solid ? model::Color{} : fill.foreground;
  values.patternColor = Variant(static_cast<double>(rgb(patternColor, 0)));
  values.patternColorIndex = index(patternColor, excel::xlAutomatic);
  return values;
}

// A rule's fill: a solid fill is written with its colour as the background.
FillValues RuleFillValues(const model::DifferentialFill& fill, const Book& book) {
  const model::Styles& styles = book.styles();
  FillValues values{Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(),
                    Variant::Null()};
  const model::Pattern pattern = fill.pattern.value_or(model::Pattern::Solid);
  const bool solid = pattern == model::Pattern::Solid;
  const std::optional<model::Color>& cellColor =
      solid ? (fill.background ? fill.background : fill.foreground) : fill.background;
  if (fill.pattern) values.pattern = Variant(PatternNumber(pattern));
  if (cellColor) {
    const std::int32_t rgb = ExcelRgb(*cellColor, styles, kWhite);
    values.color = Variant(static_cast<double>(rgb));
    values.colorIndex = Variant(book.NearestColorIndex(rgb));
    if (!fill.pattern) values.pattern = Variant(excel::xlPatternSolid);
  }
  if (!solid && fill.foreground) {
    values.patternColor = Variant(static_cast<double>(ExcelRgb(*fill.foreground, styles, 0)));
    values.patternColorIndex =
        IsAutomatic(*fill.foreground)
            ? Variant(excel::xlAutomatic)
            : Variant(book.NearestColorIndex(ExcelRgb(*fill.foreground, styles, 0)));
  }
  return values;
}

class InteriorObject : public OmObject<excel::Interior, kInterior> {
 public:
  InteriorObject(HostPtr host, BookPtr book, Place place, std::vector<FillValues> samples)
      : OmObject(std::move(host)),
        book_(std::move(book)),
        place_(place),
        samples_(std::move(samples)) {}
  std::u16string FaultKey() const override { return PlaceKey(*book_, place_); }

  Variant Color() override {
    Check(u"Color");
    return Common(&FillValues::color);
  }
  Variant ColorIndex() override {
    Check(u"ColorIndex");
    return Common(&FillValues::colorIndex);
  }
  Variant Pattern() override {
    Check(u"Pattern");
    return Common(&FillValues::pattern);
  }
  Variant PatternColor() override {
    Check(u"PatternColor");
    return Common(&FillValues::patternColor);
  }
  Variant PatternColorIndex() override {
    Check(u"PatternColorIndex");
    return Common(&FillValues::patternColorIndex);
  }

 private:
  Variant Common(Variant FillValues::*member) const {
    if (samples_.empty()) return Variant::Null();
    const Variant& first = samples_.front().*member;
    for (const auto& sample : samples_) {
      if (!(sample.*member == first)) return Variant::Null();
    }
    return first;
  }

  BookPtr book_;
  Place place_;
  std::vector<FillValues> samples_;
};

}  // namespace

com::ComPtr<excel::Interior> MakeInterior(HostPtr host, BookPtr book, Place place,
                                          std::vector<model::Fill> samples) {
  std::vector<FillValues> values;
  for (const auto& fill : samples)
    values.push_back(CellFillValues(fill, *book));
  return com::MakeComObject<InteriorObject>(std::move(host), std::move(book), place,
                                            std::move(values));
}

com::ComPtr<excel::Interior> MakeRuleInterior(HostPtr host, BookPtr book, Place place,
                                              const model::DifferentialFill* fill) {
  std::vector<FillValues> values{fill ? RuleFillValues(*fill, *book)
                                      : RuleFillValues(model::DifferentialFill{}, *book)};
  return com::MakeComObject<InteriorObject>(std::move(host), std::move(book), place,
                                            std::move(values));
}

}  // namespace vx::spreadsheet::om
