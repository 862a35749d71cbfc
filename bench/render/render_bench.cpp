// Chart PNGs per second at the size of a default chart (480 x 288 pixels) for the common
// kinds, for a long line series, and shape metafiles per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "spreadsheet/model/builder.h"
#include "spreadsheet/render/chart_png.h"
#include "spreadsheet/render/shape_metafile.h"

namespace {

using namespace vx::spreadsheet;

model::Chart MakeChart(model::ChartKind kind, std::size_t seriesCount, std::size_t points) {
  model::Chart chart;
  chart.kind = kind;
  chart.title = u"Sales by quarter";
  chart.categoryAxisTitle = u"Quarter";
  chart.valueAxisTitle = u"Amount";
  chart.legend = model::LegendPosition::Right;
  for (std::size_t s = 0; s < seriesCount; ++s) {
    model::ChartSeries series;
    series.kind = kind;
    series.name = u"Series";
    for (std::size_t i = 0; i < points; ++i) {
      series.categories.push_back(u"Q" + std::u16string(1, static_cast<char16_t>(u'1' + i % 9)));
      series.values.push_back(100 + 50 * std::sin(0.1 * static_cast<double>(i + 7 * s)));
      series.xValues.push_back(static_cast<double>(i));
    }
    chart.series.push_back(std::move(series));
  }
  return chart;
}

void RenderCharts(benchmark::State& state, model::ChartKind kind, std::size_t series,
                  std::size_t points) {
  const model::Chart chart = MakeChart(kind, series, points);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto png = render::RenderChartPng(chart, 480, 288);
    bytes += png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["png_bytes"] =
      static_cast<double>(bytes) / static_cast<double>(state.iterations());
}

void BM_ColumnChart(benchmark::State& state) {
  RenderCharts(state, model::ChartKind::Column, 3, 12);
}
void BM_BarChart(benchmark::State& state) {
  RenderCharts(state, model::ChartKind::Bar, 3, 12);
}
void BM_LineChart(benchmark::State& state) {
  RenderCharts(state, model::ChartKind::Line, 3, 12);
}
void BM_PieChart(benchmark::State& state) {
  RenderCharts(state, model::ChartKind::Pie, 1, 8);
}
void BM_ScatterChart(benchmark::State& state) {
  RenderCharts(state, model::ChartKind::Scatter, 3, 50);
}
void BM_LineChart10000Points(benchmark::State& state) {
  RenderCharts(state, model::ChartKind::Line, 1, 10000);
}

// A filled and outlined shape of the given preset.
model::DrawingObject BenchShape(std::string geometry) {
  model::DrawingObject shape;
  shape.geometry = std::move(geometry);
  shape.bounds = {10, 10, 144, 72};
  shape.fill = {model::FillKind::Solid, {0x4472C4, 1}};
  shape.line.visible = true;
  return shape;
}

void RenderMetafiles(benchmark::State& state, const model::DrawingObject& shape) {
  for (auto _ : state) {
    const render::Metafile metafile = render::RenderShapeMetafile(shape);
    benchmark::DoNotOptimize(metafile.bytes.data());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ShapeMetafile(benchmark::State& state) {
  RenderMetafiles(state, BenchShape("rightArrow"));
}

// A shape with three paragraphs of text: a font record and a text record a line.
void BM_ShapeMetafileWithText(benchmark::State& state) {
  model::DrawingObject shape = BenchShape("star5");
  shape.text.emplace();
  for (const char16_t* line : {u"First line", u"Second line, longer", u"Third"})
    shape.text->paragraphs.push_back(model::MakeParagraph(line));
  RenderMetafiles(state, shape);
}

BENCHMARK(BM_ColumnChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PieChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScatterChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineChart10000Points)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapeMetafile);
BENCHMARK(BM_ShapeMetafileWithText);

}  // namespace

BENCHMARK_MAIN();
