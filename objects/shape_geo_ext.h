// The extents of the shapes one shape pass has sent, so that a shape lying exactly on top of
// one already sent (a copy pasted in place) is not sent twice.
#pragma once

#include <cstdint>
#include <vector>

namespace vx {

struct CShapeGeoExt {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  std::int32_t first = 0;  // two integers that the shape pass leaves at 0
  std::int32_t second = 0;

  void Clear() { *this = CShapeGeoExt{}; }
  void Set(double l, double t, double w, double h, std::int32_t a, std::int32_t b) {
    *this = CShapeGeoExt{l, t, w, h, a, b};
  }
  // Left, top, width and height within 1e-6; the integers too when neither width nor
  // height is 0.
  bool SameExtent(const CShapeGeoExt& other) const;
};

class CShapeGeoExtArray {
 public:
  void Add(const CShapeGeoExt& extent) { elements_.push_back(extent); }
  // The index of an element with the same extent; -1 when there is none.
  std::int32_t Find(const CShapeGeoExt& extent) const;
  std::size_t size() const { return elements_.size(); }

 private:
  std::vector<CShapeGeoExt> elements_;
};

}  // namespace vx
