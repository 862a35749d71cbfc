// The drawing layer of one worksheet, gathered from the parts its relationships name: the
// drawing part with its pictures and charts, the legacy drawing and control-properties parts
// of its form controls, and the ActiveX parts of its ActiveX controls. Targets missing from the
// package leave the object out or empty; a part that is there but cannot be read fails the load
// with an error naming it.
#pragma once

#include <string>

#include "spreadsheet/model/workbook.h"
#include "spreadsheet/xlsx/drawing_properties.h"
#include "spreadsheet/xlsx/package.h"
#include "spreadsheet/xlsx/worksheet_objects.h"

namespace vx::spreadsheet::xlsx {

// Fills sheet.drawing and places it on the sheet's cells with the default font's metrics.
void ReadSheetDrawing(Package& package, const std::string& sheetPart,
                      const WorksheetObjects& objects, const DrawingTheme& theme,
                      model::Sheet& sheet);

}  // namespace vx::spreadsheet::xlsx
