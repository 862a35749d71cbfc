// TextFrame2: the Office text model of a shape. A TextRange2 is a stretch of whole
// paragraphs; its Font2, ParagraphFormat2 and BulletFormat2 report a value shared by every
// paragraph in it, or mixed (-2). Paragraphs end with a carriage return in Text, as the
// Office text model writes them; line breaks inside one are U+000B.
#include <algorithm>
#include <vector>

#include "platform/com/com_error.h"
#include "spreadsheet/om/om_object.h"
#include "spreadsheet/om/shape_objects.h"

namespace vx::spreadsheet::om {
namespace {

const com::InterfaceDescription kTextFrame2{u"TextFrame2", excel::TextFrame2::iid};
const com::InterfaceDescription kTextRange2{u"TextRange2", excel::TextRange2::iid};
const com::InterfaceDescription kFont2{u"Font2", excel::Font2::iid};
const com::InterfaceDescription kParagraphFormat2{u"ParagraphFormat2",
                                                  excel::ParagraphFormat2::iid};
const com::InterfaceDescription kBulletFormat2{u"BulletFormat2", excel::BulletFormat2::iid};

// Returned by the tri-state and numeric properties when the paragraphs or fonts of a range
// disagree.
constexpr std::int32_t kMixed = excel::msoTriStateMixed;
// MsoTextUnderlineType.
constexpr std::int32_t kNoUnderline = 0;
constexpr std::int32_t kUnderlineSingle = 2;
constexpr std::int32_t kUnderlineDouble = 3;
// MsoBulletType.
constexpr std::int32_t kBulletNone = 0;
constexpr std::int32_t kBulletUnnumbered = 1;
constexpr std::int32_t kBulletNumbered = 2;
constexpr std::int32_t kBulletPicture = 3;

using ParagraphList = std::vector<model::ShapeParagraph>;

// A shape without a text body reads as a static empty list. Callers can size and iterate it
// without a check, and the returned reference stays valid.
const ParagraphList& ParagraphsOf(const model::DrawingObject& object) {
  static const ParagraphList none;
  return object.text ? object.text->paragraphs : none;
}

// The value every item gives, or `mixed` when two differ (`mixed` too for no items).
template <typename Items, typename Value, typename Property>
Value Shared(const Items& items, Value mixed, Property property) {
  // No items give mixed. Callers that need a real value must supply a fallback item first, as the
  // Font methods do.
  if (items.empty()) return mixed;
  Value first = property(items.front());
  // The loop re-tests the first item, which always matches.
  for (const auto& item : items) {
    if (!(property(item) == first)) return mixed;
  }
  return first;
}

// Accounting underlines fold into their plain single or double kind.
std::int32_t UnderlineStyleNumber(model::Underline underline) {
  using U = model::Underline;
  switch (underline) {
    case U::None:
      return kNoUnderline;
    case U::Double:
    case U::DoubleAccounting:
      return kUnderlineDouble;
    case U::Single:
    case U::SingleAccounting:
      return kUnderlineSingle;
  }
  return kNoUnderline;
}

std::int32_t BulletTypeNumber(model::BulletKind kind) {
  using B = model::BulletKind;
  switch (kind) {
    case B::None:
      return kBulletNone;
    case B::Character:
      return kBulletUnnumbered;
    case B::Number:
      return kBulletNumbered;
    case B::Picture:
      return kBulletPicture;
  }
  return kBulletNone;
}

// Two bullets continue one list only if both are numbered with the same scheme and start; any
// other bullet kind never matches.
bool SameNumbering(const model::Bullet& a, const model::Bullet& b) {
  return a.kind == model::BulletKind::Number && b.kind == model::BulletKind::Number &&
         a.scheme == b.scheme && a.startAt == b.startAt;
}

// The number a numbered paragraph shows: its list's start plus the numbered paragraphs of
// the same level and scheme before it, counted back to a paragraph that ends the list
// (a shallower one, or one of the same level without that numbering). Deeper paragraphs
// between them do not end it.
std::int32_t ParagraphNumber(const ParagraphList& paragraphs, std::size_t index) {
  const model::ShapeParagraph& paragraph = paragraphs[index];
  if (paragraph.bullet.kind != model::BulletKind::Number) return 0;
  std::uint32_t before = 0;
  // Walks backwards from the paragraph before index. With levels 0, 1, 0, all numbered alike from
  // 1, index 2 gets 2: the level-1 paragraph is skipped and the first one is counted.
  for (std::size_t i = index; i-- > 0;) {
    const model::ShapeParagraph& earlier = paragraphs[i];
    if (earlier.level > paragraph.level) continue;
    // A shallower paragraph, or a differently numbered one of the same level, stops the count.
    if (earlier.level < paragraph.level || !SameNumbering(earlier.bullet, paragraph.bullet)) break;
    ++before;
  }
  return static_cast<std::int32_t>(paragraph.bullet.startAt + before);
}

// Reports what a set of fonts share. The fonts are copied in, so the set is fixed when the object
// is made.
class Font2Object : public OmObject<excel::Font2, kFont2> {
 public:
  Font2Object(HostPtr host, ShapeRef shape, std::vector<model::ShapeFont> fonts)
      : OmObject(std::move(host)), shape_(std::move(shape)), fonts_(std::move(fonts)) {}
  std::u16string FaultKey() const override { return shape_.key(); }

