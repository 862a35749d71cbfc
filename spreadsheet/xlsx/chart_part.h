// A chart part (xl/charts/chartN.xml): the kind and grouping of its first plot, its title,
// the series of every plot with their names, categories and values from the caches the file
// keeps, the axis titles and the legend position. A series without caches stays empty.
#pragma once

#include <string>

#include "spreadsheet/model/drawing.h"
#include "spreadsheet/xlsx/drawing_properties.h"
#include "spreadsheet/xlsx/load_limits.h"

namespace vx::spreadsheet::xlsx {

// Throws LoadError naming `part` for XML that cannot be read or a malformed value.
model::Chart ReadChartPart(const std::string& part, std::string xml, const LoadLimits& limits,
                           const DrawingTheme& theme);

}  // namespace vx::spreadsheet::xlsx
