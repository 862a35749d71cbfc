// A PNG decoded by cairo's own reader, with the pixel queries the chart tests make.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vx::spreadsheet::render::testing {

struct Region {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
};

class PngImage {
 public:
  // Fails the test (and leaves the image empty) when the bytes are not a PNG.
  explicit PngImage(std::span<const std::uint8_t> png);

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  Region All() const { return {0, 0, width_, height_}; }

  // Pixels within `tolerance` of `rgb` on every channel.
  int Count(std::uint32_t rgb, Region region, int tolerance = 0) const;
  // Pixels that are neither white nor near-white.
  int Marked(Region region) const;
  // The bounding box of the pixels near `rgb`; empty (right <= left) without any.
  Region Extent(std::uint32_t rgb, Region region, int tolerance = 0) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;  // 0xRRGGBB
};

}  // namespace vx::spreadsheet::render::testing
