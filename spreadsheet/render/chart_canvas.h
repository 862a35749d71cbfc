// What the parts of a chart draw on: the cairo context, its text, the size of text and
// lines for the chart's size, and the boxes the parts share out.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "spreadsheet/render/chart_text.h"

namespace vx::spreadsheet::render {

struct Box {
  double x = 0, y = 0, width = 0, height = 0;
  double Right() const { return x + width; }
  double Bottom() const { return y + height; }
  // The box with `left`, `top`, `right` and `bottom` taken off its sides (never below empty).
  Box Inset(double left, double top, double right, double bottom) const {
    Box box{x + left, y + top, width - left - right, height - top - bottom};
    box.width = std::max(0.0, box.width);
    box.height = std::max(0.0, box.height);
    return box;
  }
};

inline constexpr std::uint32_t kTextColor = 0x595959;
inline constexpr std::uint32_t kGridColor = 0xD9D9D9;
inline constexpr std::uint32_t kAxisColor = 0xBFBFBF;

struct Canvas {
  cairo_t* context;
  ChartText text;
  double scale;  // 1 for charts of 480 x 288 pixels and more; smaller charts shrink

  Canvas(cairo_t* cairo, int width, int height)
      : context(cairo),
        text(cairo),
        scale(std::clamp(std::min(width / 480.0, height / 288.0), 0.5, 1.0)) {}

  // A style of `points` points (at 96 dpi) scaled for the chart.
  TextStyle Style(double points, bool bold = false) const {
    return {points * 4 / 3 * scale, bold, kTextColor};
  }
  double Pixels(double pixels) const { return pixels * scale; }

  void SetColor(std::uint32_t rgb) const {
    cairo_set_source_rgb(context, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
  }
  // A one-pixel line along pixel centres, so that it stays sharp.
  void HairLine(double x0, double y0, double x1, double y1, std::uint32_t rgb) const {
    SetColor(rgb);
    cairo_set_line_width(context, 1);
    cairo_move_to(context, std::floor(x0) + 0.5, std::floor(y0) + 0.5);
    cairo_line_to(context, std::floor(x1) + 0.5, std::floor(y1) + 0.5);
    cairo_stroke(context);
  }
};

}  // namespace vx::spreadsheet::render
