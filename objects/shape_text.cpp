/*
 * Fills a shape's object record with its text. ReadShapeText reads the whole plain text and the
 * font of its first character, and for shapes other than form controls it also reads alignment and
 * orientation, with defaults on COM errors. When the stored text is long and has several line
 * feeds, ReadParagraphs reads each paragraph through TextFrame2. MakeMText then replaces the text
 * with MText codes after the marker. A failure in that step keeps the plain text.
 */
#include "objects/shape_text.h"

#include <vector>

#include "link/cell_record.h"
#include "platform/base/format.h"
#include "platform/com/com_error.h"

namespace vx {
namespace {

constexpr std::int32_t kDefaultHAlign = -4131;   // xlLeft
constexpr std::int32_t kDefaultVAlign = -4160;   // xlTop
constexpr std::int32_t kDefaultOrientation = 1;  // horizontal

// Besides ASCII white space, the no-break space and the ideographic space are trimmed.
bool IsWhiteSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' ||
         c == u'\u00A0' || c == u'\u3000';
}

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

// Only COM errors fall back; any other exception reaches the caller or the MText catch.
template <typename Read>
std::int32_t ReadOr(std::int32_t fallback, Read read) {
  try {
    return read();
  } catch (const com::ComError&) {
    return fallback;
  }
}

std::vector<MTextParagraph> ReadParagraphs(excel::Shape& shape) {
  std::vector<MTextParagraph> paragraphs;
  auto frame = shape.TextFrame2();
  if (!frame) return paragraphs;
  auto range = frame->TextRange();
  if (!range) return paragraphs;
  // This range serves only for the paragraph count. Each paragraph is then fetched by its 1-based
  // index with length 1.
  auto all = range->Paragraphs(-1, -1);
  if (!all) return paragraphs;
  const std::int32_t count = all->Count();
  for (std::int32_t p = 1; p <= count; ++p) {
    auto paragraph = range->Paragraphs(p, 1);
    MTextParagraph read;
    read.text = paragraph->Text();
    auto font = paragraph->Font();
    read.bold = font->Bold() == excel::msoTrue;
    read.underline = font->UnderlineStyle() != 0;
    auto format = paragraph->ParagraphFormat();
    read.indentLevel = format->IndentLevel();
    auto bullet = format->Bullet();
    read.bulletType = bullet->Type();
    // Symbol bullets keep their font and character, and numbered ones keep their style and number;
    // other types keep only the type.
    if (read.bulletType == 1) {
      read.bulletFontName = bullet->Font()->Name();
      read.bulletCharacter = static_cast<char16_t>(bullet->Character());
    } else if (read.bulletType == 2) {
      read.bulletStyle = bullet->Style();
      read.bulletNumber = bullet->Number();
    }
    paragraphs.push_back(std::move(read));
  }
  return paragraphs;
}

}  // namespace

bool NeedsMTextConversion(std::u16string_view text) {
  // For example, "ab\ncd\nefgh" (11 units, two line feeds) is converted. Text of 10 units or
  // fewer, or with a single line feed, is not.
  if (text.size() <= 10) return false;
  const auto first = text.find(u'\n');
  return first != std::u16string_view::npos && text.rfind(u'\n') != first;
}

