// Value axis scales and their tick texts.
#include <gtest/gtest.h>

#include <limits>

#include "spreadsheet/render/chart_scale.h"

namespace vx::spreadsheet::render {
namespace {

// Each case gives the data's low and high, whether zero must be in range, and the expected ends
// and step: 3 to 97 with zero becomes 0 to 100 in steps of 20, and a lone 5 without zero widens to
// 4.4 to 5.6.
TEST(ChartScale, RoundStepsAroundTheValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double low, high;
    bool zero;
    double min, max, step;
  };
  const Case cases[] = {
      {0, 10, true, 0, 10, 2},
      {3, 97, true, 0, 100, 20},
      {-7, 3, true, -8, 4, 2},
      {0.2, 0.9, false, 0.2, 1.0, 0.2},
      {nan, nan, true, 0, 1, 0.2},
      {5, 5, false, 4.4, 5.6, 0.2},
      {-5, -5, true, -5, 0, 1},
      {0, 0, false, -1, 1, 0.5},
      {1e16, 1e16 + 2, false, 1e16, 1e16 + 2, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.low);
    const AxisScale scale = NiceScale(c.low, c.high, c.zero);
    EXPECT_DOUBLE_EQ(scale.min, c.min);
    EXPECT_DOUBLE_EQ(scale.max, c.max);
    EXPECT_DOUBLE_EQ(scale.step, c.step);
    EXPECT_GE(scale.intervals, 1);
    EXPECT_LE(scale.intervals, 20);
  }
  // Even a span near the limit of double must give ordered ends and at most 20 intervals.
  const AxisScale wide = NiceScale(-1e300, 1e300, true);
  EXPECT_LT(wide.min, wide.max);
  EXPECT_LE(wide.intervals, 20);
}

TEST(ChartScale, TickTextsHaveTheDecimalsOfTheStep) {
  const AxisScale tenths = NiceScale(0, 0.9, true);
  const AxisScale tens = NiceScale(0, 90, true);
  // The text takes its decimals from the step, so 0.1 + 0.2 prints "0.3" and a tiny negative
  // prints "0.0" with no minus sign; a 5e20 range prints in exponent form.
  EXPECT_EQ(TickText(0.1 + 0.2, tenths, false), "0.3");
  EXPECT_EQ(TickText(-1e-18, tenths, false), "0.0");
  EXPECT_EQ(TickText(40, tens, false), "40");
  EXPECT_EQ(TickText(40, tens, true), "40%");
  EXPECT_EQ(TickText(2e20, NiceScale(0, 5e20, true), false), "2e+20");
}

}  // namespace
}  // namespace vx::spreadsheet::render
