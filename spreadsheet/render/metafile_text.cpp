/*
 * Lays out a shape's text for a metafile and converts it to Windows-1252. LayOutShapeText swaps
 * the box for vertical orientations and sums every paragraph's line heights to place the block by
 * its anchor. It then walks the lines again, turning each line's offset from the box centre by the
 * shape's angle. Windows1252 gives each line one byte per character through ToWindows1252.
 */
#include "spreadsheet/render/metafile_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vx::spreadsheet::render {
namespace {

constexpr double kInsetX = 7.2;  // points: the text box's default insets
constexpr double kInsetY = 3.6;
constexpr double kLineSpacing = 1.2;  // a line's height as a multiple of its font size

// Windows-1252 bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Control characters become spaces, and ASCII and 0xA0 to 0xFF keep their value. Anything else is
// searched by value in kHighControls, where index i stands for byte 0x80 + i. The zero entries
// never match, because 0 has already become a space.
char ToWindows1252(char16_t c) {
  if (c < 0x20 || c == 0x7F) return ' ';
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// Justified and distributed paragraphs are set left, since lines are never wrapped or stretched.
TextAlign AlignOf(model::ParagraphAlignment alignment) {
  switch (alignment) {
    case model::ParagraphAlignment::Center:
      return TextAlign::Center;
    case model::ParagraphAlignment::Right:
      return TextAlign::Right;
    case model::ParagraphAlignment::Left:
    case model::ParagraphAlignment::Justify:
    case model::ParagraphAlignment::Distributed:
      break;
  }
  return TextAlign::Left;
}

// A non-finite size gives 0; other sizes are clamped to 0..4000. An 11-point font gives 13.2-point
// lines.
double LineHeight(const model::ShapeFont& font) {
  return std::isfinite(font.size) ? std::clamp(font.size, 0.0, 4000.0) * kLineSpacing : 0;
}

}  // namespace

std::string Windows1252(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A surrogate pair is one character the code page lacks.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      ++i;
    }
    bytes.push_back(ToWindows1252(c));
  }
  return bytes;
}

std::vector<PlacedTextLine> LayOutShapeText(const model::ShapeText& text, OutlinePoint centre,
                                            double angle, double width, double height) {
  // Vertical text runs down the box: turned a quarter, across the box's height.
  if (text.orientation == model::TextOrientation::Vertical ||
      text.orientation == model::TextOrientation::EastAsian) {
    angle += 90;
    std::swap(width, height);
  } else if (text.orientation == model::TextOrientation::Vertical270) {
    angle += 270;
    std::swap(width, height);
  }
  // Each paragraph has one line more than it has line breaks (U+000B).
  double total = 0;
  for (const model::ShapeParagraph& paragraph : text.paragraphs) {
    const std::u16string paragraphText = paragraph.Text();
    const auto breaks = std::count(paragraphText.begin(), paragraphText.end(), u'\v');
    total += static_cast<double>(breaks + 1) * LineHeight(paragraph.FirstFont());
  }
  double y = -height / 2 + kInsetY;
  // Middle centres the block on the box centre without insets. Bottom and every other anchor keep
  // kInsetY from their edge.
  if (text.anchor == model::TextAnchor::Middle) y = -total / 2;
  if (text.anchor == model::TextAnchor::Bottom) y = height / 2 - kInsetY - total;

  const double radians = angle * std::numbers::pi / 180;
  const double ux = std::cos(radians), uy = std::sin(radians);
  std::vector<PlacedTextLine> placed;
  for (const model::ShapeParagraph& paragraph : text.paragraphs) {
    const std::u16string paragraphText = paragraph.Text();
    const model::ShapeFont& font = paragraph.FirstFont();
    const TextAlign align = AlignOf(paragraph.alignment);
    const double x = align == TextAlign::Left     ? -width / 2 + kInsetX
                     : align == TextAlign::Center ? 0
                                                  : width / 2 - kInsetX;
    std::size_t start = 0;
    // The do-while gives even an empty paragraph one line of height. find returns npos after the
    // last break, and that ends the loop.
    do {
      const std::size_t end = paragraphText.find(u'\v', start);
      const std::u16string_view line =
          std::u16string_view(paragraphText)
              .substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
      if (!line.empty()) {
        // Along the text by x, across it (down the lines) by y.
        placed.push_back({{centre.x + x * ux - y * uy, centre.y + x * uy + y * ux},
                          align,
                          angle,
                          &font,
                          Windows1252(line)});
      }
      y += LineHeight(font);
      start = end == std::u16string::npos ? std::u16string::npos : end + 1;
    } while (start != std::u16string::npos);
  }
  return placed;
}

}  // namespace vx::spreadsheet::render
