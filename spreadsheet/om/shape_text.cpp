// TextFrame: the text of a shape (paragraphs joined by line feeds) or the caption of a form
// control, its Characters with their Font, and the alignment and orientation numbers of the
// spreadsheet application (xlLeft, xlTop, MsoTextOrientation).
#include <algorithm>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/excel/constants.h"
#include "spreadsheet/om/colors.h"
#include "spreadsheet/om/enum_numbers.h"
#include "spreadsheet/om/om_object.h"
#include "spreadsheet/om/shape_objects.h"

namespace vx::spreadsheet::om {
namespace {

const com::InterfaceDescription kTextFrame{u"TextFrame", excel::TextFrame::iid};
const com::InterfaceDescription kCharacters{u"Characters", excel::Characters::iid};
const com::InterfaceDescription kFont{u"Font", excel::Font::iid};
// Thrown by Characters when the start is below 1 or the length is negative.
constexpr com::HRESULT kBadArgument = static_cast<com::HRESULT>(0x800A03EC);

// MsoTextOrientation.
constexpr std::int32_t kHorizontal = 1;
constexpr std::int32_t kUpward = 2;
constexpr std::int32_t kDownward = 3;
constexpr std::int32_t kVerticalFarEast = 4;
constexpr std::int32_t kVertical = 5;

// The characters of a shape's text and the font of each.
struct StyledText {
  // The plain text; runStarts index into it by UTF-16 code unit.
  std::u16string text;
  std::vector<std::uint32_t> runStarts;  // where each font of `fonts` begins
  // Parallel to runStarts. The pointers refer into the drawing object or to the static
  // DefaultFont, so a StyledText is only meaningful while the shape's model is unchanged.
  std::vector<const model::ShapeFont*> fonts;

  // Empty parts are skipped, so each run starts at a distinct offset. That lets upper_bound in
  // FontAt pick exactly one run for any index.
  void Append(std::u16string_view part, const model::ShapeFont& font) {
    if (part.empty()) return;
    runStarts.push_back(static_cast<std::uint32_t>(text.size()));
    fonts.push_back(&font);
    text += part;
  }
  // Finds the last run whose start is at or before index. With runStarts {0, 5}, index 3 gives run
  // 0 and index 5 gives run 1. Indices past the end land on the last run. The result is null only
  // when nothing was appended.
  const model::ShapeFont* FontAt(std::size_t index) const {
    if (fonts.empty()) return nullptr;
    const auto after = std::upper_bound(runStarts.begin(), runStarts.end(), index);
    return fonts[static_cast<std::size_t>(
        std::max<std::ptrdiff_t>(0, std::distance(runStarts.begin(), after) - 1))];
  }
};

// A default-constructed font with static lifetime, so the references and pointers to it that
// StyledText and Font samples keep stay valid.
const model::ShapeFont& DefaultFont() {
  static const model::ShapeFont font;
  return font;
}

// A form control reports its caption as a single run, ahead of any text the object also has. Other
// shapes join their paragraphs' runs in order.
StyledText StyledTextOf(const model::DrawingObject& object) {
  StyledText styled;
  if (object.control) {
    const auto& font = object.control->captionFont;
    styled.Append(object.control->caption, font ? *font : DefaultFont());
    return styled;
  }
  if (!object.text) return styled;
  const auto& paragraphs = object.text->paragraphs;
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    const model::ShapeParagraph& paragraph = paragraphs[p];
    for (const model::ShapeTextRun& run : paragraph.runs) {
      styled.Append(run.text, run.font);
    }
    // The line feed between paragraphs is in the font that ends the paragraph.
    if (p + 1 < paragraphs.size()) {
      // A paragraph without runs has only its end font, so that font styles its line feed.
      styled.Append(u"\n", paragraph.runs.empty() ? paragraph.endFont : paragraph.runs.back().font);
    }
  }
  return styled;
}

// The first character's font of an empty stretch, so that Font always answers.
const model::ShapeFont& FontOfEmptyText(const model::DrawingObject& object) {
  // Prefers the first paragraph of the text body, then a control's caption font, then the default.
  if (object.text && !object.text->paragraphs.empty()) {
    return object.text->paragraphs.front().FirstFont();
  }
  if (object.control && object.control->captionFont) return *object.control->captionFont;
  return DefaultFont();
}

// Font of a Characters stretch. Each property reads every sampled font and answers null when they
// disagree.
class ShapeFontObject : public OmObject<excel::Font, kFont> {
 public:
  ShapeFontObject(HostPtr host, ShapeRef shape, std::vector<const model::ShapeFont*> samples)
      : OmObject(std::move(host)), shape_(std::move(shape)), samples_(std::move(samples)) {}
  std::u16string FaultKey() const override { return shape_.key(); }

