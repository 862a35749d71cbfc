// Charts rendered to PNG and read back with cairo's PNG reader: the size, where the series
// colours land for each kind and grouping, title and legend, and inputs that must not break
// the renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "spreadsheet/render/chart_data.h"
#include "spreadsheet/render/chart_png.h"
#include "tests/spreadsheet/render/png_image.h"

namespace vx::spreadsheet::render {
namespace {

using model::Chart;
using model::ChartGrouping;
using model::ChartKind;
using model::ChartSeries;
using model::LegendPosition;
using testing::PngImage;
using testing::Region;

// Written as 0xRRGGBB, the same layout PngImage stores, so a count at tolerance 0 matches the
// series fill exactly.
constexpr std::uint32_t kGreen = 0x00B050;
constexpr std::uint32_t kRed = 0xC00000;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Gives each value a category label "Cat A", "Cat B" and so on, wrapping after Z because of the
// modulo, so 28 values end with "Cat A", "Cat B" again.
ChartSeries Series(std::u16string name, std::vector<std::optional<double>> values,
                   std::optional<std::uint32_t> color, ChartKind kind = ChartKind::Column) {
  ChartSeries series;
  series.kind = kind;
  series.name = std::move(name);
  for (std::size_t i = 0; i < values.size(); ++i) {
    series.categories.push_back(u"Cat " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)));
  }
  series.values = std::move(values);
  series.color = color;
  return series;
}

// Sets a title, both axis titles and a right legend so the layout has to make room for all of
// them; scatter charts also get explicit x values for both series.
Chart TwoSeries(ChartKind kind, ChartGrouping grouping = ChartGrouping::Clustered) {
  Chart chart;
  chart.kind = kind;
  chart.grouping = grouping;
  chart.title = u"Sales by quarter";
  chart.categoryAxisTitle = u"Quarter";
  chart.valueAxisTitle = u"Amount";
  chart.legend = LegendPosition::Right;
  chart.series.push_back(Series(u"North", {1, 2, 3, 4}, kGreen, kind));
  chart.series.push_back(Series(u"South", {2, 3, 1, 4}, kRed, kind));
  if (kind == ChartKind::Scatter) {
    for (auto& series : chart.series)
      series.xValues = {1.5, 2.5, 3.5, 10};
  }
  return chart;
}

// Checks only that at least 8 bytes came back, the length of a PNG signature; the EXPECT is
// non-fatal, so a bad result still becomes an empty PngImage and the size asserts that follow
// report it.
PngImage Render(const Chart& chart, int width = 600, int height = 400) {
  const std::vector<std::uint8_t> png = RenderChartPng(chart, width, height);
  EXPECT_GE(png.size(), 8u);
  return PngImage(png);
}

TEST(ChartPng, EveryKindDrawsItsSeriesInTheirColours) {
  struct Case {
    ChartKind kind;
    std::uint32_t first, second;  // colours expected in the plot
  };
  // A pie varies its colours by point; the other kinds by series.
  const Case cases[] = {
      {ChartKind::Column, kGreen, kRed},
      {ChartKind::Bar, kGreen, kRed},
      {ChartKind::Line, kGreen, kRed},
      {ChartKind::Area, kGreen, kRed},
      {ChartKind::Scatter, kGreen, kRed},
      {ChartKind::Radar, kGreen, kRed},
      {ChartKind::Stock, kGreen, kRed},
      {ChartKind::Bubble, kGreen, kRed},
      {ChartKind::Surface, kGreen, kRed},
      {ChartKind::Other, kGreen, kRed},
      {ChartKind::Pie, PaletteColor(0), PaletteColor(3)},
      {ChartKind::Doughnut, PaletteColor(0), PaletteColor(3)},
  };
  for (const Case& c : cases) {
    // Prints the kind as a number so a failure names the case it came from.
    SCOPED_TRACE(static_cast<int>(c.kind));
    const PngImage image = Render(TwoSeries(c.kind));
    ASSERT_EQ(image.Width(), 600);
    ASSERT_EQ(image.Height(), 400);
    // The plot (left of the legend, under the title) holds many pixels of both colours.
    const Region plot{0, 40, 480, 400};
    // More than 20 pixels of each colour are required, so a few stray edge pixels cannot satisfy
    // the check.
    EXPECT_GT(image.Count(c.first, plot), 20);
    EXPECT_GT(image.Count(c.second, plot), 20);
  }
}

