#include "spreadsheet/xlsx/chart_part.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/utf.h"
#include "spreadsheet/xlsx/drawing_text.h"
#include "spreadsheet/xlsx/text.h"
#include "spreadsheet/xlsx/values.h"

namespace vx::spreadsheet::xlsx {
namespace {

// Points a cache may leave empty past the ones it writes: an index far beyond the points
// present does not size the series.
constexpr std::uint32_t kMaxGapPoints = 4096;

struct PlotKind {
  std::string_view element;
  model::ChartKind kind;
  bool threeD;
};

constexpr PlotKind kPlots[] = {
    {"barChart", model::ChartKind::Column, false},
    {"bar3DChart", model::ChartKind::Column, true},
    {"lineChart", model::ChartKind::Line, false},
    {"line3DChart", model::ChartKind::Line, true},
    {"pieChart", model::ChartKind::Pie, false},
    {"pie3DChart", model::ChartKind::Pie, true},
    {"ofPieChart", model::ChartKind::Pie, false},
    {"doughnutChart", model::ChartKind::Doughnut, false},
    {"areaChart", model::ChartKind::Area, false},
    {"area3DChart", model::ChartKind::Area, true},
    {"scatterChart", model::ChartKind::Scatter, false},
    {"radarChart", model::ChartKind::Radar, false},
    {"bubbleChart", model::ChartKind::Bubble, false},
    {"stockChart", model::ChartKind::Stock, false},
    {"surfaceChart", model::ChartKind::Surface, false},
    {"surface3DChart", model::ChartKind::Surface, true},
};

const PlotKind* PlotOf(std::string_view element) {
  for (const PlotKind& plot : kPlots) {
    if (plot.element == element) return &plot;
  }
  return nullptr;
}

class ChartReader {
 public:
  ChartReader(const DomPart& dom, const DrawingTheme& theme) : dom_(dom), theme_(theme) {}

  model::Chart Read() {
    const pugi::xml_node root = dom_.Root("chartSpace", "a chart");
    model::Chart chart;
    const pugi::xml_node node = Child(root, "chart");
    const pugi::xml_node plotArea = Child(node, "plotArea");
    bool first = true;
    for (pugi::xml_node plot = plotArea.first_child(); plot; plot = plot.next_sibling()) {
      const PlotKind* kind = PlotOf(LocalName(plot.name()));
      if (!kind) continue;
      model::ChartKind plotKind = kind->kind;
      if (plotKind == model::ChartKind::Column &&
          Value(Child(plot, "barDir")).value_or("col") == "bar") {
        plotKind = model::ChartKind::Bar;
      }
      if (first) {
        chart.kind = plotKind;
        chart.threeD = kind->threeD;
        chart.grouping = GroupingOf(Value(Child(plot, "grouping")).value_or("standard"));
        first = false;
      }
      ForEachChild(plot, "ser", [&](pugi::xml_node series) {
        chart.series.push_back(Series(series, plotKind));
      });
    }
    ReadAxes(plotArea, chart);

    const pugi::xml_node title = Child(node, "title");
    chart.autoTitleDeleted = Bool(Child(node, "autoTitleDeleted"), false);
    chart.title = TitleText(title);
    // A chart of one series that deletes no title shows the series' name.
    if (chart.title.empty() && (title || !chart.autoTitleDeleted) && chart.series.size() == 1) {
      chart.title = chart.series.front().name;
    }
    if (const pugi::xml_node legend = Child(node, "legend")) {
      const std::string_view position = Value(Child(legend, "legendPos")).value_or("r");
      chart.legend = position == "l"    ? model::LegendPosition::Left
                     : position == "t"  ? model::LegendPosition::Top
                     : position == "b"  ? model::LegendPosition::Bottom
                     : position == "tr" ? model::LegendPosition::TopRight
                                        : model::LegendPosition::Right;
    }
    return chart;
  }

 private:
  static std::optional<std::string_view> Value(pugi::xml_node node) {
    if (!node) return std::nullopt;
    return Attribute(node, "val");
  }

  bool Bool(pugi::xml_node node, bool absent) const {
    if (!node) return absent;
    return dom_.Bool(node, "val", true);
  }

  static model::ChartGrouping GroupingOf(std::string_view value) {
    if (value == "clustered") return model::ChartGrouping::Clustered;
    if (value == "stacked") return model::ChartGrouping::Stacked;
    if (value == "percentStacked") return model::ChartGrouping::PercentStacked;
    return model::ChartGrouping::Standard;
  }

  // The text of a title: rich text, or the cached text of a reference.
  std::u16string TitleText(pugi::xml_node title) const {
    const pugi::xml_node text = Child(title, "tx");
    if (const pugi::xml_node rich = Child(text, "rich")) return PlainText(rich);
    return Joined(Texts(Child(text, "strRef")));
  }

  static std::u16string Joined(const std::vector<std::u16string>& parts) {
    std::u16string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) text.push_back(u' ');
      text += parts[i];
    }
    return text;
  }

  // The points of a cache (c:strCache, c:numCache, c:strLit, c:numLit) by index.
  template <typename T, typename Convert>
  std::vector<T> Points(pugi::xml_node cache, Convert convert) const {
    std::vector<std::pair<std::uint32_t, T>> found;
    std::uint32_t highest = 0;
    ForEachChild(cache, "pt", [&](pugi::xml_node point) {
      const std::uint32_t index = dom_.Unsigned(point, "idx", 0);
      found.emplace_back(index, convert(point, Text(Child(point, "v"))));
      highest = std::max(highest, index);
    });
    if (found.empty()) return {};
    std::uint64_t size = std::uint64_t{highest} + 1;
    if (const pugi::xml_node count = Child(cache, "ptCount")) {
      size = std::min<std::uint64_t>(size, dom_.Unsigned(count, "val", 0));
    }
    size = std::min<std::uint64_t>(size, found.size() + kMaxGapPoints);
    std::vector<T> points(static_cast<std::size_t>(size));
    for (auto& [index, value] : found) {
      if (index < points.size()) points[index] = std::move(value);
    }
    return points;
  }

