// Value axes: a round minimum, maximum and step around the plotted values, and the texts of
// their tick marks.
#pragma once

#include <string>

namespace vx::spreadsheet::render {

struct AxisScale {
  double min = 0;
  double max = 1;
  double step = 0.2;
  int intervals = 5;  // ticks are min + i * step for i in 0..intervals

  double At(int tick) const { return tick == intervals ? max : min + tick * step; }
  // Where `value` falls between min (0) and max (1).
  double Fraction(double value) const { return (value - min) / (max - min); }
};

// A scale of about five steps of 1, 2 or 5 times a power of ten that covers low..high
// (NaN: no values, 0 to 1); `includeZero` stretches it to 0.
AxisScale NiceScale(double low, double high, bool includeZero);

// The tick's text with as many decimals as the step needs; "40%" on a percent axis.
std::string TickText(double value, const AxisScale& scale, bool percent);

}  // namespace vx::spreadsheet::render
