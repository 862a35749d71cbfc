/*
 * Renders a model chart to PNG bytes with cairo. RenderChartPng clamps the size and creates an RGB
 * image surface and a context. DrawChart then paints a white background and a grey border, and
 * gives the title, the legend and finally the pie or axes plot each the box that the previous part
 * left. Titles are cut to 1024 UTF-16 units before conversion to UTF-8. The finished surface is
 * streamed through Append into a byte vector.
 */
#include "spreadsheet/render/chart_png.h"

#include <algorithm>
#include <new>

#include "platform/base/utf.h"
#include "spreadsheet/render/cairo_handles.h"
#include "spreadsheet/render/chart_data.h"
#include "spreadsheet/render/chart_parts.h"

namespace vx::spreadsheet::render {
namespace {

constexpr std::size_t kMaxTitleChars = 1024;

// The title shown: the chart's own, else the name of a lone series unless the file deleted
// the automatic title.
std::string TitleOf(const model::Chart& chart) {
  if (!chart.title.empty())
    return Utf16ToUtf8(std::u16string_view(chart.title).substr(0, kMaxTitleChars));
  if (chart.autoTitleDeleted || chart.series.size() != 1) return {};
  return Utf16ToUtf8(std::u16string_view(chart.series.front().name).substr(0, kMaxTitleChars));
}

std::string AxisTitle(const std::u16string& title) {
  return Utf16ToUtf8(std::u16string_view(title).substr(0, kMaxTitleChars));
}

// cairo's write callback. An allocation failure must not throw through cairo's C code, so it
// becomes CAIRO_STATUS_NO_MEMORY, which fails the write and makes RenderChartPng return empty.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
  try {
    bytes->insert(bytes->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    return CAIRO_STATUS_NO_MEMORY;
  }
  return CAIRO_STATUS_SUCCESS;
}

void DrawChart(cairo_t* context, const model::Chart& chart, int width, int height) {
  cairo_set_source_rgb(context, 1, 1, 1);
  cairo_paint(context);
  Canvas canvas(context, width, height);
  // The half-pixel offset puts the 1-pixel border on pixel centres, so it fills exactly one row
  // and column of pixels.
  cairo_rectangle(context, 0.5, 0.5, width - 1, height - 1);
  canvas.SetColor(kGridColor);
  cairo_set_line_width(context, 1);
  cairo_stroke(context);

  const PlotData plot = PreparePlot(chart);
  Box area{0, 0, static_cast<double>(width), static_cast<double>(height)};
  area = DrawTitle(canvas, TitleOf(chart), area);
  area = DrawLegend(canvas, plot, chart.legend, area);
  if (plot.layout == PlotKind::Pie || plot.layout == PlotKind::Doughnut) {
    DrawPiePlot(canvas, plot, area);
  } else {
    DrawAxesPlot(canvas, plot,
                 {AxisTitle(chart.categoryAxisTitle), AxisTitle(chart.valueAxisTitle)}, area);
  }
}

}  // namespace

std::vector<std::uint8_t> RenderChartPng(const model::Chart& chart, int widthPixels,
                                         int heightPixels) {
  const int width = std::clamp(widthPixels, 1, kMaxChartPixels);
  const int height = std::clamp(heightPixels, 1, kMaxChartPixels);
  SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return {};
  {
    // The context lives only in this block, so it is released before the surface is flushed and
    // encoded.
    ContextHandle context(cairo_create(surface.get()));
    if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) return {};
    DrawChart(context.get(), chart, width, height);
  }
  cairo_surface_flush(surface.get());
  std::vector<std::uint8_t> png;
  if (cairo_surface_write_to_png_stream(surface.get(), Append, &png) != CAIRO_STATUS_SUCCESS) {
    return {};
  }
  return png;
}

}  // namespace vx::spreadsheet::render
