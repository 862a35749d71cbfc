// Text on a chart with cairo's text calls, in Carlito (metric-compatible with the Office
// default Calibri) or whatever fontconfig offers in its place.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vx::spreadsheet::render {

struct TextStyle {
  double size = 13;  // pixels
  bool bold = false;
  std::uint32_t color = 0x595959;
};

enum class Align : std::uint8_t { Start, Centre, End };

class ChartText {
 public:
  explicit ChartText(cairo_t* context) : context_(context) {}

  double Width(std::string_view text, const TextStyle& style);
  // The height of a line of the style's font.
  double LineHeight(const TextStyle& style);
  // `text` cut (with an ellipsis) to at most `maxWidth`; empty when not even that fits.
  std::string Fit(std::string_view text, const TextStyle& style, double maxWidth);
  // Draws one line aligned on (x, y): horizontally by `across`, vertically by `down`
  // (Start: the top of the line at y). `turned` draws it read upwards, turned 90 degrees
  // counter-clockwise, the alignments then apply to the turned line.
  void Draw(std::string_view text, const TextStyle& style, double x, double y, Align across,
            Align down, bool turned = false);

 private:
  void Select(const TextStyle& style);
  cairo_t* context_;
};

}  // namespace vx::spreadsheet::render
