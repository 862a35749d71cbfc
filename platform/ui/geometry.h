// Points and rectangles in pixels, as the window layer and owner drawing use them.
#pragma once

namespace vx::ui {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  bool Empty() const { return right <= left || bottom <= top; }
  void Offset(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
  }
  void Deflate(int d) {
    left += d;
    top += d;
    right -= d;
    bottom -= d;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Dialog units to pixels, with the base units of the dialogs' 8-point font at 96 dpi.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;
constexpr int DialogUnitsToPixelsX(int units) {
  return units * kBaseUnitX / 4;
}
constexpr int DialogUnitsToPixelsY(int units) {
  return units * kBaseUnitY / 8;
}

}  // namespace vx::ui