  std::int32_t Bold() override {
    Check(u"Bold");
    return Shared(fonts_, kMixed, [](const model::ShapeFont& f) {
      return f.bold ? excel::msoTrue : excel::msoFalse;
    });
  }
  std::int32_t UnderlineStyle() override {
    Check(u"UnderlineStyle");
    return Shared(fonts_, kMixed,
                  [](const model::ShapeFont& f) { return UnderlineStyleNumber(f.underline); });
  }
  std::u16string Name() override {
    Check(u"Name");
    // Mixed names, or no fonts, give an empty string.
    return Shared(fonts_, std::u16string(), [](const model::ShapeFont& f) { return f.name; });
  }

 private:
  ShapeRef shape_;
  std::vector<model::ShapeFont> fonts_;
};

// The paragraphs [first, first + count) of the shape's text.
struct ParagraphSpan {
  std::size_t first = 0;
  std::size_t count = 0;
};

// The bullet of a paragraph span. Type compares every paragraph, while Character, Style and Number
// read only the first and give 0 for an empty span.
class BulletFormat2Object : public OmObject<excel::BulletFormat2, kBulletFormat2> {
 public:
  BulletFormat2Object(HostPtr host, ShapeRef shape, ParagraphSpan span)
      : OmObject(std::move(host)), shape_(std::move(shape)), span_(span) {}
  std::u16string FaultKey() const override { return shape_.key(); }

  std::int32_t Type() override {
    Check(u"Type");
    return Shared(Indices(), kMixed,
                  [&](std::size_t i) { return BulletTypeNumber(At(i).bullet.kind); });
  }
  std::int32_t Character() override {
    Check(u"Character");
    return First() ? First()->bullet.character : 0;
  }
  // The bullet's own font, or the paragraph's where it has none.
  ComPtr<excel::Font2> Font() override {
    Check(u"Font");
    std::vector<model::ShapeFont> fonts;
    for (const std::size_t i : Indices()) {
      // Starts from the paragraph's first font and replaces only its name, so size, bold and
      // underline still come from the paragraph text.
      model::ShapeFont font = At(i).FirstFont();
      if (!At(i).bullet.font.empty()) font.name = At(i).bullet.font;
      fonts.push_back(std::move(font));
    }
    // An empty span still yields one default font, because Shared answers mixed for no items.
    if (fonts.empty()) fonts.emplace_back();
    return com::MakeComObject<Font2Object>(hostPointer(), shape_, std::move(fonts));
  }
  std::int32_t Style() override {
    Check(u"Style");
    return First() ? First()->bullet.style : 0;
  }
  std::int32_t Number() override {
    Check(u"Number");
    // Numbers the span's first paragraph, which is 0 when it is not numbered.
    return span_.count > 0 ? ParagraphNumber(ParagraphsOf(*shape_), span_.first) : 0;
  }

 private:
  // Absolute paragraph indices first to first + count - 1, which At looks up in the current
  // paragraph list.
  std::vector<std::size_t> Indices() const {
    std::vector<std::size_t> indices(span_.count);
    for (std::size_t i = 0; i < span_.count; ++i)
      indices[i] = span_.first + i;
    return indices;
  }
  const model::ShapeParagraph& At(std::size_t index) const { return ParagraphsOf(*shape_)[index]; }
  const model::ShapeParagraph* First() const {
    return span_.count > 0 ? &At(span_.first) : nullptr;
  }

  ShapeRef shape_;
  ParagraphSpan span_;
};

class ParagraphFormat2Object : public OmObject<excel::ParagraphFormat2, kParagraphFormat2> {
 public:
  ParagraphFormat2Object(HostPtr host, ShapeRef shape, ParagraphSpan span)
      : OmObject(std::move(host)), shape_(std::move(shape)), span_(span) {}
  std::u16string FaultKey() const override { return shape_.key(); }

  // 1 to 9: the file's level plus one.
  std::int32_t IndentLevel() override {
    Check(u"IndentLevel");
    const ParagraphList& paragraphs = ParagraphsOf(*shape_);
    // An empty span reports level 1 rather than mixed.
    if (span_.count == 0) return 1;
    const std::uint32_t level = paragraphs[span_.first].level;
    // A paragraph at any other level makes the result mixed. Levels 0 and 0 give 1; levels 0 and 1
    // give mixed.
    for (std::size_t i = span_.first; i < span_.first + span_.count; ++i) {
      if (paragraphs[i].level != level) return kMixed;
    }
    return static_cast<std::int32_t>(level) + 1;
  }
  ComPtr<excel::BulletFormat2> Bullet() override {
    Check(u"Bullet");
    // Shares this span, so the bullet covers exactly the same paragraphs.
    return com::MakeComObject<BulletFormat2Object>(hostPointer(), shape_, span_);
  }

