#include "spreadsheet/om/colors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vx::spreadsheet::om {
namespace {

std::int32_t FromRrggbb(std::uint32_t rrggbb) {
  const std::uint32_t red = (rrggbb >> 16) & 0xFF;
  const std::uint32_t green = (rrggbb >> 8) & 0xFF;
  const std::uint32_t blue = rrggbb & 0xFF;
  return static_cast<std::int32_t>(red | green << 8 | blue << 16);
}

// Tint as the file format defines it: in HLS space, the luminance moves towards white for a
// positive tint and towards black for a negative one.
std::uint32_t ApplyTint(std::uint32_t rrggbb, double tint) {
  if (tint == 0) return rrggbb;
  double r = ((rrggbb >> 16) & 0xFF) / 255.0, g = ((rrggbb >> 8) & 0xFF) / 255.0,
         b = (rrggbb & 0xFF) / 255.0;
  const double maxC = std::max({r, g, b}), minC = std::min({r, g, b});
  double h = 0, s = 0, l = (maxC + minC) / 2;
  if (maxC != minC) {
    const double d = maxC - minC;
    s = l > 0.5 ? d / (2 - maxC - minC) : d / (maxC + minC);
    if (maxC == r) {
      h = (g - b) / d + (g < b ? 6 : 0);
    } else if (maxC == g) {
      h = (b - r) / d + 2;
    } else {
      h = (r - g) / d + 4;
    }
    h /= 6;
  }
  l = tint < 0 ? l * (1 + tint) : l * (1 - tint) + tint;
  auto hueToRgb = [](double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
  };
  if (s == 0) {
    r = g = b = l;
  } else {
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    r = hueToRgb(p, q, h + 1.0 / 3);
    g = hueToRgb(p, q, h);
    b = hueToRgb(p, q, h - 1.0 / 3);
  }
  auto byte = [](double v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  return byte(r) << 16 | byte(g) << 8 | byte(b);
}

}  // namespace

bool IsAutomaticColor(const model::Color& color) {
  using K = model::Color::Kind;
  return color.kind == K::None || color.kind == K::Automatic ||
         (color.kind == K::Indexed && color.index >= 64);
}

std::int32_t ExcelRgb(const model::Color& color, const model::Styles& styles,
                      std::int32_t automatic) {
  switch (color.kind) {
    case model::Color::Kind::Rgb:
      return FromRrggbb(ApplyTint(color.argb & 0xFFFFFF, color.tint));
    case model::Color::Kind::Theme: {
      // Theme colour numbers in cells swap the dark and light pairs of the scheme.
      static constexpr std::uint32_t kSchemeIndex[] = {1, 0, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11};
      const std::uint32_t index = color.index < 12 ? kSchemeIndex[color.index] : 0;
      return FromRrggbb(ApplyTint(styles.themeColors[index], color.tint));
    }
    case model::Color::Kind::Indexed:
      if (color.index < styles.indexedColors.size()) {
        return FromRrggbb(ApplyTint(styles.indexedColors[color.index], color.tint));
      }
      return automatic;  // 64 and 65: the system's foreground and background
    case model::Color::Kind::Automatic:
    case model::Color::Kind::None:
      break;
  }
  return automatic;
}

std::int32_t NearestColorIndex(std::int32_t rgb, const model::Styles& styles) {
  // Asked for every filled cell an import reads: the components are taken apart once, and a
  // colour of the palette itself ends the search (nothing comes closer, and ties keep the
  // lower index anyway).
  const long red = rgb & 0xFF, green = (rgb >> 8) & 0xFF, blue = (rgb >> 16) & 0xFF;
  std::int32_t best = 1;
  long bestDistance = std::numeric_limits<long>::max();
  for (std::int32_t index = 1; index <= 56; ++index) {
    const std::uint32_t candidate = styles.indexedColors[static_cast<std::size_t>(index) + 7];
    const long dr = red - static_cast<long>((candidate >> 16) & 0xFF);
    const long dg = green - static_cast<long>((candidate >> 8) & 0xFF);
    const long db = blue - static_cast<long>(candidate & 0xFF);
    const long distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = index;
      if (distance == 0) break;
    }
  }
  return best;
}

std::int32_t PaletteColor(std::int32_t colorIndex, const model::Styles& styles) {
  if (colorIndex < 1 || colorIndex > 56) return 0;
  return FromRrggbb(styles.indexedColors[static_cast<std::size_t>(colorIndex) + 7]);
}

}  // namespace vx::spreadsheet::om
