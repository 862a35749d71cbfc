// The binary part of an ActiveX control persisted as a stream (xl/activeX/activeXN.bin): the
// control's class id (16 bytes), then the stream the control wrote. The Forms controls that
// hold a value (check box, option button, toggle button, text box, list box, combo box) write
// one layout: a property mask, the properties it names aligned to their sizes, then the
// strings; Value and Caption are read from it.
#pragma once

#include <cstdint>
#include <span>

#include "spreadsheet/model/drawing.h"

namespace vx::spreadsheet::xlsx {

// Reads Value and Caption into `control` when the bytes are such a stream of the class
// `control.classId` names. Returns false, leaving `control` as it was, for any other class and
// for bytes that do not follow the layout (short, a size that overruns, an unknown version).
bool ReadActiveXBinary(std::span<const std::uint8_t> bytes, model::ActiveXControl& control);

}  // namespace vx::spreadsheet::xlsx
