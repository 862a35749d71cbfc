// The add-in's own picture, drawn here pixel by pixel and kept as a complete Windows bitmap
// file: file header, 40-byte information header, then 32 rows of 32 BGRA pixels from the
// bottom row up.
#include <array>

#include "resources/binary_resources.h"

namespace vx::resources {
namespace {

constexpr int kSize = 32;
constexpr std::size_t kHeaderBytes = 14 + 40;
constexpr std::size_t kFileBytes = kHeaderBytes + kSize * kSize * 4;  // 4150

using Bitmap = std::array<std::uint8_t, kFileBytes>;

constexpr void Put16(Bitmap& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
constexpr void Put32(Bitmap& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The colour (0xAARRGGBB) of the pixel at x, y counted from the top left.
constexpr std::uint32_t PixelAt(int x, int y) {
  constexpr std::uint32_t kClear = 0x00000000;
  constexpr std::uint32_t kBorder = 0xFF404040;
  constexpr std::uint32_t kHeader = 0xFF2B579A;
  constexpr std::uint32_t kGrid = 0xFFB0B0B0;
  constexpr std::uint32_t kPaper = 0xFFFFFFFF;
  constexpr std::uint32_t kArrow = 0xFF1E9E3A;
  // The arrow: a shaft from (18,24) to (27,24) and a head pointing right at x = 31.
  const int dy = y - 24 < 0 ? 24 - y : y - 24;
  if (y >= 23 && y <= 25 && x >= 18 && x <= 26) return kArrow;
  if (x >= 26 && x <= 31 && dy <= 31 - x) return kArrow;
  // The sheet: 2..25 across, 3..28 down, with a border, a header row and a grid.
  if (x < 2 || x > 25 || y < 3 || y > 28) return kClear;
  if (x == 2 || x == 25 || y == 3 || y == 28) return kBorder;
  if (y <= 8) return kHeader;
  if (x == 10 || x == 17 || (y - 3) % 5 == 0) return kGrid;
  return kPaper;
}

constexpr Bitmap Draw() {
  Bitmap b{};
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, kFileBytes);
  Put32(b, 10, kHeaderBytes);
  Put32(b, 14, 40);
  Put32(b, 18, kSize);
  Put32(b, 22, kSize);  // positive height: bottom row first
  Put16(b, 26, 1);      // planes
  Put16(b, 28, 32);     // bits per pixel
  Put32(b, 30, 0);      // uncompressed
  Put32(b, 34, kSize * kSize * 4);
  Put32(b, 38, 2835);  // 72 pixels per inch
  Put32(b, 42, 2835);
  std::size_t at = kHeaderBytes;
  for (int row = kSize - 1; row >= 0; --row) {
    for (int x = 0; x < kSize; ++x) {
      Put32(b, at, PixelAt(x, row));  // B, G, R, A in memory
      at += 4;
    }
  }
  return b;
}

constexpr Bitmap kPicture = Draw();
static_assert(kPicture.size() == 4150);

}  // namespace

std::span<const std::uint8_t> RibbonPicture() {
  return kPicture;
}

}  // namespace vx::resources
