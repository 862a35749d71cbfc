/*
 * Compares shape extents within a 1e-6 tolerance and finds a stored match by scanning in insertion
 * order, returning the first matching index.
 */
#include "objects/shape_geo_ext.h"

#include <cmath>

namespace vx {
namespace {

constexpr double kTolerance = 1e-6;

bool Near(double a, double b) {
  return std::fabs(a - b) < kTolerance;
}

}  // namespace

bool CShapeGeoExt::SameExtent(const CShapeGeoExt& other) const {
  if (!Near(left, other.left) || !Near(top, other.top) || !Near(width, other.width) ||
      !Near(height, other.height)) {
    return false;
  }
  // Extents with a zero width or height match on the four measures alone, and the two integers are
  // ignored.
  if (Near(width, 0) || Near(height, 0)) return true;
  return first == other.first && second == other.second;
}

std::int32_t CShapeGeoExtArray::Find(const CShapeGeoExt& extent) const {
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    if (elements_[i].SameExtent(extent)) return static_cast<std::int32_t>(i);
  }
  return -1;
}

}  // namespace vx
