// Colours of the workbook as the object model reports them: RGB values with red in the low
// byte, theme colours with their tint applied, indexed colours from the workbook's palette,
// and the colour index of the nearest palette entry.
#pragma once

#include <cstdint>

#include "spreadsheet/model/styles.h"

namespace vx::spreadsheet::om {

// The colour as red + 256 * green + 65536 * blue; `automatic` for Automatic and None.
std::int32_t ExcelRgb(const model::Color& color, const model::Styles& styles,
                      std::int32_t automatic);
// Whether the colour is the automatic one: unset, automatic, or an indexed colour beyond
// the palette (the system's foreground and background).
bool IsAutomaticColor(const model::Color& color);
// The 1-based colour index (1..56) of the palette entry nearest to an RGB value.
std::int32_t NearestColorIndex(std::int32_t rgb, const model::Styles& styles);
// The palette's colour of a 1-based colour index, as an RGB value.
std::int32_t PaletteColor(std::int32_t colorIndex, const model::Styles& styles);

}  // namespace vx::spreadsheet::om
