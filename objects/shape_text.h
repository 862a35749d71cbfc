// The text of a shape into its object record: the plain text with its first character's
// font and the text alignment, and, for text of several paragraphs, the same text rewritten
// in MText codes (paragraphs, bullets, numbering, indents, bold, underline) after a U+0002
// marker.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "link/object_record.h"
#include "platform/excel/shapes.h"

namespace vx {

// The unit that opens MText-coded rich text in `text`.
inline constexpr char16_t kRichTextMarker = u'\u0002';

// Errors of the plain-text steps propagate; errors of the MText step leave the plain text.
void ReadShapeText(excel::Shape& shape, ObjectRecord& record, std::int32_t shapeType);

// True when a record's text is converted: more than 10 units and at least two line feeds.
bool NeedsMTextConversion(std::u16string_view text);

// One paragraph as the conversion reads it.
struct MTextParagraph {
  std::u16string text;  // untrimmed
  bool bold = false;
  bool underline = false;
  std::int32_t indentLevel = 1;
  std::int32_t bulletType = 0;  // 0 none, 1 symbol, 2 numbered, other: indent code alone
  std::u16string bulletFontName;
  char16_t bulletCharacter = 0;
  std::int32_t bulletStyle = 0;
  std::int32_t bulletNumber = 0;
};

// The MText of the paragraphs in the shape's font, starting with the marker.
std::u16string MakeMText(const std::vector<MTextParagraph>& paragraphs,
                         std::u16string_view fontName);

}  // namespace vx
