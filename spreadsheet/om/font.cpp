// Font: of cells and characters (a property whose samples differ is null) and of a
// conditional-format rule (what the rule leaves unset is null).
#include <optional>

#include "platform/excel/constants.h"
#include "spreadsheet/om/colors.h"
#include "spreadsheet/om/enum_numbers.h"
#include "spreadsheet/om/objects.h"
#include "spreadsheet/om/om_object.h"

namespace vx::spreadsheet::om {
namespace {

const com::InterfaceDescription kFont{u"Font", excel::Font::iid};

class FontBase : public OmObject<excel::Font, kFont> {
 public:
  FontBase(HostPtr host, BookPtr book, Place place)
      : OmObject(std::move(host)), book_(std::move(book)), place_(place) {}
  std::u16string FaultKey() const override { return PlaceKey(*book_, place_); }

 protected:
  Variant ColorOf(const model::Color& color) const {
    return Variant(static_cast<double>(ExcelRgb(color, book_->styles(), 0)));
  }
  Variant ColorIndexOf(const model::Color& color) const {
    if (IsAutomaticColor(color)) return Variant(excel::xlAutomatic);
    return Variant(book_->NearestColorIndex(ExcelRgb(color, book_->styles(), 0)));
  }

  BookPtr book_;
  Place place_;
};

class CellFontObject : public FontBase {
 public:
  CellFontObject(HostPtr host, BookPtr book, Place place, std::vector<model::Font> samples)
      : FontBase(std::move(host), std::move(book), place), samples_(std::move(samples)) {}

  Variant Bold() override {
    Check(u"Bold");
    return Common([](const model::Font& f) { return Variant::FromBool(f.bold); });
  }
  Variant Italic() override {
    Check(u"Italic");
    return Common([](const model::Font& f) { return Variant::FromBool(f.italic); });
  }
  Variant Underline() override {
    Check(u"Underline");
    return Common([](const model::Font& f) { return Variant(UnderlineNumber(f.underline)); });
  }
  Variant Strikethrough() override {
    Check(u"Strikethrough");
    return Common([](const model::Font& f) { return Variant::FromBool(f.strike); });
  }
  Variant Color() override {
    Check(u"Color");
    return Common([&](const model::Font& f) { return ColorOf(f.color); });
  }
  Variant ColorIndex() override {
    Check(u"ColorIndex");
    return Common([&](const model::Font& f) { return ColorIndexOf(f.color); });
  }
  Variant Size() override {
    Check(u"Size");
    return Common([](const model::Font& f) { return Variant(f.size); });
  }
  Variant Superscript() override {
    Check(u"Superscript");
    return Common([](const model::Font& f) {
      return Variant::FromBool(f.verticalAlign == model::VerticalAlign::Superscript);
    });
  }
  Variant Subscript() override {
    Check(u"Subscript");
    return Common([](const model::Font& f) {
      return Variant::FromBool(f.verticalAlign == model::VerticalAlign::Subscript);
    });
  }
  Variant Name() override {
    Check(u"Name");
    return Common([](const model::Font& f) { return Variant(f.name); });
  }

 private:
  template <typename Property>
  Variant Common(Property property) const {
    if (samples_.empty()) return Variant::Null();
    Variant first = property(samples_.front());
    for (std::size_t i = 1; i < samples_.size(); ++i) {
      if (!(property(samples_[i]) == first)) return Variant::Null();
    }
    return first;
  }

  std::vector<model::Font> samples_;
};

class RuleFontObject : public FontBase {
 public:
  RuleFontObject(HostPtr host, BookPtr book, Place place, const model::DifferentialFont* font)
      : FontBase(std::move(host), std::move(book), place),
        font_(font ? *font : model::DifferentialFont{}) {}

  Variant Bold() override {
    Check(u"Bold");
    return Flag(font_.bold);
  }
  Variant Italic() override {
    Check(u"Italic");
    return Flag(font_.italic);
  }
  Variant Underline() override {
    Check(u"Underline");
    return font_.underline ? Variant(UnderlineNumber(*font_.underline)) : Variant::Null();
  }
  Variant Strikethrough() override {
    Check(u"Strikethrough");
    return Flag(font_.strike);
  }
  Variant Color() override {
    Check(u"Color");
    return font_.color ? ColorOf(*font_.color) : Variant::Null();
  }
  Variant ColorIndex() override {
    Check(u"ColorIndex");
    return font_.color ? ColorIndexOf(*font_.color) : Variant::Null();
  }
  Variant Size() override {
    Check(u"Size");
    return font_.size ? Variant(*font_.size) : Variant::Null();
  }
  Variant Superscript() override {
    Check(u"Superscript");
    if (!font_.verticalAlign) return Variant::Null();
    return Variant::FromBool(*font_.verticalAlign == model::VerticalAlign::Superscript);
  }
  Variant Subscript() override {
    Check(u"Subscript");
    if (!font_.verticalAlign) return Variant::Null();
    return Variant::FromBool(*font_.verticalAlign == model::VerticalAlign::Subscript);
  }
  Variant Name() override {
    Check(u"Name");
    return font_.name ? Variant(*font_.name) : Variant::Null();
  }

 private:
  static Variant Flag(const std::optional<bool>& value) {
    return value ? Variant::FromBool(*value) : Variant::Null();
  }

  model::DifferentialFont font_;
};

}  // namespace

com::ComPtr<excel::Font> MakeFont(HostPtr host, BookPtr book, Place place,
                                  std::vector<model::Font> samples) {
  return com::MakeComObject<CellFontObject>(std::move(host), std::move(book), place,
                                            std::move(samples));
}

com::ComPtr<excel::Font> MakeRuleFont(HostPtr host, BookPtr book, Place place,
                                      const model::DifferentialFont* font) {
  return com::MakeComObject<RuleFontObject>(std::move(host), std::move(book), place, font);
}

}  // namespace vx::spreadsheet::om
