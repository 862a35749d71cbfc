// The built-in palette of the colour picker: AutoCAD colour indices 1 to 255 and ByLayer.
#pragma once

#include <array>
#include <span>
#include <string>

#include "platform/ui/owner_draw.h"

namespace vx::controls {

struct ColourEntry {
  ui::COLORREF colour = 0;  // 0x00BBGGRR
  std::u16string name;
  friend bool operator==(const ColourEntry&, const ColourEntry&) = default;
};

inline constexpr std::size_t kBuiltInPaletteSize = 256;

// Entry k is colour index k + 1 ("Red" to "White", then the index in decimal), the last is
// "ByLayer" shown white. Built once.
std::span<const ColourEntry> BuiltInPalette();

}  // namespace vx::controls
