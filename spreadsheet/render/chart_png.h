// Chart export: a chart drawn from the cached values of its series, encoded as PNG.
#pragma once

#include <cstdint>
#include <vector>

#include "spreadsheet/model/drawing.h"

namespace vx::spreadsheet::render {

// Sizes beyond this are drawn at this size: the image stays within 64 MB while drawn.
inline constexpr int kMaxChartPixels = 4096;

// The chart drawn from its cached series as a PNG file's bytes, width x height pixels
// (the object model passes the shape's size in points at 96 dpi: points * 4 / 3). Each side
// is clamped to 1..kMaxChartPixels. Column, bar, line, area, scatter, pie and doughnut
// charts are drawn as such; the other kinds as columns. Empty only when cairo cannot
// allocate the image.
std::vector<std::uint8_t> RenderChartPng(const model::Chart& chart, int widthPixels,
                                         int heightPixels);

}  // namespace vx::spreadsheet::render
