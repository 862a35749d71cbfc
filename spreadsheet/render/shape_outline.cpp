/*
 * Builds the outline of a preset geometry in its own box (0,0)-(w,h), with y growing downward. A
 * static table maps each preset name to a builder that reads the preset's adjustments through
 * Adjust. Each builder returns either a box kind (rectangle, rounded rectangle, ellipse) or
 * explicit polygon or polyline points. PresetOutline first turns zero-sized shapes into lines and
 * folds connector variants into the three-segment ones; unknown names get the default rectangle.
 * OutlinePoints then turns any outline into points, sampling ellipses and rounded corners, for
 * bounding and for drawing shapes that can't be drawn as boxes.
 */
#include "spreadsheet/render/shape_outline.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>

namespace vx::spreadsheet::render {
namespace {

// Steps per Bezier curve and per quarter ellipse; a rounded corner uses a quarter of them.
constexpr int kCurveSteps = 16;

// The preset's adjustments with its defaults where the object gives none (or nonsense).
class Adjust {
 public:
  Adjust(std::span<const double> given) : given_(given) {}
  double operator()(std::size_t index, double fallback, double low = 0, double high = 1) const {
    // A missing index or a non-finite value gives the fallback unclamped, while given values are
    // clamped to [low, high]. With only {0.3} given, adj(1, 0.5, 0, 2) is 0.5; with 3 given,
    // adj(0, 0.5) is 1.
    const double value = index < given_.size() ? given_[index] : fallback;
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
  }

