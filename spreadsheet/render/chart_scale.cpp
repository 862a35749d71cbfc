/*
 * Chooses value-axis ranges and tick texts. NiceScale rounds the data's extent outward to
 * multiples of a 1, 2 or 5 step, and TickText prints a tick with as many decimals as that step
 * needs.
 */
#include "spreadsheet/render/chart_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vx::spreadsheet::render {

AxisScale NiceScale(double low, double high, bool includeZero) {
  if (!std::isfinite(low) || !std::isfinite(high) || low > high) low = high = 0;
  if (includeZero) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
  }
  if (low == high) {
    // One value: a span around it (0 to 1 for zero).
    const double span = low == 0 ? 1 : std::fabs(low) * 0.1;
    if (low >= 0 && includeZero) {
      high = low == 0 ? 1 : high;
    } else {
      low -= span;
      high += span;
    }
  }
  // Aims at five intervals. With zero included, 3..47 gives rough 9.4, magnitude 1 and normal 9.4,
  // so the step is 10 and the scale runs 0..50 in 5 intervals.
  const double rough = (high - low) / 5;
  const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
  const double normal = rough / magnitude;
  const double step = magnitude * (normal <= 1 ? 1 : normal <= 2 ? 2 : normal <= 5 ? 5 : 10);

  AxisScale scale;
  scale.step = step;
  scale.min = std::floor(low / step) * step;
  scale.max = std::ceil(high / step) * step;
  if (!(scale.max > scale.min)) {
    // The step is lost in the magnitude of the values (1e16 and 1e16 + 1): the span itself.
    scale.min = low;
    scale.max = high;
    scale.step = high - low;
  }
  // The count is clamped to 1..20, so a degenerate span still has ticks; At returns max for the
  // last one.
  const double count = std::round((scale.max - scale.min) / scale.step);
  scale.intervals = static_cast<int>(std::clamp(count, 1.0, 20.0));
  return scale;
}

std::string TickText(double value, const AxisScale& scale, bool percent) {
  if (std::fabs(value) < scale.step * 1e-9) value = 0;  // no "-0" nor 1e-17
  char text[64];
  const double magnitude = std::max(std::fabs(scale.min), std::fabs(scale.max));
  if (magnitude >= 1e15 || scale.step < 1e-9) {
    std::snprintf(text, sizeof text, "%.6g%s", value, percent ? "%" : "");
  } else {
    // The -1e-9 keeps a step of 0.1 at one decimal even if its logarithm lands a hair off; a step
    // of 0.05 gives two.
    const int decimals =
        scale.step >= 1 ? 0
                        : std::min(9, static_cast<int>(std::ceil(-std::log10(scale.step) - 1e-9)));
    std::snprintf(text, sizeof text, "%.*f%s", decimals, value, percent ? "%" : "");
  }
  return text;
}

}  // namespace vx::spreadsheet::render