// One series with values 1 to 4: columns put categories 1–2 in the left half and 3–4 in the right,
// while bars put categories 1–2 in the bottom half and 3–4 in the top.
TEST(ChartPng, ColumnsGrowUpAndBarsGrowRight) {
  Chart chart;
  chart.series.push_back(Series(u"", {1, 2, 3, 4}, kGreen));
  for (ChartKind kind : {ChartKind::Column, ChartKind::Bar}) {
    chart.kind = kind;
    const PngImage image = Render(chart);
    // The first category's block against the last's (bars put the first at the bottom).
    const Region first =
        kind == ChartKind::Column ? Region{0, 0, 300, 400} : Region{0, 200, 600, 400};
    const Region last =
        kind == ChartKind::Column ? Region{300, 0, 600, 400} : Region{0, 0, 600, 200};
    // Each extent bounds both blocks in its half, so its far edge belongs to the larger value
    // there, 2 against 4; the 100-pixel margin asks for a clear difference in length.
    const Region low = image.Extent(kGreen, first), high = image.Extent(kGreen, last);
    // Non-empty extents are asserted first, because the inverted empty box would make the
    // comparisons below meaningless.
    ASSERT_LT(low.left, low.right);
    ASSERT_LT(high.left, high.right);
    if (kind == ChartKind::Column) {
      EXPECT_LT(high.top, low.top - 100);
      EXPECT_EQ(high.bottom, low.bottom);  // both stand on the axis
    } else {
      EXPECT_GT(high.right, low.right + 100);
      EXPECT_EQ(high.left, low.left);
    }
  }
}

TEST(ChartPng, NegativeColumnsHangBelowTheAxis) {
  Chart chart;
  chart.kind = ChartKind::Column;
  chart.series.push_back(Series(u"", {4, -4}, kGreen));
  const PngImage image = Render(chart);
  const Region up = image.Extent(kGreen, {0, 0, 300, 400});
  const Region down = image.Extent(kGreen, {300, 0, 600, 400});
  // The positive column's foot and the negative column's head meet at the axis, and equal
  // magnitudes give equal heights, each within 2 pixels of anti-aliasing.
  EXPECT_NEAR(up.bottom, down.top, 2);
  EXPECT_NEAR(up.bottom - up.top, down.bottom - down.top, 2);
}

TEST(ChartPng, GroupingsPlaceTheSeries) {
  // Clustered columns stand side by side; stacked ones on one another; percent-stacked ones
  // all reach the top.
  for (ChartGrouping grouping :
       {ChartGrouping::Clustered, ChartGrouping::Stacked, ChartGrouping::PercentStacked}) {
    SCOPED_TRACE(static_cast<int>(grouping));
    Chart chart = TwoSeries(ChartKind::Column, grouping);
    // Legend swatches in the same two colours could share a pixel column with the plot and upset
    // the per-column checks, so the legend and title are removed.
    chart.legend = LegendPosition::None;
    chart.title.clear();
    // North grows 1 to 4 while South stays at 1, so stacked totals differ by category, but
    // percent-stacked tops must still meet at 100%.
    chart.series[0].values = {1, 2, 3, 4};
    chart.series[1].values = {1, 1, 1, 1};
    const PngImage image = Render(chart);
    int sharedColumns = 0;
    for (int x = 0; x < image.Width(); ++x) {
      const Region column{x, 0, x + 1, image.Height()};
      // Only pixel columns that contain both colours are checked; in them red must end no lower
      // than one pixel below the top of green.
      if (image.Count(kGreen, column) > 0 && image.Count(kRed, column) > 0) {
        ++sharedColumns;
        const Region green = image.Extent(kGreen, column), red = image.Extent(kRed, column);
        EXPECT_LE(red.bottom, green.top + 1);  // the second series sits on the first
      }
    }
    // Clustered columns never overlap in x, while stacked columns share every pixel column of each
    // category, well over 100 in all.
    if (grouping == ChartGrouping::Clustered) {
      EXPECT_EQ(sharedColumns, 0);
    } else {
      EXPECT_GT(sharedColumns, 100);
    }
    if (grouping == ChartGrouping::PercentStacked) {
      // The first and last 150 pixels hold the first and last categories, whose totals are 2 and
      // 5; both must top out at the same row.
      const int firstTop = image.Extent(kRed, {0, 0, 150, 400}).top;
      const int lastTop = image.Extent(kRed, {450, 0, 600, 400}).top;
      EXPECT_EQ(firstTop, lastTop);
    }
  }
}

