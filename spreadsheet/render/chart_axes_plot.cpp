// Charts with axes: columns, bars, lines, areas and scatter points.
#include <algorithm>
#include <cmath>
#include <vector>

#include "spreadsheet/render/chart_parts.h"
#include "spreadsheet/render/chart_scale.h"

namespace vx::spreadsheet::render {
namespace {

// Category labels measured to choose how many to skip; the rest are cut to fit.
constexpr std::size_t kLabelSample = 200;
// The gap between clusters of columns, in column widths.
constexpr double kGapWidth = 1.5;

// NaN is the only value not equal to itself. Empty points are stored as NaN, so this is the test
// for "has a value".
bool Present(double value) {
  return value == value;
}

// Everything needed to turn data values and category positions into pixels. DrawAxesPlot fills it
// in, and every drawing step then reads it.
struct Layout {
  Box plot;
  AxisScale value;
  AxisScale x;  // scatter
  bool horizontal = false;
  bool scatter = false;
  std::size_t points = 0;

  // The length of the category axis divided by the number of categories. The max with 1 avoids
  // dividing by zero. Example: a plot 400 wide with 10 categories gives 40 pixels per slot.
  double Slot() const {
    return (horizontal ? plot.height : plot.width) /
           static_cast<double>(std::max<std::size_t>(points, 1));
  }
  // Along the value axis, clamped to the plot.
  double ValuePixel(double v) const {
    const double f = std::clamp(value.Fraction(v), 0.0, 1.0);
    // A vertical value axis grows upwards from the bottom. Example: plot.y 10, height 200 and
    // fraction 0.25 give 210 - 50 = 160.
    return horizontal ? plot.x + f * plot.width : plot.Bottom() - f * plot.height;
  }
  double XPixel(double v) const {
    return plot.x + std::clamp(x.Fraction(v), 0.0, 1.0) * plot.width;
  }
  // The centre of the category's slot along the category axis (bars: from the bottom).
  double CategoryCentre(std::size_t i) const {
    const double offset = (static_cast<double>(i) + 0.5) * Slot();
    // Example: with 40-pixel slots, category 2 is centred 100 pixels along the axis. Bars count
    // upwards from the bottom, so their first category sits lowest.
    return horizontal ? plot.Bottom() - offset : plot.x + offset;
  }
};

// Makes one label per tick, both ends included, so a scale of 5 intervals gives 6 texts.
std::vector<std::string> TickTexts(const AxisScale& scale, bool percent) {
  std::vector<std::string> texts;
  for (int i = 0; i <= scale.intervals; ++i)
    texts.push_back(TickText(scale.At(i), scale, percent));
  return texts;
}

double WidestOf(Canvas& canvas, const std::vector<std::string>& texts, const TextStyle& style,
                std::size_t count) {
  // Only the first count texts are measured. This lets long category lists be sampled instead of
  // measured in full.
  double widest = 0;
  for (std::size_t i = 0; i < texts.size() && i < count; ++i) {
    widest = std::max(widest, canvas.text.Width(texts[i], style));
  }
  return widest;
}

// A rectangle between two corners snapped to whole pixels, at least one pixel thick.
void AddBlock(cairo_t* context, double x0, double y0, double x1, double y1) {
  // The corners may come in either order. Rounding each edge keeps fills sharp.
  double left = std::round(std::min(x0, x1)), right = std::round(std::max(x0, x1));
  double top = std::round(std::min(y0, y1)), bottom = std::round(std::max(y0, y1));
  // Example: edges at 10.2 and 10.4 both round to 10, so the right edge is widened to 11 and the
  // block still shows.
  if (right - left < 1) right = left + 1;
  if (bottom - top < 1) bottom = top + 1;
  cairo_rectangle(context, left, top, right - left, bottom - top);
}

void DrawBlocks(Canvas& canvas, const PlotData& plot, const Layout& layout) {
  // Counts the column and bar series, which sit side by side in each slot. Stacked series all
  // share one place, so the count drops to 1.
  std::size_t clusterSize = 0;
  for (const PlotSeries& series : plot.series) {
    if (series.kind == PlotKind::Column || series.kind == PlotKind::Bar) ++clusterSize;
  }
  if (clusterSize == 0) return;
  if (plot.stacked) clusterSize = 1;
  const double slot = layout.Slot();
  // Each slot holds the cluster plus a gap of kGapWidth blocks. Example: slot 40 with 3 series
  // gives blocks of 40 / 4.5 = 8.89. The first offset is 6.67, so the 26.67-wide cluster is
  // centred, with 6.67 left over on each side.
  const double block = slot / (static_cast<double>(clusterSize) + kGapWidth);
  std::size_t place = 0;
  for (const PlotSeries& series : plot.series) {
    if (series.kind != PlotKind::Column && series.kind != PlotKind::Bar) continue;
    const double offset = block * kGapWidth / 2 + (plot.stacked ? 0 : place++) * block;
    for (std::size_t i = 0; i < series.top.size(); ++i) {
      // Empty points are skipped, and so are points of zero height, where top equals base.
      if (!Present(series.top[i]) || series.top[i] == series.base[i]) continue;
      const double from = layout.ValuePixel(series.base[i]);
      const double to = layout.ValuePixel(series.top[i]);
      const double start = i * slot + offset;
      if (layout.horizontal) {
        // Bars are laid out upwards from the bottom of the plot, matching CategoryCentre.
        const double bottom = layout.plot.Bottom() - start;
        AddBlock(canvas.context, from, bottom, to, bottom - block);
      } else {
        const double left = layout.plot.x + start;
        AddBlock(canvas.context, left, from, left + block, to);
      }
    }
    // Every block of the series was added to one path, so a single fill paints them all in the
    // series colour and clears the path for the next series.
    canvas.SetColor(series.color);
    cairo_fill(canvas.context);
  }
}

void DrawAreas(Canvas& canvas, const PlotData& plot, const Layout& layout) {
  for (const PlotSeries& series : plot.series) {
    if (series.kind != PlotKind::Area) continue;
    const std::size_t count = series.top.size();
    std::size_t i = 0;
    // Walks runs of consecutive present points. Each run becomes its own closed shape, so an empty
    // point splits the band.
    while (i < count) {
      if (!Present(series.top[i])) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < count && Present(series.top[end]))
        ++end;
      // A single point would enclose no area, so it is drawn as a block half a slot wide.
      if (end - i == 1) {
        // A lone point: a narrow band so that it shows.
        const double centre = layout.CategoryCentre(i), half = layout.Slot() / 4;
        AddBlock(canvas.context, centre - half, layout.ValuePixel(series.base[i]), centre + half,
                 layout.ValuePixel(series.top[i]));
      } else {
        // Traces along the tops from left to right, then back along the bases, so the shape covers
        // the band between the two.
        cairo_move_to(canvas.context, layout.CategoryCentre(i), layout.ValuePixel(series.top[i]));
        for (std::size_t k = i + 1; k < end; ++k) {
          cairo_line_to(canvas.context, layout.CategoryCentre(k), layout.ValuePixel(series.top[k]));
        }
        // Counts k down from end - 1 to i without wrapping below zero.
        for (std::size_t k = end; k-- > i;) {
          cairo_line_to(canvas.context, layout.CategoryCentre(k),
                        layout.ValuePixel(series.base[k]));
        }
        cairo_close_path(canvas.context);
      }
      i = end;
    }
    // All runs of the series are filled together in its colour.
    canvas.SetColor(series.color);
    cairo_fill(canvas.context);
  }
}

void AddDot(cairo_t* context, double x, double y, double radius) {
  // Starting a new sub-path keeps the arc from being joined by a line to the end of the previous
  // path.
  cairo_new_sub_path(context);
  cairo_arc(context, x, y, radius, 0, 2 * M_PI);
}

void DrawLines(Canvas& canvas, const PlotData& plot, const Layout& layout) {
  const double width = canvas.Pixels(2.5);
  for (const PlotSeries& series : plot.series) {
    if (series.kind != PlotKind::Line) continue;
    const std::size_t count = series.top.size();
    canvas.SetColor(series.color);
    for (std::size_t i = 0; i < count; ++i) {
      if (!Present(series.top[i])) continue;
      const double x = layout.CategoryCentre(i), y = layout.ValuePixel(series.top[i]);
      // A segment is drawn only from a present neighbour. An empty point therefore breaks the
      // line, and the next present point starts a new piece with move_to.
      const bool joined = i > 0 && Present(series.top[i - 1]);
      if (joined) {
        cairo_line_to(canvas.context, x, y);
      } else {
        cairo_move_to(canvas.context, x, y);
      }
    }
    cairo_set_line_width(canvas.context, width);
    cairo_set_line_join(canvas.context, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(canvas.context, CAIRO_LINE_CAP_ROUND);
    // Stroking clears the path, so the dots below make a fresh path filled on its own.
    cairo_stroke(canvas.context);
    // Points with no neighbour draw no segment: a dot shows them.
    for (std::size_t i = 0; i < count; ++i) {
      const bool before = i > 0 && Present(series.top[i - 1]);
      const bool after = i + 1 < count && Present(series.top[i + 1]);
      if (Present(series.top[i]) && !before && !after) {
        // The dot's radius equals the line width, so it is twice as wide as the line.
        AddDot(canvas.context, layout.CategoryCentre(i), layout.ValuePixel(series.top[i]), width);
      }
    }
    cairo_fill(canvas.context);
  }
}

void DrawMarkers(Canvas& canvas, const PlotData& plot, const Layout& layout) {
  const double radius = canvas.Pixels(3.5);
  for (const PlotSeries& series : plot.series) {
    // Scatter points take their position from series.x. Points whose x is empty have an empty top,
    // so the check below skips them too.
    if (series.kind != PlotKind::Scatter) continue;
    for (std::size_t i = 0; i < series.top.size(); ++i) {
      if (!Present(series.top[i])) continue;
      AddDot(canvas.context, layout.XPixel(series.x[i]), layout.ValuePixel(series.top[i]), radius);
    }
    canvas.SetColor(series.color);
    // Filled once per series, as for blocks and areas.
    cairo_fill(canvas.context);
  }
}

// Category labels under the columns (beside the bars), every n-th where they would crowd.
void DrawCategoryLabels(Canvas& canvas, const PlotData& plot, const Layout& layout,
                        const TextStyle& style, double labelWidth) {
  const double slot = layout.Slot();
  const double gap = canvas.Pixels(4);
  // Bars stack their labels vertically, so a label needs one line of height. Columns place labels
  // side by side, so a label needs its width plus a gap.
  const double need = layout.horizontal ? canvas.text.LineHeight(style) : labelWidth + gap;
  const std::size_t every =
      slot > 0 ? static_cast<std::size_t>(std::max(1.0, std::ceil(need / slot))) : 1;
  // Column labels may use all the slots they skip. In the example that is 4 * 20 - 4 = 76 pixels.
  // Bar labels get the margin width measured for them.
  const double room = layout.horizontal ? labelWidth : every * slot - gap;
  // Stops at the shorter of the point count and the label list.
  for (std::size_t i = 0; i < layout.points && i < plot.categories.size(); i += every) {
    const std::string text = canvas.text.Fit(plot.categories[i], style, room);
    if (layout.horizontal) {
      canvas.text.Draw(text, style, layout.plot.x - gap, layout.CategoryCentre(i), Align::End,
                       Align::Centre);
    } else {
      canvas.text.Draw(text, style, layout.CategoryCentre(i), layout.plot.Bottom() + gap,
                       Align::Centre, Align::Start);
    }
  }
}

}  // namespace

// Works in four stages. It builds the scales, measures the tick and category texts, and carves the
// plot box out of the area from those sizes. It then draws gridlines, ticks and axes, draws the
// series clipped to the box, and finally draws the titles.
void DrawAxesPlot(Canvas& canvas, const PlotData& plot, const AxisTitles& titles, Box area) {
  Layout layout;
  // Only a bar layout turns the plot sideways, and only a scatter layout gets a numeric x scale.
  layout.horizontal = plot.layout == PlotKind::Bar;
  layout.scatter = plot.layout == PlotKind::Scatter;
  layout.points = plot.categories.size();
  layout.value = NiceScale(plot.low, plot.high, false);
  if (layout.scatter) layout.x = NiceScale(plot.lowX, plot.highX, false);

  const TextStyle tick = canvas.Style(9);
  const TextStyle titleStyle = canvas.Style(10, true);
  const double line = canvas.text.LineHeight(tick);
  const double titleLine = canvas.text.LineHeight(titleStyle);
  const double gap = canvas.Pixels(4);
  const std::vector<std::string> valueTexts = TickTexts(layout.value, plot.percent);
  const std::vector<std::string> xTexts =
      layout.scatter ? TickTexts(layout.x, false) : std::vector<std::string>{};
  const double valueWidth = WidestOf(canvas, valueTexts, tick, valueTexts.size());
  // For bars, the widest category label, capped at a third of the area width. For scatter, the
  // widest x tick. Otherwise, the widest of the first kLabelSample category labels.
  const double categoryWidth =
      layout.horizontal
          ? std::min(WidestOf(canvas, plot.categories, tick, kLabelSample), area.width / 3)
      : layout.scatter ? WidestOf(canvas, xTexts, tick, xTexts.size())
                       : WidestOf(canvas, plot.categories, tick, kLabelSample);
  const double valueTitle = titles.value.empty() ? 0 : titleLine + gap;
  const double categoryTitle = titles.category.empty() ? 0 : titleLine + gap;

  area = area.Inset(canvas.Pixels(8), canvas.Pixels(8), canvas.Pixels(8), canvas.Pixels(8));
  if (layout.horizontal) {
    // Bars keep their category labels and title at the left, and their value labels and title
    // below. The right side keeps half the last value label, which is centred on the right edge.
    // The top keeps half a line.
    layout.plot =
        area.Inset(categoryTitle + categoryWidth + gap, line / 2,
                   canvas.text.Width(valueTexts.back(), tick) / 2, line + gap + valueTitle);
  } else {
    // Columns keep their value labels and title at the left, and their category labels and title
    // below. The top keeps half a line, so the top tick label, centred on its gridline, stays
    // inside the area.
    layout.plot = area.Inset(valueTitle + valueWidth + gap, line / 2, canvas.Pixels(8),
                             line + gap + categoryTitle);
  }
  const Box& box = layout.plot;
  // Nothing more is drawn when the plot box has no room left.
  if (box.width < 2 || box.height < 2) return;

  // Gridlines and tick labels of the value axis.
  for (int i = 0; i <= layout.value.intervals; ++i) {
    const double at = layout.ValuePixel(layout.value.At(i));
    if (layout.horizontal) {
      canvas.HairLine(at, box.y, at, box.Bottom(), kGridColor);
      canvas.text.Draw(valueTexts[i], tick, at, box.Bottom() + gap, Align::Centre, Align::Start);
    } else {
      canvas.HairLine(box.x, at, box.Right(), at, kGridColor);
      canvas.text.Draw(valueTexts[i], tick, box.x - gap, at, Align::End, Align::Centre);
    }
  }
  // The category axis crosses the value axis at 0 (or at the end nearer to it).
  const double cross = layout.ValuePixel(std::clamp(0.0, layout.value.min, layout.value.max));
  if (layout.horizontal) {
    canvas.HairLine(cross, box.y, cross, box.Bottom(), kAxisColor);
  } else {
    canvas.HairLine(box.x, cross, box.Right(), cross, kAxisColor);
  }
  if (layout.scatter) {
    // Scatter x ticks are labelled below the plot, and a vertical axis is drawn at x = 0, or at
    // the nearer end when 0 is outside the scale.
    for (int i = 0; i <= layout.x.intervals; ++i) {
      const double at = layout.XPixel(layout.x.At(i));
      canvas.text.Draw(xTexts[i], tick, at, box.Bottom() + gap, Align::Centre, Align::Start);
    }
    const double crossX = layout.XPixel(std::clamp(0.0, layout.x.min, layout.x.max));
    canvas.HairLine(crossX, box.y, crossX, box.Bottom(), kAxisColor);
  } else {
    DrawCategoryLabels(canvas, plot, layout, tick, categoryWidth);
  }

  cairo_save(canvas.context);
  // The clip reaches 4 scaled pixels past the plot box, so dots and round line caps at the edges
  // are not cut. The restore removes the clip before the titles are drawn.
  const double bleed = canvas.Pixels(4);
  cairo_rectangle(canvas.context, box.x - bleed, box.y - bleed, box.width + 2 * bleed,
                  box.height + 2 * bleed);
  cairo_clip(canvas.context);
  // Drawn from back to front: areas, then blocks, then lines, then markers on top.
  DrawAreas(canvas, plot, layout);
  DrawBlocks(canvas, plot, layout);
  DrawLines(canvas, plot, layout);
  DrawMarkers(canvas, plot, layout);
  cairo_restore(canvas.context);

  // Axis titles: the vertical axis's read upwards at the left, the other's centred below.
  const std::string& left = layout.horizontal ? titles.category : titles.value;
  const std::string& below = layout.horizontal ? titles.value : titles.category;
  if (!left.empty()) {
    // The title is cut to the plot's height and drawn at the area's left edge, centred on the
    // plot.
    canvas.text.Draw(canvas.text.Fit(left, titleStyle, box.height), titleStyle, area.x,
                     box.y + box.height / 2, Align::Centre, Align::Start, true);
  }
  if (!below.empty()) {
    // The title is cut to the plot's width and centred under the plot at the area's bottom.
    canvas.text.Draw(canvas.text.Fit(below, titleStyle, box.width), titleStyle,
                     box.x + box.width / 2, area.Bottom(), Align::Centre, Align::End);
  }
}

}  // namespace vx::spreadsheet::render
