// What a worksheet part says of its drawing layer: the relationship ids of its drawing and
// legacy (VML) drawing, and its form controls (<controls>, also inside alternate content)
// with their shape ids, names, control-properties relationships and anchors.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "spreadsheet/model/drawing.h"
#include "spreadsheet/xlsx/stream_values.h"
#include "spreadsheet/xlsx/xml_stream.h"

namespace vx::spreadsheet::xlsx {

struct WorksheetControl {
  std::uint32_t shapeId = 0;   // the legacy drawing's shape (_x0000_s1025 is 1025)
  std::string relationshipId;  // the control-properties part
  std::u16string name;
  std::optional<model::Anchor> anchor;  // two cells, when the sheet gives one
};

struct WorksheetObjects {
  std::string drawing;        // relationship id; empty for none
  std::string legacyDrawing;  // relationship id of the VML drawing
  std::vector<WorksheetControl> controls;
};

// Reads the elements above as the worksheet's stream delivers them: the worksheet handler
// passes every element at sheet level to Start, and what Start accepts (and all inside it)
// to the other calls.
class WorksheetObjectsReader {
 public:
  WorksheetObjectsReader(const StreamValues& values, WorksheetObjects& objects)
      : values_(values), objects_(objects) {}

  // Returns true to be handed this element's content and end.
  bool Start(std::string_view name, const Attributes& attributes);
  void End(std::string_view name);
  void Text(std::string_view text);

 private:
  enum class Level : std::uint8_t {
    Alternate,
    Choice,
    Controls,
    Control,
    ControlProperties,
    Anchor,
    Marker,
    MarkerValue
  };
  bool Enter(Level level);
  void EndMarkerValue(std::string_view name);

  const StreamValues& values_;
  WorksheetObjects& objects_;
  std::vector<Level> stack_;
  bool readingTo_ = false;
  model::AnchorMarker marker_;
  std::string text_;
};

}  // namespace vx::spreadsheet::xlsx
