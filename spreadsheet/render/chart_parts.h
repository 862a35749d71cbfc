// The parts of a chart image, each drawn into the box it is given. Title and legend return
// the room they leave for the plot.
#pragma once

#include <string>

#include "spreadsheet/model/drawing.h"
#include "spreadsheet/render/chart_canvas.h"
#include "spreadsheet/render/chart_data.h"

namespace vx::spreadsheet::render {

// The title (up to three lines, centred) at the top of `area`.
Box DrawTitle(Canvas& canvas, const std::string& title, Box area);

// The legend at `position`: series names, or the categories of a pie, with their colours.
Box DrawLegend(Canvas& canvas, const PlotData& plot, model::LegendPosition position, Box area);

struct AxisTitles {
  std::string category;  // UTF-8; empty for none
  std::string value;
};

// Columns, bars, lines, areas and scatter points with their axes, tick labels, gridlines
// and axis titles.
void DrawAxesPlot(Canvas& canvas, const PlotData& plot, const AxisTitles& titles, Box area);

// A pie (or doughnut) of the first series, a slice per point.
void DrawPiePlot(Canvas& canvas, const PlotData& plot, Box area);

}  // namespace vx::spreadsheet::render
