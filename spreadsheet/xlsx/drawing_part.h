// A drawing part (xl/drawings/drawingN.xml): the worksheet's drawing objects in z-order with
// their anchors, frames, preset geometry and adjustments, fills, outlines, text bodies and
// groups; pictures and charts through the relationships the caller resolves. An object
// anchored outside the sheet is left out.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/model/drawing.h"
#include "spreadsheet/xlsx/drawing_properties.h"
#include "spreadsheet/xlsx/load_limits.h"

namespace vx::spreadsheet::xlsx {

// Resolves the relationship ids of a drawing part; null when the target is missing or
// cannot be read (the object then stays, without its picture or chart).
class DrawingResources {
 public:
  virtual ~DrawingResources() = default;
  virtual std::shared_ptr<const model::Media> Picture(std::string_view relationshipId) = 0;
  virtual std::shared_ptr<const model::Chart> Chart(std::string_view relationshipId) = 0;
};

// Throws LoadError naming `part` for XML that cannot be read or a malformed value.
std::vector<model::DrawingObject> ReadDrawingPart(const std::string& part, std::string xml,
                                                  const LoadLimits& limits,
                                                  const DrawingTheme& theme,
                                                  DrawingResources& resources);

}  // namespace vx::spreadsheet::xlsx