  Variant Bold() override {
    Check(u"Bold");
    return Common([](const model::ShapeFont& f) { return Variant::FromBool(f.bold); });
  }
  Variant Italic() override {
    Check(u"Italic");
    return Common([](const model::ShapeFont& f) { return Variant::FromBool(f.italic); });
  }
  Variant Underline() override {
    Check(u"Underline");
    return Common([](const model::ShapeFont& f) { return Variant(UnderlineNumber(f.underline)); });
  }
  Variant Strikethrough() override {
    Check(u"Strikethrough");
    // Always False, whatever the sampled fonts hold; the same holds for Superscript and Subscript
    // below.
    return Variant::FromBool(false);
  }
  Variant Color() override {
    Check(u"Color");
    return Common([](const model::ShapeFont& f) {
      return Variant(static_cast<double>(ExcelRgbOf(f.color)));
    });
  }
  Variant ColorIndex() override {
    Check(u"ColorIndex");
    // The styles are looked up once and captured by reference for every sample.
    const model::Styles& styles = shape_.book->styles();
    return Common([&](const model::ShapeFont& f) {
      return Variant(NearestColorIndex(ExcelRgbOf(f.color), styles));
    });
  }
  Variant Size() override {
    Check(u"Size");
    return Common([](const model::ShapeFont& f) { return Variant(f.size); });
  }
  Variant Superscript() override {
    Check(u"Superscript");
    return Variant::FromBool(false);
  }
  Variant Subscript() override {
    Check(u"Subscript");
    return Variant::FromBool(false);
  }
  Variant Name() override {
    Check(u"Name");
    return Common([](const model::ShapeFont& f) { return Variant(f.name); });
  }

 private:
  // The value when every sample agrees, null otherwise.
  template <typename Property>
  Variant Common(Property property) const {
    // front() relies on the non-empty samples_ that ShapeCharactersObject::Font guarantees.
    Variant first = property(*samples_.front());
    for (std::size_t i = 1; i < samples_.size(); ++i) {
      // Samples are compared by value, so two distinct font objects with equal properties still
      // agree.
      if (!(property(*samples_[i]) == first)) return Variant::Null();
    }
    return first;
  }

  ShapeRef shape_;
  std::vector<const model::ShapeFont*> samples_;  // never empty
};

// A stretch of a shape's text. The text is rebuilt from the model on every call, so start_ and
// length_ are clamped against the current text, not the text at creation.
class ShapeCharactersObject : public OmObject<excel::Characters, kCharacters> {
 public:
  ShapeCharactersObject(HostPtr host, ShapeRef shape, std::uint32_t start, std::uint32_t length)
      : OmObject(std::move(host)), shape_(std::move(shape)), start_(start), length_(length) {}
  std::u16string FaultKey() const override { return shape_.key(); }

  std::int32_t Count() override {
    Check(u"Count");
    // Counts UTF-16 code units of the clamped slice.
    return static_cast<std::int32_t>(Slice(StyledTextOf(*shape_).text).size());
  }
  std::u16string Text() override {
    Check(u"Text");
    return std::u16string(Slice(StyledTextOf(*shape_).text));
  }
  ComPtr<excel::Font> Font() override {
    Check(u"Font");
    const StyledText styled = StyledTextOf(*shape_);
    std::vector<const model::ShapeFont*> samples;
    // end uses the clamped slice length, so only indices inside the text are sampled.
    const std::size_t end = start_ + Slice(styled.text).size();
    for (std::size_t i = start_; i < end; ++i) {
      const model::ShapeFont* font = styled.FontAt(i);
      // Fonts are deduplicated by address, so runs sharing one font object give one sample.
      if (std::find(samples.begin(), samples.end(), font) == samples.end()) {
        samples.push_back(font);
      }
    }
    // An empty slice (length 0, or a start past the end) still needs one sample. It takes the font
    // at start_, clamped to the last character, or FontOfEmptyText when the shape has no text.
    if (samples.empty()) {
      const model::ShapeFont* at =
          styled.text.empty()
              ? nullptr
              : styled.FontAt(std::min<std::size_t>(start_, styled.text.size() - 1));
      samples.push_back(at ? at : &FontOfEmptyText(*shape_));
    }
    return com::MakeComObject<ShapeFontObject>(hostPointer(), shape_, std::move(samples));
  }

