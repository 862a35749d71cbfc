/*
 * Turns a model chart into the plot data that the drawing code reads. It chooses one layout for
 * the chart and a kind for each series, caps the numbers of series and points, and cleans values
 * to finite numbers, with NaN for empty points. Stack then turns stacked values into base and top
 * levels. Only after that does MeasureExtent take the value range, so the range covers the stacked
 * sums.
 */
#include "spreadsheet/render/chart_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/base/utf.h"

namespace vx::spreadsheet::render {
namespace {

// Marks an empty point. Elsewhere a value v is tested as empty with v != v.
constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();
// Labels longer than this are cut: nothing wider fits on a chart.
constexpr std::size_t kMaxLabelChars = 255;

PlotKind LayoutOf(model::ChartKind kind) {
  switch (kind) {
    case model::ChartKind::Bar:
      return PlotKind::Bar;
    case model::ChartKind::Line:
    case model::ChartKind::Radar:
    case model::ChartKind::Stock:
      return PlotKind::Line;
    case model::ChartKind::Area:
    case model::ChartKind::Surface:
      return PlotKind::Area;
    case model::ChartKind::Scatter:
    case model::ChartKind::Bubble:
      return PlotKind::Scatter;
    case model::ChartKind::Pie:
      return PlotKind::Pie;
    case model::ChartKind::Doughnut:
      return PlotKind::Doughnut;
    default:
      // Column, and any kind not listed above, is drawn as columns.
      return PlotKind::Column;
  }
}

// A series of a combination chart keeps its own kind where the layout allows it.
PlotKind SeriesKind(PlotKind layout, model::ChartKind own) {
  // Under a bar, scatter, pie or doughnut layout, every series takes the layout's kind. Otherwise,
  // line and area series keep their kind and any other becomes a column. For example, a radar
  // series in a column chart is drawn as a line.
  if (layout == PlotKind::Bar || layout == PlotKind::Scatter || layout == PlotKind::Pie ||
      layout == PlotKind::Doughnut) {
    return layout;
  }
  const PlotKind kind = LayoutOf(own);
  if (kind == PlotKind::Line || kind == PlotKind::Area) return kind;
  return PlotKind::Column;
}

double Clean(const std::optional<double>& value) {
  // Missing, NaN and infinite values become empty. Other values are clamped to plus or minus
  // kMaxMagnitude.
  if (!value || !std::isfinite(*value)) return kEmpty;
  return std::clamp(*value, -kMaxMagnitude, kMaxMagnitude);
}

std::string Label(std::u16string_view text) {
  // The text is cut at kMaxLabelChars UTF-16 units before it is converted to UTF-8.
  return Utf16ToUtf8(text.substr(0, kMaxLabelChars));
}

// Stacks each kind's series on one another: columns and bars put positive values upwards
// and negative ones downwards; areas and lines add them all up. Empty points of an area
// count as 0 so that the band stays closed.
void Stack(PlotData& plot, PlotKind kind, std::size_t points) {
  std::vector<double> up(points, 0), down(points, 0), total(points, 0);
  for (const PlotSeries& series : plot.series) {
    if (series.kind != kind) continue;
    for (std::size_t i = 0; i < points; ++i) {
      // The total of absolute values is used only for percent stacking. Example: values 30 and -10
      // give a total of 40.
      if (series.top[i] == series.top[i]) total[i] += std::fabs(series.top[i]);
    }
  }
  for (PlotSeries& series : plot.series) {
    if (series.kind != kind) continue;
    for (std::size_t i = 0; i < points; ++i) {
      double value = series.top[i];
      if (value != value) {
        // An empty line point stays empty, keeps base 0, and leaves the running sum untouched.
        if (kind != PlotKind::Area) continue;
        value = 0;
      }
      // Continuing the example, 30 becomes 75 and -10 becomes -25.
      if (plot.percent) value = total[i] > 0 ? value / total[i] * 100 : 0;
      // Bands of areas and lines run on one sum; blocks stack each sign apart.
      const bool band = kind == PlotKind::Area || kind == PlotKind::Line;
      // For blocks, negatives stack downwards from 0 and the rest upwards; in the example, one
      // block runs 0 to 75 and the other 0 to -25. Bands put every sign on one running sum.
      double& level = value < 0 && !band ? down[i] : up[i];
      series.base[i] = level;
      level += value;
      series.top[i] = level;
    }
  }
}

void Extend(double& low, double& high, double value) {
  if (value != value) return;
  // The first present value sets both ends of the range.
  if (low != low) {
    low = high = value;
  } else {
    low = std::min(low, value);
    high = std::max(high, value);
  }
}

void MeasureExtent(PlotData& plot) {
  plot.low = plot.high = plot.lowX = plot.highX = kEmpty;
  bool zero = false;
  for (const PlotSeries& series : plot.series) {
    for (std::size_t i = 0; i < series.top.size(); ++i) {
      // Only present points count. Their bases are included too, so the floors of stacked blocks
      // stay in range. Scatter also widens the x range.
      if (series.top[i] != series.top[i]) continue;
      Extend(plot.low, plot.high, series.top[i]);
      Extend(plot.low, plot.high, series.base[i]);
      if (plot.layout == PlotKind::Scatter) Extend(plot.lowX, plot.highX, series.x[i]);
    }
    zero = zero || series.kind == PlotKind::Column || series.kind == PlotKind::Bar ||
           series.kind == PlotKind::Area;
  }
  // Columns, bars and areas are drawn from 0, so for them the range is stretched to include 0 when
  // HasValues holds.
  if (zero && plot.HasValues()) Extend(plot.low, plot.high, 0.0);
}

}  // namespace

std::uint32_t PaletteColor(std::size_t index) {
  // The six accents of the default theme, then darker and lighter variants of them.
  static constexpr std::array<std::uint32_t, 18> kPalette = {
      0x4472C4, 0xED7D31, 0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47, 0x264478, 0x9E480E, 0x636363,
      0x997300, 0x255E91, 0x43682B, 0x698ED0, 0xF1975A, 0xB7B7B7, 0xFFCD33, 0x7CAFDD, 0x8CC168};
  // The index wraps around, so series 19 (index 18) reuses the first colour.
  return kPalette[index % kPalette.size()];
}

PlotData PreparePlot(const model::Chart& chart) {
  PlotData plot;
  model::ChartKind first = chart.kind;
  // A chart whose kind is Other takes its layout from its first series.
  if (first == model::ChartKind::Other && !chart.series.empty()) first = chart.series[0].kind;
  plot.layout = LayoutOf(first);
  const bool round = plot.layout == PlotKind::Pie || plot.layout == PlotKind::Doughnut;
  // Pie, doughnut and scatter layouts are never stacked. Percent stacking is one kind of stacking,
  // so percent is set only when stacked is.
  plot.stacked = !round && plot.layout != PlotKind::Scatter &&
                 (chart.grouping == model::ChartGrouping::Stacked ||
                  chart.grouping == model::ChartGrouping::PercentStacked);
  plot.percent = plot.stacked && chart.grouping == model::ChartGrouping::PercentStacked;

  // A pie shows its first series only.
  const std::size_t seriesCount = round ? std::min<std::size_t>(chart.series.size(), 1)
                                        : std::min(chart.series.size(), kMaxPlottedSeries);
  std::size_t points = 0;
  for (std::size_t s = 0; s < seriesCount; ++s) {
    points = std::max(points, chart.series[s].values.size());
  }
  points = std::min(points, kMaxPointsPerSeries);
  // Caps points so that the series together hold no more than kMaxPlottedPoints values.
  if (seriesCount > 0) points = std::min(points, kMaxPlottedPoints / seriesCount);

  for (std::size_t s = 0; s < seriesCount; ++s) {
    const model::ChartSeries& source = chart.series[s];
    PlotSeries series;
    // An unnamed series is named by its position from 1, as in "Series 2".
    series.name = source.name.empty() ? "Series " + std::to_string(s + 1) : Label(source.name);
    series.kind = SeriesKind(plot.layout, source.kind);
    // The colour is masked to its low 24 bits, so any bits above the RGB value are dropped.
    series.color = source.color.value_or(PaletteColor(s)) & 0xFFFFFF;
    series.base.assign(points, 0);
    // Series shorter than points keep empty tails, with a base of 0.
    series.top.assign(points, kEmpty);
    for (std::size_t i = 0; i < points && i < source.values.size(); ++i) {
      series.top[i] = Clean(source.values[i]);
      // Slices take magnitudes; an empty point stays NaN.
      if (round) series.top[i] = std::fabs(series.top[i]);
    }
    if (plot.layout == PlotKind::Scatter) {
      series.x.resize(points);
      for (std::size_t i = 0; i < points; ++i) {
        // With no x values, points are numbered 1, 2, 3 and so on. A list shorter than points
        // leaves the rest empty, and any empty x also empties its point.
        series.x[i] = source.xValues.empty()      ? static_cast<double>(i + 1)
                      : i < source.xValues.size() ? Clean(source.xValues[i])
                                                  : kEmpty;
        if (series.x[i] != series.x[i]) series.top[i] = kEmpty;
      }
    }
    plot.series.push_back(std::move(series));
  }

  if (plot.stacked) {
    // Each kind is stacked on its own sums, so columns never stack on lines.
    for (PlotKind kind : {PlotKind::Column, PlotKind::Bar, PlotKind::Area, PlotKind::Line}) {
      Stack(plot, kind, points);
    }
  }

  // The categories of the first series that has them; numbers 1 up for the rest.
  const std::vector<std::u16string>* names = nullptr;
  for (std::size_t s = 0; s < seriesCount && !names; ++s) {
    // The first series that has any categories supplies the labels. Past the end of its list,
    // labels fall back to numbers from 1.
    if (!chart.series[s].categories.empty()) names = &chart.series[s].categories;
  }
  plot.categories.reserve(points);
  for (std::size_t i = 0; i < points; ++i) {
    plot.categories.push_back(names && i < names->size() ? Label((*names)[i])
                                                         : std::to_string(i + 1));
  }
  // Measured after stacking, so the value range covers the stacked levels rather than the raw
  // values.
  MeasureExtent(plot);
  return plot;
}

}  // namespace vx::spreadsheet::render
