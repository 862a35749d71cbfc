// What DrawingML parts (drawings, charts) say of an object's look: colours with their
// modifiers and theme references, fills, outlines, frames, and the theme's defaults for them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "spreadsheet/model/drawing.h"
#include "spreadsheet/xlsx/theme_part.h"
#include "spreadsheet/xlsx/xml_dom.h"

namespace vx::spreadsheet::xlsx {

// What a drawing takes from the workbook's theme.
struct DrawingTheme {
  ThemeColors colors{0x000000, 0xFFFFFF, 0x44546A, 0xE7E6E6, 0x4472C4, 0xED7D31,
                     0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47, 0x0563C1, 0x954F72};
  std::u16string majorFont = u"Calibri Light";
  std::u16string minorFont = u"Calibri";
  std::array<double, 3> lineWidths{0.5, 1, 1.5};  // points: the line styles lnRef picks
};

// Reads the theme part's fonts and line styles into `theme` (its colours are the workbook's,
// read by ReadThemePart). Throws LoadError naming `part`.
void ReadThemeDrawingDefaults(const std::string& part, std::string xml, const LoadLimits& limits,
                              DrawingTheme& theme);

// The colour given by the first colour element among the children of `parent` (srgbClr,
// schemeClr, sysClr, prstClr, scrgbClr, hslClr) with its modifiers applied; `placeholder` is
// what schemeClr "phClr" stands for. Nothing when `parent` holds no colour.
std::optional<model::DrawingColor> ReadColor(const DomPart& dom, pugi::xml_node parent,
                                             const DrawingTheme& theme,
                                             const model::DrawingColor& placeholder = {});

// The fill among the children of `properties` (noFill, solidFill, gradFill, pattFill,
// blipFill, grpFill); nothing when there is none.
std::optional<model::ShapeFill> ReadFill(const DomPart& dom, pugi::xml_node properties,
                                         const DrawingTheme& theme,
                                         const model::DrawingColor& placeholder = {});

// Applies an a:ln element over `line` (attributes and children it leaves out keep their value).
void ReadOutline(const DomPart& dom, pugi::xml_node ln, const DrawingTheme& theme,
                 model::ShapeLine& line, const model::DrawingColor& placeholder = {});

// An a:xfrm (or xdr:xfrm) element: offsets and extents in EMU, rotation, flips, child space.
model::Frame ReadFrame(const DomPart& dom, pugi::xml_node xfrm);

// A 64-bit coordinate attribute; absent gives `fallback`, a malformed one fails.
std::int64_t Coordinate(const DomPart& dom, pugi::xml_node node, std::string_view name,
                        std::int64_t fallback = 0);
// A coordinate written as element text (<xdr:colOff>12</xdr:colOff>).
std::int64_t CoordinateText(const DomPart& dom, pugi::xml_node node);

}  // namespace vx::spreadsheet::xlsx