  std::vector<std::u16string> StringPoints(pugi::xml_node cache) const {
    return Points<std::u16string>(
        cache, [](pugi::xml_node, const std::string& text) { return Utf8ToUtf16(text); });
  }

  std::vector<std::optional<double>> NumberPoints(pugi::xml_node cache) const {
    return Points<std::optional<double>>(
        cache, [&](pugi::xml_node point, const std::string& text) -> std::optional<double> {
          const auto value = ParseDouble(text);
          if (!value) dom_.FailValue(point, "chart value", text);
          return value;
        });
  }

  // Texts of a data source: a string or number reference's cache, a literal, or the last
  // level of a multi-level reference.
  std::vector<std::u16string> Texts(pugi::xml_node source) const {
    if (!source) return {};
    const std::string_view kind = LocalName(source.name());
    if (kind == "strRef") return StringPoints(Child(source, "strCache"));
    if (kind == "strLit") return StringPoints(source);
    if (kind == "numRef" || kind == "numLit") {
      const pugi::xml_node cache = kind == "numRef" ? Child(source, "numCache") : source;
      return Points<std::u16string>(
          cache, [](pugi::xml_node, const std::string& text) { return Utf8ToUtf16(text); });
    }
    if (kind == "multiLvlStrRef") {
      const pugi::xml_node level = Child(Child(source, "multiLvlStrCache"), "lvl");
      return StringPoints(level);
    }
    return {};
  }

  std::vector<std::u16string> DataTexts(pugi::xml_node data) const {
    for (pugi::xml_node source = data.first_child(); source; source = source.next_sibling()) {
      if (source.type() == pugi::node_element) return Texts(source);
    }
    return {};
  }

  std::vector<std::optional<double>> DataNumbers(pugi::xml_node data) const {
    if (const pugi::xml_node reference = Child(data, "numRef"))
      return NumberPoints(Child(reference, "numCache"));
    if (const pugi::xml_node literal = Child(data, "numLit")) return NumberPoints(literal);
    return {};
  }

  model::ChartSeries Series(pugi::xml_node node, model::ChartKind kind) const {
    model::ChartSeries series;
    series.kind = kind;
    const pugi::xml_node name = Child(node, "tx");
    if (const pugi::xml_node reference = Child(name, "strRef")) {
      series.name = Joined(Texts(reference));
    } else if (const pugi::xml_node value = Child(name, "v")) {
      AppendUtf16(series.name, Text(value));
    }
    const bool scatter = kind == model::ChartKind::Scatter || kind == model::ChartKind::Bubble;
    if (scatter) {
      series.xValues = DataNumbers(Child(node, "xVal"));
      series.values = DataNumbers(Child(node, "yVal"));
      series.categories = DataTexts(Child(node, "xVal"));
    } else {
      series.categories = DataTexts(Child(node, "cat"));
      series.values = DataNumbers(Child(node, "val"));
    }
    const pugi::xml_node properties = Child(node, "spPr");
    if (const auto fill = ReadFill(dom_, properties, theme_);
        fill && fill->kind == model::FillKind::Solid) {
      series.color = fill->color.rgb;
    } else if (const auto line = ReadFill(dom_, Child(properties, "ln"), theme_);
               line && line->kind == model::FillKind::Solid) {
      series.color = line->color.rgb;
    }
    return series;
  }

  void ReadAxes(pugi::xml_node plotArea, model::Chart& chart) const {
    bool hasCategoryAxis = false;
    for (pugi::xml_node axis = plotArea.first_child(); axis; axis = axis.next_sibling()) {
      const std::string_view kind = LocalName(axis.name());
      if (kind == "catAx" || kind == "dateAx" || kind == "serAx") hasCategoryAxis = true;
    }
    for (pugi::xml_node axis = plotArea.first_child(); axis; axis = axis.next_sibling()) {
      const std::string_view kind = LocalName(axis.name());
      const std::u16string title = TitleText(Child(axis, "title"));
      if (kind == "catAx" || kind == "dateAx") {
        if (chart.categoryAxisTitle.empty()) chart.categoryAxisTitle = title;
      } else if (kind == "valAx") {
        // Scatter charts have two value axes: the horizontal one holds the x values.
        const std::string_view position = Value(Child(axis, "axPos")).value_or("l");
        const bool horizontal = position == "b" || position == "t";
        if (!hasCategoryAxis && horizontal) {
          if (chart.categoryAxisTitle.empty()) chart.categoryAxisTitle = title;
        } else if (chart.valueAxisTitle.empty()) {
          chart.valueAxisTitle = title;
        }
      }
    }
  }

  const DomPart& dom_;
  const DrawingTheme& theme_;
};

}  // namespace

model::Chart ReadChartPart(const std::string& part, std::string xml, const LoadLimits& limits,
                           const DrawingTheme& theme) {
  const DomPart dom(part, std::move(xml), limits);
  model::Chart chart = ChartReader(dom, theme).Read();
  chart.part = part;
  return chart;
}

}  // namespace vx::spreadsheet::xlsx
