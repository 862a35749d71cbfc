#include "spreadsheet/xlsx/worksheet_objects.h"

#include <algorithm>
#include <charconv>

#include "platform/base/utf.h"
#include "spreadsheet/model/cells.h"
#include "spreadsheet/xlsx/values.h"

namespace vx::spreadsheet::xlsx {

bool WorksheetObjectsReader::Enter(Level level) {
  stack_.push_back(level);
  return true;
}

bool WorksheetObjectsReader::Start(std::string_view name, const Attributes& attributes) {
  if (stack_.empty() || stack_.back() == Level::Choice) {
    if (name == "drawing" && objects_.drawing.empty()) {
      objects_.drawing = std::string(attributes.Find("id").value_or(""));
      return false;
    }
    if (name == "legacyDrawing" && objects_.legacyDrawing.empty()) {
      objects_.legacyDrawing = std::string(attributes.Find("id").value_or(""));
      return false;
    }
    if (name == "AlternateContent") return Enter(Level::Alternate);
    if (name == "controls") return Enter(Level::Controls);
    return false;
  }
  switch (stack_.back()) {
    case Level::Alternate:
      // The choice is what this reader understands; the fallback repeats it for older readers.
      if (name != "Choice") return false;
      // Inside <controls> the choice holds controls; at sheet level, sheet elements.
      return Enter(stack_.size() >= 2 && stack_[stack_.size() - 2] == Level::Controls
                       ? Level::Controls
                       : Level::Choice);
    case Level::Controls:
      if (name == "AlternateContent") return Enter(Level::Alternate);
      if (name == "control") {
        WorksheetControl control;
        control.shapeId = values_.Unsigned(attributes, "shapeId", 0);
        control.relationshipId = std::string(attributes.Find("id").value_or(""));
        control.name = Utf8ToUtf16(attributes.Find("name").value_or(""));
        objects_.controls.push_back(std::move(control));
        return Enter(Level::Control);
      }
      return false;
    case Level::Control:
      return name == "controlPr" && Enter(Level::ControlProperties);
    case Level::ControlProperties:
      if (name == "anchor") {
        objects_.controls.back().anchor = model::Anchor{.kind = model::AnchorKind::TwoCell};
        return Enter(Level::Anchor);
      }
      return false;
    case Level::Anchor:
      if (name == "from" || name == "to") {
        readingTo_ = name == "to";
        marker_ = {};
        return Enter(Level::Marker);
      }
      return false;
    case Level::Marker:
      if (name == "col" || name == "colOff" || name == "row" || name == "rowOff") {
        text_.clear();
        return Enter(Level::MarkerValue);
      }
      return false;
    case Level::Choice:
    case Level::MarkerValue:
      return false;
  }
  return false;
}

void WorksheetObjectsReader::EndMarkerValue(std::string_view name) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
  if (text_.empty() || error != std::errc() || end != text_.data() + text_.size()) {
    values_.parser().FailValue("control anchor " + std::string(name), text_);
  }
  if (name == "col") {
    marker_.column =
        static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, model::kMaxColumns));
  } else if (name == "row") {
    marker_.row = static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, model::kMaxRows));
  } else if (name == "colOff") {
    marker_.columnOffset = value;
  } else {
    marker_.rowOffset = value;
  }
}

void WorksheetObjectsReader::End(std::string_view name) {
  const Level level = stack_.back();
  stack_.pop_back();
  if (level == Level::MarkerValue) EndMarkerValue(name);
  if (level == Level::Marker) {
    auto& anchor = *objects_.controls.back().anchor;
    (readingTo_ ? anchor.to : anchor.from) = marker_;
  }
}

void WorksheetObjectsReader::Text(std::string_view text) {
  if (!stack_.empty() && stack_.back() == Level::MarkerValue && text_.size() < 64) {
    for (char c : text) {
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') text_.push_back(c);
    }
  }
}

}  // namespace vx::spreadsheet::xlsx
