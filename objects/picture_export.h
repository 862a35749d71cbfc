// Picture files for the shapes that travel as images: the pictures folder, the file names,
// and the clipboard's image or metafile written to a file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "objects/wait_clock.h"

namespace vx {

// The pictures folder with a trailing separator, created (one level) when missing:
// PicturesFolder, else "<documents>/Vornetrix Pictures/"; a relative setting is tried below
// CurDrawingFolder first.
std::u16string GetPicturesFolder();

// The file path for a shape's picture: "<book>_<sheet>_<kind><number>" for a saved workbook,
// "<yyyymmddHHMM>_<sheet><kind><number>" for one never saved; kind "chart" (.png), "pic" (no
// extension yet) or "wmf" (.wmf). A file there that cannot be written gets the seconds since
// 1 February 2020 before the extension. Separators and control characters in the workbook
// and sheet names become "_", so a name never leads out of the pictures folder.
std::u16string MakePictureFileName(std::int32_t shapeNumber, std::u16string_view workbookPath,
                                   std::u16string_view workbookName, std::u16string_view sheetName,
                                   std::int32_t shapeType, WaitClock& clock = SystemWaitClock());

// Writes the first JFIF, PNG or GIF stream on the clipboard to basePath + ".jpg", ".png" or
// ".gif"; returns the path written (or that of a locked file that already exists), empty
// when nothing was written. Shows its failure messages.
std::u16string SaveClipboardPicture(std::u16string_view basePath,
                                    WaitClock& clock = SystemWaitClock());

// Writes the clipboard's metafile picture to `path`; false when there is none or the file
// cannot be written.
bool SaveClipboardMetafile(std::u16string_view path);

}  // namespace vx
