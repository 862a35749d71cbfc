// The text of a shape laid out for a metafile: each line of each paragraph in the paragraph's
// first font, aligned as the paragraph is, stacked from the text box's top, middle or bottom
// inside the default insets (7.2 pt left and right, 3.6 pt top and bottom), turned with the
// shape. Lines are not wrapped: a metafile keeps no measure of the fonts it names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/model/drawing.h"
#include "spreadsheet/render/shape_outline.h"

namespace vx::spreadsheet::render {

enum class TextAlign : std::uint8_t { Left, Center, Right };

struct PlacedTextLine {
  OutlinePoint at;  // the top of the line at its alignment point, in picture points
  TextAlign align = TextAlign::Left;
  double angle = 0;  // the line's direction, degrees clockwise on the picture
  const model::ShapeFont* font = nullptr;
  std::string text;  // Windows-1252
};

// The box is `width` x `height` points about `centre`, its text running at `angle` degrees
// (clockwise). Empty lines take their height and give no entry.
std::vector<PlacedTextLine> LayOutShapeText(const model::ShapeText& text, OutlinePoint centre,
                                            double angle, double width, double height);

// `text` in Windows-1252, the code page of a metafile's ANSI text: characters it lacks as "?",
// tabs and other control characters as spaces.
std::string Windows1252(std::u16string_view text);

}  // namespace vx::spreadsheet::render