TEST(ChartPng, StackedAreasFillBetweenTheirBands) {
  Chart chart = TwoSeries(ChartKind::Area, ChartGrouping::Stacked);
  chart.legend = LegendPosition::None;
  const PngImage image = Render(chart);
  // With the legend gone, the only green and red pixels in the whole image are the two area fills.
  const Region green = image.Extent(kGreen, image.All());
  const Region red = image.Extent(kRed, image.All());
  EXPECT_LT(red.top, green.top);  // the top band is the second series
  EXPECT_GT(green.right - green.left, 300);
}

TEST(ChartPng, TitleIsTheChartsOrTheLoneSeriesName) {
  // Title text (grey) in the top band over the plot, where nothing else is grey.
  const Region band{150, 0, 450, 30};
  constexpr std::uint32_t kText = 0x595959;
  struct Case {
    std::u16string title;
    bool deleted;
    int series;
    bool drawn;
  };
  // An explicit title is drawn; a lone series without a title lends its name unless the automatic
  // title is deleted; two series without a title draw none.
  const Case cases[] = {{u"Revenue", false, 2, true},
                        {u"", false, 1, true},
                        {u"", true, 1, false},
                        {u"", false, 2, false}};
  for (const Case& c : cases) {
    Chart chart = TwoSeries(ChartKind::Column);
    chart.title = c.title;
    chart.autoTitleDeleted = c.deleted;
    // Shrinking to one series keeps North only.
    chart.series.resize(c.series);
    chart.legend = LegendPosition::Bottom;
    const PngImage image = Render(chart);
    // Tolerance 40 catches anti-aliased grey text; more than 10 such pixels counts as a drawn
    // title.
    EXPECT_EQ(image.Count(kText, band, 40) > 10, c.drawn) << c.series << c.deleted;
  }
}

