// The outline of a preset geometry inside the shape's own box (0,0)-(width,height): a
// rectangle, rounded rectangle or ellipse where the preset is one, else the polygon of its
// corners or the polyline of a line or connector. Presets without an outline here are
// drawn as their bounding rectangle.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace vx::spreadsheet::render {

struct OutlinePoint {
  double x = 0;
  double y = 0;
};

enum class OutlineKind : std::uint8_t { Rectangle, RoundRect, Ellipse, Polygon, Polyline };

struct Outline {
  OutlineKind kind = OutlineKind::Rectangle;
  std::vector<OutlinePoint> points;  // Polygon and Polyline
  double cornerWidth = 0;            // RoundRect: the ellipse of its corners
  double cornerHeight = 0;
};

// `adjustments` as the object model reports them (fractions of the size), the preset's
// defaults where one is missing. A shape with no width or no height is a line across it.
Outline PresetOutline(std::string_view preset, std::span<const double> adjustments, double width,
                      double height);

// The outline as a polygon (or polyline) of points: curves are followed in short steps.
std::vector<OutlinePoint> OutlinePoints(const Outline& outline, double width, double height);

}  // namespace vx::spreadsheet::render
