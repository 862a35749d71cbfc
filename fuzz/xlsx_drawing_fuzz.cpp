// The drawing-layer readers on arbitrary bytes: the drawing part (placed on an empty sheet,
// its pictures and charts resolved to small fixed ones), the legacy VML drawing, the
// control-properties part, the ActiveX part and binary stream, and the theme's drawing
// defaults. Each input ends in objects or in a LoadError.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "spreadsheet/model/sheet_grid.h"
#include "spreadsheet/xlsx/activex_binary.h"
#include "spreadsheet/xlsx/activex_part.h"
#include "spreadsheet/xlsx/control_parts.h"
#include "spreadsheet/xlsx/drawing_part.h"
#include "spreadsheet/xlsx/load_error.h"

namespace {

using namespace vx::spreadsheet;

class FixedResources final : public xlsx::DrawingResources {
 public:
  std::shared_ptr<const model::Media> Picture(std::string_view id) override {
    if (id != "rId1") return nullptr;
    static const auto media = std::make_shared<const model::Media>();
    return media;
  }
  std::shared_ptr<const model::Chart> Chart(std::string_view id) override {
    if (id != "rId2") return nullptr;
    static const auto chart = std::make_shared<const model::Chart>();
    return chart;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const xlsx::LoadLimits limits;
  xlsx::DrawingTheme theme;
  try {
    FixedResources resources;
    model::Sheet sheet;
    sheet.drawing =
        xlsx::ReadDrawingPart("xl/drawings/drawing1.xml", bytes, limits, theme, resources);
    model::PlaceDrawing(sheet.drawing, model::SheetGrid(sheet));
  } catch (const xlsx::LoadError&) {
  }
  try {
    xlsx::ReadVmlDrawingPart("xl/drawings/vmlDrawing1.vml", bytes, limits);
  } catch (const xlsx::LoadError&) {
  }
  try {
    model::FormControl control;
    xlsx::ReadControlPropertiesPart("xl/ctrlProps/ctrlProp1.xml", bytes, limits, control);
  } catch (const xlsx::LoadError&) {
  }
  try {
    xlsx::ReadActiveXPart("xl/activeX/activeX1.xml", bytes, limits);
  } catch (const xlsx::LoadError&) {
  }
  // The stream after a check box's class id.
  model::ActiveXControl checkBox{"{8BD21D40-EC42-11CE-9E0D-00AA006002F3}", {}, {}};
  std::string stream("\x40\x1D\xD2\x8B\x42\xEC\xCE\x11\x9E\x0D\x00\xAA\x00\x60\x02\xF3", 16);
  stream += bytes;
  xlsx::ReadActiveXBinary(
      std::span(reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size()), checkBox);
  try {
    xlsx::ReadThemeDrawingDefaults("xl/theme/theme1.xml", bytes, limits, theme);
  } catch (const xlsx::LoadError&) {
  }
  return 0;
}
