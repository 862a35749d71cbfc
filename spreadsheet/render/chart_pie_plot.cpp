// Pie and doughnut charts: one slice per point of the first series, clockwise from the top.
#include <algorithm>
#include <cmath>

#include "spreadsheet/render/chart_parts.h"

namespace vx::spreadsheet::render {

void DrawPiePlot(Canvas& canvas, const PlotData& plot, Box area) {
  area = area.Inset(canvas.Pixels(8), canvas.Pixels(8), canvas.Pixels(8), canvas.Pixels(8));
  const double radius = std::min(area.width, area.height) / 2;
  if (plot.series.empty() || radius < 1) return;
  const PlotSeries& series = plot.series.front();
  double total = 0;
  for (double value : series.top) {
    if (value == value) total += value;
  }
  if (!(total > 0) || !std::isfinite(total)) return;

  const double cx = area.x + area.width / 2, cy = area.y + area.height / 2;
  const bool ring = plot.layout == PlotKind::Doughnut;
  double angle = -M_PI / 2;
  for (std::size_t i = 0; i < series.top.size(); ++i) {
    const double value = series.top[i];
    if (!(value > 0)) continue;
    const double sweep = value / total * 2 * M_PI;
    // Slices thinner than a tenth of a pixel at the rim add nothing but time.
    if (sweep * radius >= 0.1) {
      cairo_move_to(canvas.context, cx, cy);
      cairo_arc(canvas.context, cx, cy, radius, angle, angle + sweep);
      cairo_close_path(canvas.context);
      canvas.SetColor(PaletteColor(i));
      cairo_fill_preserve(canvas.context);
      cairo_set_source_rgb(canvas.context, 1, 1, 1);
      cairo_set_line_width(canvas.context, std::min(canvas.Pixels(1.5), sweep * radius / 4));
      cairo_stroke(canvas.context);
    }
    angle += sweep;
  }
  if (ring) {
    cairo_arc(canvas.context, cx, cy, radius / 2, 0, 2 * M_PI);
    cairo_set_source_rgb(canvas.context, 1, 1, 1);
    cairo_fill(canvas.context);
  }
}

}  // namespace vx::spreadsheet::render
