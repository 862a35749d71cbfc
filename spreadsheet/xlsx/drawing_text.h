// The text bodies of shapes (xdr:txBody): paragraphs with alignment, level, indents and
// bullets; runs with their fonts, inherited from the shape's style and the body's list style;
// the anchoring and orientation of the body.
#pragma once

#include <string>

#include "spreadsheet/model/drawing.h"
#include "spreadsheet/xlsx/drawing_properties.h"

namespace vx::spreadsheet::xlsx {

// `base` is the font the shape's style gives its text.
model::ShapeText ReadTextBody(const DomPart& dom, pugi::xml_node body, const DrawingTheme& theme,
                              const model::ShapeFont& base);

// The text of a rich text element (a:p children of `body`, paragraphs joined by U+000A).
std::u16string PlainText(pugi::xml_node body);

// A typeface as the theme resolves it ("+mn-lt" is the minor font).
std::u16string Typeface(std::string_view face, const DrawingTheme& theme);

}  // namespace vx::spreadsheet::xlsx