TEST(ChartPng, LegendStandsWhereTheChartPutsIt) {
  // A series without values shows in the legend only.
  constexpr std::uint32_t kPurple = 0x7030A0;
  Chart chart = TwoSeries(ChartKind::Column);
  // A single missing value gives this series nothing to plot, so any purple pixel must come from
  // its legend swatch.
  chart.series.push_back(Series(u"Nothing yet", {std::nullopt}, kPurple));
  struct Case {
    LegendPosition position;
    Region region;  // holds the legend's swatch of that series
  };
  const Case cases[] = {{LegendPosition::Right, {450, 100, 600, 300}},
                        {LegendPosition::Left, {0, 100, 150, 300}},
                        {LegendPosition::Bottom, {0, 330, 600, 400}},
                        {LegendPosition::Top, {0, 25, 600, 90}},
                        {LegendPosition::TopRight, {450, 25, 600, 100}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    chart.legend = c.position;
    const PngImage image = Render(chart);
    EXPECT_GT(image.Count(kPurple, c.region), 10);
    // All purple pixels in the image lie inside the expected region, so the legend was drawn there
    // and nowhere else.
    EXPECT_EQ(image.Count(kPurple, c.region), image.Count(kPurple, image.All()));
  }
  chart.legend = LegendPosition::None;
  // With no legend the purple series leaves no trace anywhere in the 600 x 400 image.
  EXPECT_EQ(Render(chart).Count(kPurple, {0, 0, 600, 400}), 0);
}

TEST(ChartPng, AxesCarryTickLabelsAndTitles) {
  Chart chart = TwoSeries(ChartKind::Column);
  chart.title.clear();
  chart.legend = LegendPosition::None;
  const PngImage labelled = Render(chart);
  chart.categoryAxisTitle.clear();
  chart.valueAxisTitle.clear();
  const PngImage plain = Render(chart);
  // Without axis titles the green bars mark out the plot; the margins kept 2 pixels from the bars
  // and the edges hold the tick and category labels.
  const Region bars = plain.Extent(kGreen, plain.All());
  // Tick labels left of the plot and category labels under it.
  EXPECT_GT(plain.Marked({2, 0, bars.left - 2, 400}), 50);
  EXPECT_GT(plain.Marked({0, bars.bottom + 2, 600, 398}), 50);
  // Axis titles take room at the left and at the bottom, and are drawn there.
  const Region titled = labelled.Extent(kGreen, labelled.All());
  // Adding axis titles pushes the plot more than 10 pixels right and up, and the freed strips at
  // the left and under the labels now contain marks.
  EXPECT_GT(titled.left, bars.left + 10);
  EXPECT_LT(titled.bottom, bars.bottom - 10);
  EXPECT_GT(labelled.Marked({2, 100, 20, 300}), 30);
  EXPECT_GT(labelled.Marked({250, titled.bottom + 20, 400, 398}), 30);
}

TEST(ChartPng, BadInputStillGivesAnImage) {
  // 100000 finite values swinging between about -1000 and 1000, reused for line, bar and pie
  // cases.
  std::vector<std::optional<double>> many(100000);
  for (std::size_t i = 0; i < many.size(); ++i)
    many[i] = std::sin(i * 0.01) * 1e3;
  std::vector<ChartSeries> lots;
  // 400 series without their own colour.
  for (int i = 0; i < 400; ++i)
    lots.push_back(Series(u"S", {1, 2, 3}, std::nullopt));
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    ChartKind kind;
    std::vector<ChartSeries> series;
  };
  const std::vector<Case> cases = {
      {"no series", ChartKind::Column, {}},
      {"no series pie", ChartKind::Pie, {}},
      {"all empty", ChartKind::Line, {Series(u"", {std::nullopt, std::nullopt}, kGreen)}},
      {"not finite", ChartKind::Column, {Series(u"", {kNaN, inf, -inf}, kGreen)}},
      {"not finite scatter", ChartKind::Scatter, {Series(u"", {kNaN, inf, 1}, kGreen)}},
      {"one point", ChartKind::Line, {Series(u"", {5}, kGreen)}},
      {"one point area", ChartKind::Area, {Series(u"", {5}, kGreen)}},
      {"negative pie", ChartKind::Pie, {Series(u"", {-1, -2}, kGreen)}},
      {"zero pie", ChartKind::Pie, {Series(u"", {0, 0}, kGreen)}},
      {"extremes", ChartKind::Column, {Series(u"", {1e308, -1e308, 1e-308}, kGreen)}},
      {"no room in magnitude", ChartKind::Line, {Series(u"", {1e16, 1e16 + 2}, kGreen)}},
      {"many points", ChartKind::Line, {Series(u"", many, kGreen)}},
      {"many bars", ChartKind::Bar, {Series(u"", many, kGreen)}},
      {"many slices", ChartKind::Pie, {Series(u"", many, kGreen)}},
      {"many series", ChartKind::Column, lots},
      {"long name", ChartKind::Column, {Series(std::u16string(100000, u'W'), {1}, kGreen)}},
      {"stacked empty", ChartKind::Area, {Series(u"", {std::nullopt, 1, std::nullopt}, kGreen)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Chart chart;
    chart.kind = c.kind;
    // Every case shares these settings on top of its kind; only the output size is checked, so
    // passing means a decodable PNG of the requested size came back.
    chart.grouping = ChartGrouping::PercentStacked;
    chart.legend = LegendPosition::Top;
    chart.series = c.series;
    const PngImage image = Render(chart, 320, 200);
    EXPECT_EQ(image.Width(), 320);
    EXPECT_EQ(image.Height(), 200);
  }
}

TEST(ChartPng, SizesAreClamped) {
  const Chart chart = TwoSeries(ChartKind::Column);
  // Each pair maps the requested size to the one produced: zero and negative sides become 1, small
  // sizes stay, and a side over the limit becomes kMaxChartPixels.
  const std::pair<int, int> sizes[][2] = {{{0, 0}, {1, 1}},
                                          {{-5, 30}, {1, 30}},
                                          {{3, 2}, {3, 2}},
                                          {{100000, 10}, {kMaxChartPixels, 10}}};
  for (const auto& [asked, made] : sizes) {
    const PngImage image = Render(chart, asked.first, asked.second);
    EXPECT_EQ(image.Width(), made.first);
    EXPECT_EQ(image.Height(), made.second);
  }
}

}  // namespace
}  // namespace vx::spreadsheet::render