 private:
  // start_ is zero-based. On "Hello" with start_ 1 and length_ 10, the slice is "ello" (the
  // minimum of 10 and 5 - 1). A start_ of 5 or more gives an empty view.
  std::u16string_view Slice(std::u16string_view whole) const {
    if (start_ >= whole.size()) return {};
    return whole.substr(start_, std::min<std::size_t>(length_, whole.size() - start_));
  }

  ShapeRef shape_;
  std::uint32_t start_;
  std::uint32_t length_;
};

std::int32_t AlignmentNumber(model::ParagraphAlignment alignment) {
  using A = model::ParagraphAlignment;
  switch (alignment) {
    case A::Left:
      return excel::xlLeft;
    case A::Center:
      return excel::xlCenter;
    case A::Right:
      return excel::xlRight;
    case A::Justify:
      return excel::xlJustify;
    case A::Distributed:
      return excel::xlDistributed;
  }
  // Reached only for values outside the listed enumerators.
  return excel::xlLeft;
}

std::int32_t AnchorNumber(model::TextAnchor anchor) {
  using A = model::TextAnchor;
  switch (anchor) {
    case A::Top:
      return excel::xlTop;
    case A::Middle:
      return excel::xlCenter;
    case A::Bottom:
      return excel::xlBottom;
    case A::Justified:
      return excel::xlJustify;
    case A::Distributed:
      return excel::xlDistributed;
  }
  return excel::xlTop;
}

// Vertical maps to downward and Vertical270 to upward. Both stacked kinds map to vertical, and
// both East Asian kinds map to the Far East number.
std::int32_t TextOrientationNumber(model::TextOrientation orientation) {
  using O = model::TextOrientation;
  switch (orientation) {
    case O::Horizontal:
      return kHorizontal;
    case O::Vertical:
      return kDownward;
    case O::Vertical270:
      return kUpward;
    case O::Stacked:
    case O::StackedRtl:
      return kVertical;
    case O::EastAsian:
    case O::Mongolian:
      return kVerticalFarEast;
  }
  return kHorizontal;
}

class TextFrameObject : public OmObject<excel::TextFrame, kTextFrame> {
 public:
  TextFrameObject(HostPtr host, ShapeRef shape)
      : OmObject(std::move(host)), shape_(std::move(shape)) {}
  std::u16string FaultKey() const override { return shape_.key(); }

  // Start is 1-based and defaults to 1. An omitted length becomes INT32_MAX, so the slice runs to
  // the end. A start past the text is allowed and yields an empty stretch; start 0 or a negative
  // length fails.
  ComPtr<excel::Characters> Characters(const Variant& start, const Variant& length) override {
    Check(u"Characters");
    const std::int32_t from = start.IsMissing() ? 1 : start.ToInt32();
    const std::int32_t count = length.IsMissing() ? INT32_MAX : length.ToInt32();
    if (from < 1 || count < 0) com::ThrowComError(kBadArgument);
    return com::MakeComObject<ShapeCharactersObject>(hostPointer(), shape_,
                                                     static_cast<std::uint32_t>(from - 1),
                                                     static_cast<std::uint32_t>(count));
  }
  // The first paragraph's alignment.
  std::int32_t HorizontalAlignment() override {
    Check(u"HorizontalAlignment");
    const auto* text = Text();
    // A shape without a text body, or with no paragraphs, reports left.
    if (!text || text->paragraphs.empty()) return excel::xlLeft;
    return AlignmentNumber(text->paragraphs.front().alignment);
  }
  std::int32_t VerticalAlignment() override {
    Check(u"VerticalAlignment");
    const auto* text = Text();
    // The anchor of the whole text body, or top when there is none.
    return text ? AnchorNumber(text->anchor) : excel::xlTop;
  }
  std::int32_t Orientation() override {
    Check(u"Orientation");
    const auto* text = Text();
    return text ? TextOrientationNumber(text->orientation) : kHorizontal;
  }

 private:
  // Null when the model has no text body; a control's caption is not consulted by the alignment
  // properties.
  const model::ShapeText* Text() const { return shape_->text ? &*shape_->text : nullptr; }

  ShapeRef shape_;
};

}  // namespace

com::ComPtr<excel::TextFrame> MakeTextFrame(HostPtr host, ShapeRef shape) {
  return com::MakeComObject<TextFrameObject>(std::move(host), std::move(shape));
}

}  // namespace vx::spreadsheet::om
