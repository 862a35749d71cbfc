/*
 * Measures, shortens and draws single lines of chart text on one cairo context. Select sets the
 * face, weight and size before every measurement or draw, because that is shared context state.
 * Fit is built on Width and WithoutLast, and Draw aligns by the font's ascent and descent.
 */
#include "spreadsheet/render/chart_text.h"

namespace vx::spreadsheet::render {
namespace {

constexpr const char* kFace = "Carlito";
constexpr std::string_view kEllipsis = "\u2026";

// The length of the UTF-8 text without its last code point.
std::size_t WithoutLast(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    --end;
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) break;
  }
  return end;
}

}  // namespace

void ChartText::Select(const TextStyle& style) {
  cairo_select_font_face(context_, kFace, CAIRO_FONT_SLANT_NORMAL,
                         style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(context_, style.size);
}

double ChartText::Width(std::string_view text, const TextStyle& style) {
  Select(style);
  // cairo takes a NUL-terminated string, hence the copy. The advance is returned, not the ink
  // width, so trailing spaces count.
  const std::string line(text);
  cairo_text_extents_t extents;
  cairo_text_extents(context_, line.c_str(), &extents);
  return extents.x_advance;
}

double ChartText::LineHeight(const TextStyle& style) {
  Select(style);
  cairo_font_extents_t extents;
  cairo_font_extents(context_, &extents);
  return extents.ascent + extents.descent;
}

std::string ChartText::Fit(std::string_view text, const TextStyle& style, double maxWidth) {
  if (!(maxWidth > 0)) return {};
  if (Width(text, style) <= maxWidth) return std::string(text);
  // Halve the text while far too wide, then drop one character at a time.
  std::string_view kept = text;
  // Halving first keeps a very long label to a logarithmic number of measurements, and each cut
  // still ends on a code point.
  while (kept.size() > 8 && Width(kept.substr(0, kept.size() / 2), style) > maxWidth) {
    kept = kept.substr(0, WithoutLast(kept.substr(0, kept.size() / 2 + 1)));
  }
  while (!kept.empty()) {
    kept = kept.substr(0, WithoutLast(kept));
    std::string candidate = std::string(kept) + std::string(kEllipsis);
    if (Width(candidate, style) <= maxWidth) return candidate;
  }
  return {};
}

void ChartText::Draw(std::string_view text, const TextStyle& style, double x, double y,
                     Align across, Align down, bool turned) {
  if (text.empty()) return;
  Select(style);
  const std::string line(text);
  cairo_text_extents_t text_extents;
  cairo_text_extents(context_, line.c_str(), &text_extents);
  cairo_font_extents_t font;
  cairo_font_extents(context_, &font);
  const double width = text_extents.x_advance;
  const double height = font.ascent + font.descent;
  double dx = across == Align::Start ? 0 : across == Align::Centre ? -width / 2 : -width;
  // cairo places text by its baseline, so the ascent is added to put the top of the line at y when
  // down is Start.
  double dy = (down == Align::Start    ? 0
               : down == Align::Centre ? -height / 2
                                       : -height) +
              font.ascent;
  // save and restore undo the translation, rotation and colour, so later drawing is unaffected.
  cairo_save(context_);
  cairo_translate(context_, x, y);
  if (turned) cairo_rotate(context_, -1.5707963267948966);
  cairo_move_to(context_, dx, dy);
  cairo_set_source_rgb(context_, ((style.color >> 16) & 0xFF) / 255.0,
                       ((style.color >> 8) & 0xFF) / 255.0, (style.color & 0xFF) / 255.0);
  cairo_show_text(context_, line.c_str());
  cairo_restore(context_);
}

}  // namespace vx::spreadsheet::render
