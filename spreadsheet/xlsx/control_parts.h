// The parts behind a worksheet's form controls: the legacy drawing (VML, xl/drawings/
// vmlDrawingN.vml) whose shapes carry each control's kind, anchor, caption and state, and the
// control-properties parts (xl/ctrlProps/ctrlPropN.xml) that later writers add beside it.
// Comment notes of the legacy drawing are left out; the shapes that show an object by its
// picture (ActiveX controls, embedded objects) are kept apart, for their anchors.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "spreadsheet/model/drawing.h"
#include "spreadsheet/xlsx/load_limits.h"

namespace vx::spreadsheet::xlsx {

struct LegacyControl {
  std::uint32_t shapeId = 0;  // "_x0000_s1025" is 1025
  model::FormControl control;
  std::optional<model::Anchor> anchor;  // two cells; offsets converted from pixels to EMU
  bool hidden = false;
};

// A shape of ObjectType "Pict": where the ActiveX control or embedded object it shows lies.
struct LegacyPicture {
  std::uint32_t shapeId = 0;
  std::optional<model::Anchor> anchor;
  bool hidden = false;
};

struct LegacyDrawing {
  std::vector<LegacyControl> controls;
  std::vector<LegacyPicture> pictures;
};

// Throws LoadError naming `part` when it is not XML even once its HTML-style line breaks are
// closed.
LegacyDrawing ReadVmlDrawingPart(const std::string& part, std::string xml,
                                 const LoadLimits& limits);

// Applies a control-properties part over `control`: its kind and the state it records.
// Throws LoadError naming `part`.
void ReadControlPropertiesPart(const std::string& part, std::string xml, const LoadLimits& limits,
                               model::FormControl& control);

// The control kind of an objectType name ("CheckBox", "Drop"...), any case.
std::optional<model::ControlKind> ControlKindOf(std::string_view objectType);

}  // namespace vx::spreadsheet::xlsx
