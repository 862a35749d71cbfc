// Option files (*.opt): the contents of the four option pages in one binary stream, in the
// archive format of archive.h. A file starts with the signature "Vornetrix Options" and a
// version (6 when written); older versions lack some fields, which then stay as they are in
// the pages. Fields that a read did not reach are empty optionals.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/files.h"

namespace vx {

inline constexpr std::u16string_view kOptionFileSignature = u"Vornetrix Options";
inline constexpr std::int32_t kOptionFileVersion = 6;

// Layer and colour page: layer texts as shown in the boxes, colour indices 0-based.
struct LayerPageRecord {
  std::optional<std::u16string> borderLayer, textLayer;
  std::optional<std::u16string> shapeLayer, imageLayer;  // version > 1
  std::optional<std::u16string> fillLayer;               // version > 2
  std::optional<std::int32_t> fillColorByLayer;          // version > 3
  std::optional<std::int32_t> borderColourOption, textColourOption;
  std::optional<std::int32_t> thinColour, thickColour, regularColour, boldColour;
  friend bool operator==(const LayerPageRecord&, const LayerPageRecord&) = default;
};

// Scale page.
struct ScalePageRecord {
  std::optional<std::int32_t> cellScaleOption, cellScaleIndex;
  std::optional<double> cellDrawingUnits, cellExcelPoints;
  std::optional<std::int32_t> textScaleOption, textScaleIndex;
  std::optional<double> textDrawingUnits, textExcelPoints;
  friend bool operator==(const ScalePageRecord&, const ScalePageRecord&) = default;
};

// Object and font page.
struct ObjectPageRecord {
  std::optional<std::int32_t> tableObject, borderObject, fontOption, textObject;
  std::optional<std::int32_t> importBorder, importText, importPattern, importShading,
      importAutoShape, importPicture, importChart;
  std::optional<std::int32_t> importBits, whiteBorder, whiteShading;            // version > 4
  std::optional<std::int32_t> hasTitleRow, hasHeaderRow, applyTableStyleAlign;  // version >= 6
  friend bool operator==(const ObjectPageRecord&, const ObjectPageRecord&) = default;
};

// Other page (read when version >= 2). The rotation is written twice; on reading the second
// copy is the one kept.
struct OtherPageRecord {
  std::optional<double> rotation;
  std::optional<std::int32_t> linkPathType;
  std::optional<std::u16string> picturesFolder;
  std::optional<std::int32_t> offsetDescenders;
  std::optional<std::u16string> descenderCharacters;
  std::optional<double> descenderOffset;
  friend bool operator==(const OtherPageRecord&, const OtherPageRecord&) = default;
};

struct OptionFileContents {
  LayerPageRecord layer;
  ScalePageRecord scale;
  ObjectPageRecord object;
  OtherPageRecord other;
  friend bool operator==(const OptionFileContents&, const OptionFileContents&) = default;
};

struct OptionFileRead {
  enum class Status {
    kOk,
    kNotOptionsFile,  // wrong signature or a version above 6: nothing was taken
    kReadError,       // the file ended early or held a malformed string
  };
  Status status = Status::kOk;
  std::int32_t version = 0;
  OptionFileContents contents;  // the fields read before any error
  std::u16string error;         // for kReadError: what went wrong, naming `fileName`
};

// Reads the whole stream. Versions 0 to 6 and negative ones are accepted.
OptionFileRead ReadOptionFile(std::span<const std::uint8_t> bytes, std::u16string_view fileName);
// The signature and version alone (a save whose pages reject their values ends here).
std::vector<std::uint8_t> OptionFileHeader();
// The whole stream at the current version; unset fields are written as 0 or empty.
std::vector<std::uint8_t> WriteOptionFile(const OptionFileContents& contents);

// The whole file; an errno value when it cannot be read. Files above 64 MiB are refused
// (EFBIG): no option file comes near that.
int ReadWholeFile(const std::string& path, std::vector<std::uint8_t>* bytes);

// "This is not a valid options file."
inline constexpr std::u16string_view kNotOptionsFileMessage = u"This is not a valid options file.";

}  // namespace vx
