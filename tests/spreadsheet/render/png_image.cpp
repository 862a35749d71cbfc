/*
 * Decodes PNG bytes with cairo's stream reader into a flat, row-major vector of 0xRRGGBB pixels,
 * then answers counting and bounding-box queries over rectangles. The constructor passes the span
 * to cairo through Read, which hands out bytes in order from a Reader cursor, and copies each row
 * of the decoded surface through its stride. Count, Marked and Extent each clip the region to the
 * image before scanning and compare pixels per channel with Near, so a region that runs past the
 * edges only counts what lies inside.
 */
#include "tests/spreadsheet/render/png_image.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vx::spreadsheet::render::testing {
namespace {

struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

cairo_status_t Read(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<Reader*>(closure);
  // Compares the bytes left against the request instead of adding `at + length`, so the check
  // cannot overflow; a short read makes cairo fail the whole decode.
  if (reader->bytes.size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader->bytes.data() + reader->at, length);
  reader->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// Checks blue, green and red one at a time, ignoring bits above 23: 0x595959 against 0x5A5050 at
// tolerance 40 passes, since no channel differs by more than 9.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
        tolerance) {
      return false;
    }
  }
  return true;
}

}  // namespace

PngImage::PngImage(std::span<const std::uint8_t> png) {
  Reader reader{png};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(Read, &reader);
  // On failure width_, height_ and pixels_ stay empty, so Width and Height return 0 and every
  // query counts nothing instead of reading out of range.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    ADD_FAILURE() << "not a PNG: " << cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return;
  }
  // Flushes so that the raw data read next is complete before it is accessed directly.
  cairo_surface_flush(surface);
  width_ = cairo_image_surface_get_width(surface);
  height_ = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Rows are addressed through the stride, which may be wider than four bytes per pixel; the mask
  // keeps RGB and drops the top byte, which holds alpha or is unused.
  pixels_.resize(static_cast<std::size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < width_; ++x)
      pixels_[static_cast<std::size_t>(y) * width_ + x] = row[x] & 0xFFFFFF;
  }
  cairo_surface_destroy(surface);
}

int PngImage::Count(std::uint32_t rgb, Region region, int tolerance) const {
  int count = 0;
  for (int y = std::max(0, region.top); y < std::min(height_, region.bottom); ++y) {
    for (int x = std::max(0, region.left); x < std::min(width_, region.right); ++x) {
      if (Near(At(x, y), rgb, tolerance)) ++count;
    }
  }
  return count;
}

int PngImage::Marked(Region region) const {
  int count = 0;
  for (int y = std::max(0, region.top); y < std::min(height_, region.bottom); ++y) {
    for (int x = std::max(0, region.left); x < std::min(width_, region.right); ++x) {
      // Anything farther than 40 from white on some channel counts, so faint anti-aliased fringes
      // near white are left out.
      if (!Near(At(x, y), 0xFFFFFF, 40)) ++count;
    }
  }
  return count;
}

Region PngImage::Extent(std::uint32_t rgb, Region region, int tolerance) const {
  // Starts inverted so that no match leaves right <= left; in a 600-wide image with no match the
  // result is {600, height, 0, 0}.
  Region extent{width_, height_, 0, 0};
  for (int y = std::max(0, region.top); y < std::min(height_, region.bottom); ++y) {
    for (int x = std::max(0, region.left); x < std::min(width_, region.right); ++x) {
      if (!Near(At(x, y), rgb, tolerance)) continue;
      extent.left = std::min(extent.left, x);
      extent.top = std::min(extent.top, y);
      extent.right = std::max(extent.right, x + 1);
      extent.bottom = std::max(extent.bottom, y + 1);
    }
  }
  return extent;
}

}  // namespace vx::spreadsheet::render::testing
