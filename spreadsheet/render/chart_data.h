// The values a chart plots, taken from the caches of its series and made safe to draw:
// non-finite values become empty points, magnitudes are clamped, counts are capped so that
// the drawing time stays bounded, and stacked groupings get the base and top of each point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "spreadsheet/model/drawing.h"

namespace vx::spreadsheet::render {

inline constexpr std::size_t kMaxPlottedSeries = 255;
inline constexpr std::size_t kMaxPointsPerSeries = 32000;
inline constexpr std::size_t kMaxPlottedPoints = 256000;  // over all series
inline constexpr double kMaxMagnitude = 1e300;

// How a series is drawn, and (for the first plot) how the chart is laid out: Bar lays the
// categories out vertically, Scatter has two value axes, Pie and Doughnut have none.
enum class PlotKind : std::uint8_t { Column, Bar, Line, Area, Scatter, Pie, Doughnut };

struct PlotSeries {
  std::string name;  // UTF-8; "Series N" when the file gives none
  PlotKind kind = PlotKind::Column;
  std::uint32_t color = 0;  // 0xRRGGBB
  // Per point, NaN for an empty one. Without stacking `base` is 0 and `top` the value; with
  // it they are where the point's bar or band starts and ends (percent: 0 to 100).
  std::vector<double> base;
  std::vector<double> top;
  std::vector<double> x;  // Scatter: the x of each point (its number, 1 up, without an x cache)
};

struct PlotData {
  PlotKind layout = PlotKind::Column;
  bool stacked = false;
  bool percent = false;
  std::vector<PlotSeries> series;
  std::vector<std::string> categories;  // one per point, UTF-8
  // The extent of everything drawn (0 included for bars and areas); NaN with no value.
  double low = 0, high = 0;
  double lowX = 0, highX = 0;  // Scatter
  bool HasValues() const { return low == low; }
};

PlotData PreparePlot(const model::Chart& chart);

// The fill of the n-th series (or of the n-th slice of a pie) without a colour of its own.
std::uint32_t PaletteColor(std::size_t index);

}  // namespace vx::spreadsheet::render