 private:
  std::span<const double> given_;
};

struct Box {
  // ss scales most adjustments, so they are fractions of the shorter side.
  double w, h, ss;  // width, height and the shorter side
};

Outline Polygon(std::vector<OutlinePoint> points) {
  return {OutlineKind::Polygon, std::move(points)};
}
Outline Polyline(std::vector<OutlinePoint> points) {
  return {OutlineKind::Polyline, std::move(points)};
}

// A cubic Bezier curve from `a` to `d` in steps, `a` itself excluded.
void AddCurve(std::vector<OutlinePoint>& points, OutlinePoint a, OutlinePoint b, OutlinePoint c,
              OutlinePoint d) {
  // Adds kCurveSteps points ending exactly at d (t = 1); the caller must add a itself.
  for (int i = 1; i <= kCurveSteps; ++i) {
    const double t = static_cast<double>(i) / kCurveSteps, u = 1 - t;
    points.push_back(
        {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
         u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y});
  }
}

Outline RightArrow(const Box& b, const Adjust& adj) {
  // half is half the shaft's thickness, and head is where the head's base starts, never below 0.
  // For a 100×40 box with defaults, half is 10 and head is 100 − 0.5·40 = 80, so the shaft runs
  // from y 10 to 30 and the tip is at (100, 20).
  const double half = adj(0, 0.5) * b.h / 2, head = b.w - adj(1, 0.5, 0, 2) * b.ss;
  const double x = std::max(0.0, head);
  return Polygon({{0, b.h / 2 - half},
                  {x, b.h / 2 - half},
                  {x, 0},
                  {b.w, b.h / 2},
                  {x, b.h},
                  {x, b.h / 2 + half},
                  {0, b.h / 2 + half}});
}

Outline DownArrow(const Box& b, const Adjust& adj) {
  // The same construction as RightArrow, with width and height swapped.
  const double half = adj(0, 0.5) * b.w / 2, head = b.h - adj(1, 0.5, 0, 2) * b.ss;
  const double y = std::max(0.0, head);
  return Polygon({{b.w / 2 - half, 0},
                  {b.w / 2 + half, 0},
                  {b.w / 2 + half, y},
                  {b.w, y},
                  {b.w / 2, b.h},
                  {0, y},
                  {b.w / 2 - half, y}});
}

Outline Mirrored(Outline outline, const Box& b, bool acrossX) {
  // acrossX mirrors left to right (leftArrow from rightArrow), otherwise top to bottom (upArrow
  // from downArrow); b must be the box the outline was built for.
  for (OutlinePoint& p : outline.points) {
    if (acrossX) {
      p.x = b.w - p.x;
    } else {
      p.y = b.h - p.y;
    }
  }
  return outline;
}

Outline Star(const Box& b, int corners, double inner) {
  std::vector<OutlinePoint> points;
  for (int i = 0; i < 2 * corners; ++i) {
    // The points alternate between the outer radius 1 and the inner ratio, starting straight up
    // and stepping π/corners, so star4 gives 8 points 45° apart. The radii scale with half the
    // width and half the height, so the star stretches to its box.
    const double radius = i % 2 == 0 ? 1.0 : inner;
    const double angle = -M_PI / 2 + i * M_PI / corners;
    points.push_back(
        {b.w / 2 * (1 + radius * std::cos(angle)), b.h / 2 * (1 + radius * std::sin(angle))});
  }
  return Polygon(std::move(points));
}

using Builder = std::function<Outline(const Box&, const Adjust&)>;

const std::unordered_map<std::string_view, Builder>& Builders() {
  // Built once, on first use; the keys view string literals, so they stay valid for the program's
  // life.
  static const std::unordered_map<std::string_view, Builder> builders = {
      {"rect", [](const Box&, const Adjust&) { return Outline{}; }},
      {"roundRect",
       [](const Box& b, const Adjust& adj) {
         // cornerWidth is the full width of the corner ellipse, twice its radius: the default
         // 0.16667 of a 60 pt short side gives 20, a 10 pt radius.
         const double corner = 2 * adj(0, 0.16667, 0, 0.5) * b.ss;
         return Outline{OutlineKind::RoundRect, {}, corner, corner};
       }},
      {"flowChartAlternateProcess",
       [](const Box& b, const Adjust&) {
         return Outline{OutlineKind::RoundRect, {}, b.ss / 3, b.ss / 3};
       }},
      {"flowChartTerminator",
       [](const Box& b, const Adjust&) {
         // A corner ellipse as tall as the box rounds each end fully.
         return Outline{OutlineKind::RoundRect, {}, std::min(b.w, b.h), b.h};
       }},
      {"ellipse", [](const Box&, const Adjust&) { return Outline{OutlineKind::Ellipse}; }},
      {"flowChartConnector",
       [](const Box&, const Adjust&) { return Outline{OutlineKind::Ellipse}; }},
      {"triangle",
       [](const Box& b, const Adjust& adj) {
         return Polygon({{adj(0, 0.5) * b.w, 0}, {b.w, b.h}, {0, b.h}});
       }},
      {"flowChartExtract",
       [](const Box& b, const Adjust&) {
         return Polygon({{b.w / 2, 0}, {b.w, b.h}, {0, b.h}});
       }},
      {"flowChartMerge",
       [](const Box& b, const Adjust&) {
         return Polygon({{0, 0}, {b.w, 0}, {b.w / 2, b.h}});
       }},
      {"rtTriangle",
       [](const Box& b, const Adjust&) {
         return Polygon({{0, 0}, {b.w, b.h}, {0, b.h}});
       }},
      {"diamond",
       [](const Box& b, const Adjust&) {
         return Polygon({{b.w / 2, 0}, {b.w, b.h / 2}, {b.w / 2, b.h}, {0, b.h / 2}});
       }},
      {"flowChartDecision",
       [](const Box& b, const Adjust&) {
         return Polygon({{b.w / 2, 0}, {b.w, b.h / 2}, {b.w / 2, b.h}, {0, b.h / 2}});
       }},
      {"parallelogram",
       [](const Box& b, const Adjust& adj) {
         // The slant is capped at the width so that the top and bottom edges keep their order.
         const double a = std::min(adj(0, 0.25, 0, 2) * b.ss, b.w);
         return Polygon({{a, 0}, {b.w, 0}, {b.w - a, b.h}, {0, b.h}});
       }},
      {"flowChartInputOutput",
       [](const Box& b, const Adjust&) {
         return Polygon({{b.w / 5, 0}, {b.w, 0}, {b.w * 4 / 5, b.h}, {0, b.h}});
       }},
      {"trapezoid",
       [](const Box& b, const Adjust& adj) {
         // Capped at half the width so that the two slanted sides meet at most in the middle.
         const double a = std::min(adj(0, 0.25, 0, 2) * b.ss, b.w / 2);
         return Polygon({{0, b.h}, {a, 0}, {b.w - a, 0}, {b.w, b.h}});
       }},
      {"hexagon",
       [](const Box& b, const Adjust& adj) {
         const double a = std::min(adj(0, 0.25, 0, 2) * b.ss, b.w / 2);
         return Polygon(
             {{0, b.h / 2}, {a, 0}, {b.w - a, 0}, {b.w, b.h / 2}, {b.w - a, b.h}, {a, b.h}});
       }},
      {"octagon",
       [](const Box& b, const Adjust& adj) {
         const double a = adj(0, 0.29289, 0, 0.5) * b.ss;
         return Polygon({{a, 0},
                         {b.w - a, 0},
                         {b.w, a},
                         {b.w, b.h - a},
                         {b.w - a, b.h},
                         {a, b.h},
                         {0, b.h - a},
                         {0, a}});
       }},
      {"pentagon",
       [](const Box& b, const Adjust&) {
         return Polygon({{b.w / 2, 0},
                         {b.w, 0.382 * b.h},
                         {0.809 * b.w, b.h},
                         {0.191 * b.w, b.h},
                         {0, 0.382 * b.h}});
       }},
      {"homePlate",
       [](const Box& b, const Adjust& adj) {
         // The point's base starts adj·ss from the right edge, never left of the left edge.
         const double x = std::max(0.0, b.w - adj(0, 0.5, 0, 2) * b.ss);
         return Polygon({{0, 0}, {x, 0}, {b.w, b.h / 2}, {x, b.h}, {0, b.h}});
       }},
      {"chevron",
       [](const Box& b, const Adjust& adj) {
         const double a = std::min(adj(0, 0.5, 0, 2) * b.ss, b.w);
         return Polygon(
             {{0, 0}, {b.w - a, 0}, {b.w, b.h / 2}, {b.w - a, b.h}, {0, b.h}, {a, b.h / 2}});
       }},
      {"plus",
       [](const Box& b, const Adjust& adj) {
         const double a = adj(0, 0.25, 0, 0.5) * b.ss;
         return Polygon({{a, 0},
                         {b.w - a, 0},
                         {b.w - a, a},
                         {b.w, a},
                         {b.w, b.h - a},
                         {b.w - a, b.h - a},
                         {b.w - a, b.h},
                         {a, b.h},
                         {a, b.h - a},
                         {0, b.h - a},
                         {0, a},
                         {a, a}});
       }},
      {"star4", [](const Box& b, const Adjust&) { return Star(b, 4, 0.25); }},
      {"star5", [](const Box& b, const Adjust&) { return Star(b, 5, 0.382); }},
      {"star6", [](const Box& b, const Adjust&) { return Star(b, 6, 0.577); }},
      {"star8", [](const Box& b, const Adjust&) { return Star(b, 8, 0.75); }},
      {"rightArrow", RightArrow},
      {"leftArrow",
       [](const Box& b, const Adjust& adj) { return Mirrored(RightArrow(b, adj), b, true); }},
      {"downArrow", DownArrow},
      {"upArrow",
       [](const Box& b, const Adjust& adj) { return Mirrored(DownArrow(b, adj), b, false); }},
      {"line",
       [](const Box& b, const Adjust&) {
         return Polyline({{0, 0}, {b.w, b.h}});
       }},
      {"straightConnector1",
       [](const Box& b, const Adjust&) {
         return Polyline({{0, 0}, {b.w, b.h}});
       }},
      {"bentConnector2",
       [](const Box& b, const Adjust&) {
         return Polyline({{0, 0}, {b.w, 0}, {b.w, b.h}});
       }},
      {"bentConnector3",
       [](const Box& b, const Adjust& adj) {
         // The middle leg may lie up to ten widths outside the box on either side.
         const double x = adj(0, 0.5, -10, 10) * b.w;
         return Polyline({{0, 0}, {x, 0}, {x, b.h}, {b.w, b.h}});
       }},
      {"curvedConnector3",
       [](const Box& b, const Adjust& adj) {
         const double x = adj(0, 0.5, -10, 10) * b.w;
         // The start point is added here because AddCurve leaves it out; control points at (x,0)
         // and (x,h) bend the curve toward the middle leg's position.
         std::vector<OutlinePoint> points{{0, 0}};
         AddCurve(points, {0, 0}, {x, 0}, {x, b.h}, {b.w, b.h});
         return Polyline(std::move(points));
       }},
  };
  return builders;
}

}  // namespace

Outline PresetOutline(std::string_view preset, std::span<const double> adjustments, double width,
                      double height) {
  // A zero or negative size gives a straight line from corner to corner, whatever the preset.
  if (width <= 0 || height <= 0) return Polyline({{0, 0}, {width, height}});
  // Connectors of more bends draw as the three-segment ones.
  std::string name(preset);
  if (name == "bentConnector4" || name == "bentConnector5") name = "bentConnector3";
  if (name == "curvedConnector2" || name == "curvedConnector4" || name == "curvedConnector5") {
    name = "curvedConnector3";
  }
  const auto found = Builders().find(name);
  // Unknown presets get the default rectangle.
  if (found == Builders().end()) return Outline{};
  const Box box{width, height, std::min(width, height)};
  // Adjustments written for a renamed connector are not passed on, so its builder uses the
  // defaults.
  const bool sameAdjustments = name == preset;
  return found->second(box, Adjust(sameAdjustments ? adjustments : std::span<const double>{}));
}

std::vector<OutlinePoint> OutlinePoints(const Outline& outline, double width, double height) {
  switch (outline.kind) {
    case OutlineKind::Polygon:
    case OutlineKind::Polyline:
      // Polygon and polyline points are returned as stored; only the box kinds need width and
      // height.
      return outline.points;
    case OutlineKind::Rectangle:
      return {{0, 0}, {width, 0}, {width, height}, {0, height}};
    case OutlineKind::Ellipse: {
      std::vector<OutlinePoint> points;
      // 64 points starting at the middle of the right side and going clockwise in the y-down box;
      // the last one stops a step short of closing.
      for (int i = 0; i < 4 * kCurveSteps; ++i) {
        const double angle = i * M_PI / (2 * kCurveSteps);
        points.push_back({width / 2 * (1 + std::cos(angle)), height / 2 * (1 + std::sin(angle))});
      }
      return points;
    }
    case OutlineKind::RoundRect: {
      // Each radius is capped at half its side, so opposite corners never overlap.
      const double rx = std::min(outline.cornerWidth, width) / 2;
      const double ry = std::min(outline.cornerHeight, height) / 2;
      // Corner centres clockwise from the top right, each with its quarter arc.
      const OutlinePoint centres[] = {
          {width - rx, ry}, {width - rx, height - ry}, {rx, height - ry}, {rx, ry}};
      std::vector<OutlinePoint> points;
      for (int corner = 0; corner < 4; ++corner) {
        // Five points per corner, both ends included, so the straight edges run between
        // neighbouring arcs; 20 points in all. Corner 0 runs from (w−rx, 0) on the top edge to (w,
        // ry) on the right edge.
        for (int i = 0; i <= kCurveSteps / 4; ++i) {
          const double angle =
              -M_PI / 2 + (corner + static_cast<double>(i) / (kCurveSteps / 4)) * M_PI / 2;
          points.push_back(
              {centres[corner].x + rx * std::cos(angle), centres[corner].y + ry * std::sin(angle)});
        }
      }
      return points;
    }
  }
  // Reached by no listed kind; it keeps every path returning a value.
  return {};
}

}  // namespace vx::spreadsheet::render
