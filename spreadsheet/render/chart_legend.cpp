// Title and legend of a chart.
#include <algorithm>
#include <string_view>
#include <vector>

#include "spreadsheet/render/chart_parts.h"

namespace vx::spreadsheet::render {
namespace {

// DrawTitle stops after this many lines, so text after the third line break is never drawn.
constexpr std::size_t kMaxTitleLines = 3;
// Legends never show more entries than this; the rest would not fit on any chart.
constexpr std::size_t kMaxLegendEntries = 200;

// One legend row. The label is a view into the PlotData's categories or series names, so entries
// must not outlive the plot they came from.
struct LegendEntry {
  std::string_view label;
  std::uint32_t color;
};

// A pie or doughnut lists its categories, coloured with PaletteColor of their index just as
// DrawPiePlot colours its slices. Every other layout lists the series with their own colours. Both
// stop at kMaxLegendEntries.
std::vector<LegendEntry> Entries(const PlotData& plot) {
  std::vector<LegendEntry> entries;
  const bool round = plot.layout == PlotKind::Pie || plot.layout == PlotKind::Doughnut;
  if (round) {
    for (std::size_t i = 0; i < plot.categories.size() && entries.size() < kMaxLegendEntries; ++i) {
      entries.push_back({plot.categories[i], PaletteColor(i)});
    }
  } else {
    for (const PlotSeries& series : plot.series) {
      if (entries.size() == kMaxLegendEntries) break;
      entries.push_back({series.name, series.color});
    }
  }
  return entries;
}

// Position and size are rounded to whole pixels and the side kept at least 1, so even a tiny font
// leaves a visible, sharp square centred on centreY.
void Swatch(Canvas& canvas, double x, double centreY, double side, std::uint32_t color) {
  canvas.SetColor(color);
  cairo_rectangle(canvas.context, std::round(x), std::round(centreY - side / 2),
                  std::max(1.0, std::round(side)), std::max(1.0, std::round(side)));
  cairo_fill(canvas.context);
}

}  // namespace

// Splits the title at \n, \r or \v, fits each piece to the area's width and centres it. The area
// comes back with its top cut below the last line plus 4 pixels, or unchanged for an empty title.
Box DrawTitle(Canvas& canvas, const std::string& title, Box area) {
  if (title.empty() || area.height <= 0) return area;
  const TextStyle style = canvas.Style(14);
  const double line = canvas.text.LineHeight(style);
  double y = area.y + canvas.Pixels(6);
  std::size_t start = 0;
  for (std::size_t count = 0; count < kMaxTitleLines && start <= title.size(); ++count) {
    std::size_t end = title.find_first_of("\n\r\v", start);
    if (end == std::string::npos) end = title.size();
    const std::string text =
        canvas.text.Fit(std::string_view(title).substr(start, end - start), style, area.width);
    canvas.text.Draw(text, style, area.x + area.width / 2, y, Align::Centre, Align::Start);
    y += line;
    start = end + 1;
  }
  return area.Inset(0, y - area.y + canvas.Pixels(4), 0, 0);
}

Box DrawLegend(Canvas& canvas, const PlotData& plot, model::LegendPosition position, Box area) {
  if (position == model::LegendPosition::None) return area;
  const std::vector<LegendEntry> entries = Entries(plot);
  if (entries.empty()) return area;
  const TextStyle style = canvas.Style(9);
  // Rows are 30% taller than the font's line and the swatch is 45% of a row: a 20-pixel line gives
  // 26-pixel rows and 11.7-pixel squares.
  const double line = canvas.text.LineHeight(style) * 1.3;
  const double side = line * 0.45;
  const double gap = canvas.Pixels(6);
  const double margin = canvas.Pixels(8);

  // Right, Left and TopRight stack entries in one column; every other position lays them out in
  // rows at the top or bottom.
  const bool vertical = position == model::LegendPosition::Right ||
                        position == model::LegendPosition::Left ||
                        position == model::LegendPosition::TopRight;
  if (vertical) {
    double labelWidth = 0;
    for (const LegendEntry& entry : entries) {
      labelWidth = std::max(labelWidth, canvas.text.Width(entry.label, style));
    }
    // The column fits the swatch, gap and widest label, but never exceeds a third of the area less
    // both margins.
    const double width =
        std::min(side + gap + labelWidth, std::max(0.0, area.width / 3 - 2 * margin));
    // Only whole rows that fit the height are drawn: 300 pixels of 26-pixel rows show 11 entries.
    const std::size_t shown =
        std::min(entries.size(), static_cast<std::size_t>(std::max(0.0, area.height / line)));
    const double height = shown * line;
    const double left =
        position == model::LegendPosition::Left ? area.x + margin : area.Right() - margin - width;
    const double top = position == model::LegendPosition::TopRight
                           ? area.y + margin
                           : area.y + (area.height - height) / 2;
    for (std::size_t i = 0; i < shown; ++i) {
      const double centre = top + (i + 0.5) * line;
      Swatch(canvas, left, centre, side, entries[i].color);
      const std::string label =
          canvas.text.Fit(entries[i].label, style, std::max(0.0, width - side - gap));
      canvas.text.Draw(label, style, left + side + gap, centre, Align::Start, Align::Centre);
    }
    // The column plus a margin on each side comes off the left edge for Left and off the right
    // edge for Right and TopRight.
    const double room = width + 2 * margin;
    return position == model::LegendPosition::Left ? area.Inset(room, 0, 0, 0)
                                                   : area.Inset(0, 0, room, 0);
  }

  // Top and bottom: entries left to right in up to three centred rows.
  const double maxEntry = area.width / 2;
  std::vector<std::vector<std::pair<const LegendEntry*, double>>> rows(1);
  double rowWidth = 0;
  for (const LegendEntry& entry : entries) {
    // [gap] swatch [gap] label [gap]
    const double width = 3 * gap + side + std::min(canvas.text.Width(entry.label, style), maxEntry);
    // A row is broken only when it already holds an entry, so one entry wider than the area still
    // gets a row. Once a fourth row would be needed, the remaining entries are dropped.
    if (!rows.back().empty() && rowWidth + width > area.width) {
      if (rows.size() == 3) break;
      rows.emplace_back();
      rowWidth = 0;
    }
    rows.back().emplace_back(&entry, width);
    rowWidth += width;
  }
  const double height = rows.size() * line;
  const double top = position == model::LegendPosition::Top
                         ? area.y + canvas.Pixels(4)
                         : area.Bottom() - canvas.Pixels(4) - height;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    double total = 0;
    for (const auto& cell : rows[r])
      total += cell.second;
    double x = area.x + std::max(0.0, (area.width - total) / 2);
    const double centre = top + (r + 0.5) * line;
    for (const auto& [entry, width] : rows[r]) {
      Swatch(canvas, x + gap, centre, side, entry->color);
      // The label gets its cell less the three gaps and the swatch; the half pixel keeps float
      // error from cutting a label that was measured to fit exactly.
      const std::string label = canvas.text.Fit(entry->label, style, width - 3 * gap - side + 0.5);
      canvas.text.Draw(label, style, x + 2 * gap + side, centre, Align::Start, Align::Centre);
      x += width;
    }
  }
  // The rows plus 8 pixels come off the top for Top and off the bottom for every other row layout.
  const double room = height + canvas.Pixels(8);
  return position == model::LegendPosition::Top ? area.Inset(0, room, 0, 0)
                                                : area.Inset(0, 0, 0, room);
}

}  // namespace vx::spreadsheet::render
