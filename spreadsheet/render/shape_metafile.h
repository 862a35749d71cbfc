// A picture of a drawing object as a Windows metafile, for the shapes that the receiver
// takes as pictures: the outline of its preset geometry with its fill and line, and its text.
#pragma once

#include <cstdint>
#include <vector>

#include "spreadsheet/model/drawing.h"

namespace vx::spreadsheet::render {

struct Metafile {
  std::vector<std::uint8_t> bytes;
  std::int32_t widthHimetric;  // the picture's size in 0.01 mm
  std::int32_t heightHimetric;
};

// A Windows metafile (no placeable header: it starts with the 18-byte header, type 1, header
// size 9 words, version 0x0300) that draws the object from its geometry, fill and line in
// MM_ANISOTROPIC, its window (0,0)-(width,height) in 0.01 mm. A picture larger than 32767
// units on a side (3.2 m) has its logical units scaled down to fit the 16-bit coordinates.
// Lines end in the triangles of their arrowheads. Groups draw their visible members; pictures,
// charts, controls and presets without an outline draw their bounding rectangle; a shape with no
// width or no height is a line. A turned shape's picture is the box it covers once turned.
// Shapes with text draw it over their outline, a font record and a text-out record a line
// (metafile_text.h), in Windows-1252.
Metafile RenderShapeMetafile(const model::DrawingObject& object);

}  // namespace vx::spreadsheet::render
