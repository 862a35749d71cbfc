// The theme part as drawings use it: the major and minor Latin fonts of its font scheme and
// the widths of the three line styles of its format scheme.
#include <algorithm>

#include "platform/base/utf.h"
#include "spreadsheet/xlsx/drawing_properties.h"

namespace vx::spreadsheet::xlsx {

void ReadThemeDrawingDefaults(const std::string& part, std::string xml, const LoadLimits& limits,
                              DrawingTheme& theme) {
  const DomPart dom(part, std::move(xml), limits);
  const pugi::xml_node elements = Child(dom.root(), "themeElements");
  const pugi::xml_node fonts = Child(elements, "fontScheme");
  const auto latin = [&](std::string_view which, std::u16string& target) {
    const auto face = Attribute(Child(Child(fonts, which), "latin"), "typeface");
    if (face && !face->empty()) target = Utf8ToUtf16(*face);
  };
  latin("majorFont", theme.majorFont);
  latin("minorFont", theme.minorFont);
  std::size_t index = 0;
  ForEachChild(Child(Child(elements, "fmtScheme"), "lnStyleLst"), "ln", [&](pugi::xml_node ln) {
    if (index >= theme.lineWidths.size()) return;
    if (Attribute(ln, "w")) {
      theme.lineWidths[index] =
          std::clamp<double>(static_cast<double>(Coordinate(dom, ln, "w")), 0, 20116800) /
          model::kEmuPerPoint;
    }
    ++index;
  });
}

}  // namespace vx::spreadsheet::xlsx
