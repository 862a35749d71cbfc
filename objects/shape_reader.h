// The shape pass of an import: after the cells of a range, every shape of the worksheet
// that the drawing can build (or take as a picture) goes to the receiver as an object
// record; groups are opened and their members sent one by one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "link/object_record.h"
#include "objects/shape_geo_ext.h"
#include "objects/wait_clock.h"
#include "platform/excel/application.h"

namespace vx {

class CXVXAddin;

// Bits of the object kinds mask (the ImportObj option).
inline constexpr std::int32_t kImportAutoShapes = 0x10;
inline constexpr std::int32_t kImportPictures = 0x20;
inline constexpr std::int32_t kImportCharts = 0x40;
inline constexpr std::int32_t kImportControls = 0x100;

// What one pass reads the shapes with; the driver fills it from the range it imported.
struct ShapePassInput {
  std::int32_t funcState = 0;    // 2: no message boxes
  std::int32_t objectKinds = 0;  // the ImportObj mask
  double originX = 0;            // the range's left and top on the sheet, in points
  double originY = 0;
  std::int32_t rangeOnly = 0;  // non-zero: only shapes that end inside the range
  double rangeWidth = 0;
  double rangeHeight = 0;
  std::u16string workbookPath;
  std::u16string workbookName;
};

// Errors of one shape are reported and the pass goes on; only the application's refusal
// (0x800AC472) leaves it, after the zoom is restored.
void ReadShapes(CXVXAddin& addin, excel::Worksheet& worksheet, std::int32_t& shapeNumber,
                const ShapePassInput& input, WaitClock& clock = SystemWaitClock());

// What one shape is read with, beside the shape itself.
struct ShapeContext {
  CXVXAddin& addin;
  ObjectRecord& record;
  excel::Worksheet& worksheet;
  const ShapePassInput& input;
  std::u16string_view sheetName;
  CShapeGeoExtArray& sent;
  WaitClock& clock;
};

// One shape: its Type, AutoShapeType and Connector are in the record already. Sends zero or
// one record, or the records of a group's members. Errors propagate.
void ReadShape(ShapeContext& context, excel::Shape& shape, std::int32_t number, std::int32_t bound);

}  // namespace vx