std::u16string MakeMText(const std::vector<MTextParagraph>& paragraphs,
                         std::u16string_view fontName) {
  std::u16string out(1, kRichTextMarker);
  bool inList = false;
  for (std::size_t index = 0; index < paragraphs.size(); ++index) {
    const MTextParagraph& paragraph = paragraphs[index];
    const std::u16string_view text = Trimmed(paragraph.text);
    // An empty paragraph adds its own \P besides the separator. A blank line between "Hi" and "Yo"
    // in font F gives {\fF|b0|i0|c1|p0;Hi}\P\P{\fF|b0|i0|c1|p0;}\P{\fF|b0|i0|c1|p0;Yo} after the
    // marker.
    if (text.empty()) out += u"\\P";
    std::u16string prefix;
    if (paragraph.bulletType != 0) {
      inList = true;
      // The indent is three times the level, with tab 3 at level 1 and tab z deeper. Other bullet
      // types, and numbered styles other than 2 and 3, get this indent code alone.
      prefix = Format(u"\\pxi-3,l%d,t%s;", 3 * paragraph.indentLevel,
                      paragraph.indentLevel == 1 ? u"3" : u"z");
      if (paragraph.bulletType == 1) {
        prefix += Format(u"{\\f%s|b%d|i%d|c1|p0;%c}\t", paragraph.bulletFontName, 0, 0,
                         paragraph.bulletCharacter);
      } else if (paragraph.bulletType == 2) {
        if (paragraph.bulletStyle == 3) {
          // Style 3 writes the number with a period and style 2 with a parenthesis, for example
          // "4." or "4)".
          prefix += Format(u"{\\f%s|b0|i0|c1|p0;%d.}\t", fontName, paragraph.bulletNumber);
        } else if (paragraph.bulletStyle == 2) {
          prefix += Format(u"{\\f%s|b0|i0|c1|p0;%d)}\t", fontName, paragraph.bulletNumber);
        }
      }
    } else if (inList) {
      // The first paragraph without a bullet after a list resets the indents once.
      prefix = u"\\pi0,l0,tz;";
      inList = false;
    }
    if (index > 0) out += u"\\P";
    // Italic is always written as 0, and every paragraph uses the shape's font name; bold and
    // underline come from the paragraph.
    out += Format(u"%s{\\f%s|b%d|i0|c1|p0;%s%s}", prefix, fontName, paragraph.bold ? 1 : 0,
                  paragraph.underline ? u"\\L" : u"", text);
  }
  return out;
}

void ReadShapeText(excel::Shape& shape, ObjectRecord& record, std::int32_t shapeType) {
  auto frame = shape.TextFrame();
  if (!frame) return;
  const auto missing = com::Variant::Missing();
  // The whole text is read, and the font of its first character stands for all of it.
  if (auto characters = frame->Characters(missing, missing)) {
    const std::u16string text = characters->Text();
    if (!text.empty()) {
      CopyToBuffer(record.text, text);
      auto font =
          frame->Characters(com::Variant(std::int32_t{1}), com::Variant(std::int32_t{1}))->Font();
      record.fontBold = font->Bold().ToBool() ? 1 : 0;
      record.fontItalic = font->Italic().ToBool() ? 1 : 0;
      record.fontUnderline = font->Underline().ToInt32();
      record.fontSize = font->Size().ToDouble();
      record.fontColor = font->Color().ToInt32();
      CopyToBuffer(record.fontName, font->Name().ToString());
      // Form controls skip alignment and orientation, so a check box or option button keeps the
      // value ReadFormControl put in valueOrOrientation.
      if (shapeType != excel::msoFormControl) {
        // Each read falls back to left, top or horizontal when the frame raises a COM error.
        record.textHAlign = ReadOr(kDefaultHAlign, [&] { return frame->HorizontalAlignment(); });
        record.textVAlign = ReadOr(kDefaultVAlign, [&] { return frame->VerticalAlignment(); });
        record.valueOrOrientation =
            ReadOr(kDefaultOrientation, [&] { return frame->Orientation(); });
      }
    }
  }

  // The test runs on the text as stored in the record's buffer, so empty or short text stops here.
  if (!NeedsMTextConversion(BufferText(record.text))) return;
  try {
    const auto paragraphs = ReadParagraphs(shape);
    // When no paragraphs are read, the plain text stays.
    if (paragraphs.empty()) return;
    CopyToBuffer(record.text, MakeMText(paragraphs, BufferText(record.fontName)));
  } catch (...) {
    // The plain text stays.
  }
}

}  // namespace vx
