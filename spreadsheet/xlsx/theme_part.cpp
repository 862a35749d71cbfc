#include "spreadsheet/xlsx/theme_part.h"

#include <charconv>
#include <string_view>

#include "spreadsheet/xlsx/xml_dom.h"

namespace vx::spreadsheet::xlsx {
namespace {

constexpr std::string_view kSchemeNames[] = {"dk1",     "lt1",     "dk2",     "lt2",
                                             "accent1", "accent2", "accent3", "accent4",
                                             "accent5", "accent6", "hlink",   "folHlink"};

}  // namespace

void ReadThemePart(const std::string& part, std::string xml, const LoadLimits& limits,
                   ThemeColors& colors) {
  const DomPart dom(part, std::move(xml), limits);
  const pugi::xml_node root = dom.Root("theme", "a theme");
  const pugi::xml_node scheme = Child(Child(root, "themeElements"), "clrScheme");
  for (pugi::xml_node entry = scheme.first_child(); entry; entry = entry.next_sibling()) {
    if (entry.type() != pugi::node_element) continue;
    const std::string_view name = LocalName(entry.name());
    std::size_t index = 0;
    while (index < colors.size() && kSchemeNames[index] != name)
      ++index;
    if (index == colors.size()) continue;
    for (pugi::xml_node color = entry.first_child(); color; color = color.next_sibling()) {
      const std::string_view kind = LocalName(color.name());
      std::optional<std::string_view> hex;
      if (kind == "srgbClr") hex = Attribute(color, "val");
      if (kind == "sysClr") hex = Attribute(color, "lastClr");
      if (!hex) continue;
      std::uint32_t value = 0;
      const auto [end, error] = std::from_chars(hex->data(), hex->data() + hex->size(), value, 16);
      if (hex->size() != 6 || error != std::errc() || end != hex->data() + hex->size()) {
        dom.FailValue(color, "colour", *hex);
      }
      colors[index] = value;
      break;
    }
  }
}

}  // namespace vx::spreadsheet::xlsx