 private:
  ShapeRef shape_;
  ParagraphSpan span_;
};

// A span of whole paragraphs. The whole text from TextFrame2 and the slices from Paragraphs differ
// only in what Count reports.
class TextRange2Object : public OmObject<excel::TextRange2, kTextRange2> {
 public:
  // `paragraphUnits`: the range came from Paragraphs and counts them; the whole text counts 1.
  TextRange2Object(HostPtr host, ShapeRef shape, ParagraphSpan span, bool paragraphUnits)
      : OmObject(std::move(host)),
        shape_(std::move(shape)),
        span_(span),
        paragraphUnits_(paragraphUnits) {}
  std::u16string FaultKey() const override { return shape_.key(); }

  std::int32_t Count() override {
    Check(u"Count");
    // The whole-text range counts as one item, however many paragraphs it holds.
    if (!paragraphUnits_) return 1;
    return static_cast<std::int32_t>(span_.count);
  }
  std::u16string Text() override {
    Check(u"Text");
    const ParagraphList& paragraphs = ParagraphsOf(*shape_);
    std::u16string text;
    for (std::size_t i = span_.first; i < span_.first + span_.count; ++i) {
      text += paragraphs[i].Text();
      // Every paragraph but the shape's last ends with a carriage return, so a range stopping
      // before the last paragraph ends with one too.
      if (i + 1 < paragraphs.size()) text.push_back(u'\r');
    }
    return text;
  }
  // A start of -1 means all of them; an omitted length (-1) one paragraph.
  ComPtr<excel::TextRange2> Paragraphs(std::int32_t start, std::int32_t length) override {
    Check(u"Paragraphs");
    // Default for a start past the span: an empty span just after it, not an error.
    ParagraphSpan part{span_.first + span_.count, 0};
    if (start == -1) {
      part = span_;
    } else if (start >= 1 && static_cast<std::size_t>(start) <= span_.count) {
      // With span {2, 3} and Paragraphs(2, 5), available is 2 and wanted is 5, giving paragraphs
      // {3, 2}.
      const std::size_t available = span_.count - static_cast<std::size_t>(start - 1);
      const std::size_t wanted = length < 0 ? 1 : static_cast<std::size_t>(length);
      part = {span_.first + static_cast<std::size_t>(start - 1), std::min(wanted, available)};
    } else if (start < 1) {
      // Start 0, or any negative start other than -1, throws kNoSuchProperty.
      com::ThrowComError(kNoSuchProperty);
    }
    // The result always counts in paragraph units, even when taken from the whole text.
    return com::MakeComObject<TextRange2Object>(hostPointer(), shape_, part, true);
  }
  ComPtr<excel::Font2> Font() override {
    Check(u"Font");
    const model::ShapeParagraph* last = nullptr;
    std::vector<model::ShapeFont> fonts;
    // Collects one font per non-empty run. A paragraph without runs adds its end font, so empty
    // lines still count toward the shared value.
    for (std::size_t i = span_.first; i < span_.first + span_.count; ++i) {
      last = &ParagraphsOf(*shape_)[i];
      if (last->runs.empty()) fonts.push_back(last->endFont);
      for (const model::ShapeTextRun& run : last->runs) {
        if (!run.text.empty()) fonts.push_back(run.font);
      }
    }
    // Used when the span is empty or holds only empty runs. It takes the last paragraph's first
    // font, or a default font when there are no paragraphs.
    if (fonts.empty()) fonts.push_back(last ? last->FirstFont() : model::ShapeFont{});
    return com::MakeComObject<Font2Object>(hostPointer(), shape_, std::move(fonts));
  }
  ComPtr<excel::ParagraphFormat2> ParagraphFormat() override {
    Check(u"ParagraphFormat");
    return com::MakeComObject<ParagraphFormat2Object>(hostPointer(), shape_, span_);
  }

 private:
  ShapeRef shape_;
  ParagraphSpan span_;
  bool paragraphUnits_;
};

class TextFrame2Object : public OmObject<excel::TextFrame2, kTextFrame2> {
 public:
  TextFrame2Object(HostPtr host, ShapeRef shape)
      : OmObject(std::move(host)), shape_(std::move(shape)) {}
  std::u16string FaultKey() const override { return shape_.key(); }

  // TextRange always covers every paragraph of the shape's current text.
  ComPtr<excel::TextRange2> TextRange() override {
    Check(u"TextRange");
    const ParagraphSpan all{0, ParagraphsOf(*shape_).size()};
    return com::MakeComObject<TextRange2Object>(hostPointer(), shape_, all, false);
  }

 private:
  ShapeRef shape_;
};

}  // namespace

com::ComPtr<excel::TextFrame2> MakeTextFrame2(HostPtr host, ShapeRef shape) {
  return com::MakeComObject<TextFrame2Object>(std::move(host), std::move(shape));
}

}  // namespace vx::spreadsheet::om
