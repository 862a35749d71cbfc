// The part of an ActiveX control the sheet lists (xl/activeX/activeXN.xml, an "ocx" element):
// the control's class, how it persisted itself and, for a property bag, the Caption and Value
// it wrote. Controls persisted as a stream keep their properties in the binary part that the
// relationship names (activex_binary.h).
#pragma once

#include <string>

#include "spreadsheet/model/drawing.h"
#include "spreadsheet/xlsx/load_limits.h"

namespace vx::spreadsheet::xlsx {

struct ActiveXPart {
  model::ActiveXControl control;
  std::string persistence;         // "persistPropertyBag", "persistStreamInit", ...
  std::string binaryRelationship;  // the relationship id of the binary part; empty for none
};

// Throws LoadError naming `part` for XML that cannot be read or a root that is not "ocx".
ActiveXPart ReadActiveXPart(const std::string& part, std::string xml, const LoadLimits& limits);

// "{8bd21d40-ec42-11ce-9e0d-00aa006002f3}" as "{8BD21D40-EC42-11CE-9E0D-00AA006002F3}";
// empty when `text` is not a class id in braces.
std::string NormalClassId(std::string_view text);

}  // namespace vx::spreadsheet::xlsx
