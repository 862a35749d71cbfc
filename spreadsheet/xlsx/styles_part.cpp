#include "spreadsheet/xlsx/styles_part.h"

#include "platform/base/utf.h"
#include "spreadsheet/model/cells.h"
#include "spreadsheet/xlsx/enumerations.h"
#include "spreadsheet/xlsx/font_properties.h"
#include "spreadsheet/xlsx/xml_dom.h"

namespace vx::spreadsheet::xlsx {
namespace {

class StylesReader {
 public:
  explicit StylesReader(const DomPart& dom) : dom_(dom) {}

  void Read(model::Styles& styles) {
    const pugi::xml_node root = dom_.Root("styleSheet", "a styles");
    ForEachChild(Child(root, "numFmts"), "numFmt", [&](pugi::xml_node node) {
      const auto code = Attribute(node, "formatCode");
      if (!code) dom_.Fail(node, "a number format without formatCode");
      styles.numberFormats[Required(node, "numFmtId")] = Utf8ToUtf16(*code);
    });
    ReadList(root, "fonts", "font", styles.fonts, [&](pugi::xml_node node) { return Font(node); });
    ReadList(root, "fills", "fill", styles.fills, [&](pugi::xml_node node) { return Fill(node); });
    ReadList(root, "borders", "border", styles.borders,
             [&](pugi::xml_node node) { return Border(node); });
    ReadList(root, "cellStyleXfs", "xf", styles.cellStyleFormats,
             [&](pugi::xml_node node) { return Format(node); });
    ReadList(root, "cellXfs", "xf", styles.cellFormats,
             [&](pugi::xml_node node) { return Format(node); });
    ReadList(root, "cellStyles", "cellStyle", styles.cellStyles,
             [&](pugi::xml_node node) { return Style(node); });
    if (const pugi::xml_node dxfs = Child(root, "dxfs")) {
      styles.differentialFormats.clear();
      ForEachChild(dxfs, "dxf", [&](pugi::xml_node node) {
        styles.differentialFormats.push_back(Differential(node));
      });
    }
    std::size_t index = 0;
    ForEachChild(
        Child(Child(root, "colors"), "indexedColors"), "rgbColor", [&](pugi::xml_node node) {
          const model::Color color = ColorOf(node);
          if (index < styles.indexedColors.size() && color.kind == model::Color::Kind::Rgb) {
            styles.indexedColors[index] = color.argb & 0xFFFFFF;
          }
          ++index;
        });
  }

 private:
  // A section present in the part replaces the default list, unless it holds no entry.
  template <typename T, typename F>
  void ReadList(pugi::xml_node root, std::string_view section, std::string_view entry,
                std::vector<T>& list, F&& read) {
    const pugi::xml_node node = Child(root, section);
    if (!node) return;
    // Sized from the entries present (never from a count attribute), so that a long list
    // is not copied while it grows.
    std::size_t present = 0;
    ForEachChild(node, entry, [&](pugi::xml_node) { ++present; });
    std::vector<T> entries;
    entries.reserve(present);
    ForEachChild(node, entry, [&](pugi::xml_node child) { entries.push_back(read(child)); });
    if (!entries.empty()) list = std::move(entries);
  }

  std::uint32_t Required(pugi::xml_node node, std::string_view name) const {
    const auto value = dom_.OptionalUnsigned(node, name);
    if (!value) dom_.Fail(node, std::string("missing ") + std::string(name));
    return *value;
  }

  model::Color ColorOf(pugi::xml_node node) const {
    const ColorAttributes attributes{Attribute(node, "rgb"), Attribute(node, "theme"),
                                     Attribute(node, "tint"), Attribute(node, "indexed"),
                                     Attribute(node, "auto")};
    const auto color = MakeColor(attributes);
    if (!color) dom_.Fail(node, "invalid colour");
    return *color;
  }

  FontProperty PropertyOf(pugi::xml_node node) const {
    FontProperty property{LocalName(node.name()), Attribute(node, "val"), {}};
    if (property.element == "color") {
      property.color = {Attribute(node, "rgb"), Attribute(node, "theme"), Attribute(node, "tint"),
                        Attribute(node, "indexed"), Attribute(node, "auto")};
    }
    return property;
  }

  template <typename FontType>
  FontType FontFrom(pugi::xml_node node, FontType font) const {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      const FontProperty property = PropertyOf(child);
      if (!ApplyFontProperty(property, font)) {
        dom_.FailValue(child, property.element, property.val.value_or(""));
      }
    }
    return font;
  }

  model::Font Font(pugi::xml_node node) const { return FontFrom(node, model::Font{}); }

  model::Pattern PatternOf(pugi::xml_node patternFill) const {
    const auto name = Attribute(patternFill, "patternType");
    if (!name) return model::Pattern::None;
    const auto pattern = ParsePattern(*name);
    if (!pattern) dom_.FailValue(patternFill, "patternType", *name);
    return *pattern;
  }

  model::Fill Fill(pugi::xml_node node) const {
    model::Fill fill;
    if (const pugi::xml_node pattern = Child(node, "patternFill")) {
      fill.pattern = PatternOf(pattern);
      if (const pugi::xml_node fg = Child(pattern, "fgColor")) fill.foreground = ColorOf(fg);
      if (const pugi::xml_node bg = Child(pattern, "bgColor")) fill.background = ColorOf(bg);
    } else if (const pugi::xml_node gradient = Child(node, "gradientFill")) {
      fill.gradient = true;
      fill.pattern = model::Pattern::Solid;
      if (const pugi::xml_node stop = Child(gradient, "stop")) {
        if (const pugi::xml_node color = Child(stop, "color")) fill.foreground = ColorOf(color);
      }
    }
    return fill;
  }

  model::BorderEdge Edge(pugi::xml_node node) const {
    model::BorderEdge edge;
    if (const auto name = Attribute(node, "style")) {
      const auto style = ParseLineStyle(*name);
      if (!style) dom_.FailValue(node, "border style", *name);
      edge.style = *style;
    }
    if (const pugi::xml_node color = Child(node, "color")) edge.color = ColorOf(color);
    return edge;
  }

  // The left and right edges, also written as start and end.
  pugi::xml_node Side(pugi::xml_node node, std::string_view name, std::string_view alias) const {
    const pugi::xml_node side = Child(node, name);
    return side ? side : Child(node, alias);
  }

  model::Border Border(pugi::xml_node node) const {
    model::Border border;
    border.left = Edge(Side(node, "left", "start"));
    border.right = Edge(Side(node, "right", "end"));
    border.top = Edge(Child(node, "top"));
    border.bottom = Edge(Child(node, "bottom"));
    border.diagonal = Edge(Child(node, "diagonal"));
    border.diagonalUp = dom_.Bool(node, "diagonalUp", false);
    border.diagonalDown = dom_.Bool(node, "diagonalDown", false);
    return border;
  }

  model::CellFormat Format(pugi::xml_node node) const {
    model::CellFormat format;
    format.numberFormat = dom_.Unsigned(node, "numFmtId", 0);
    format.font = dom_.Unsigned(node, "fontId", 0);
    format.fill = dom_.Unsigned(node, "fillId", 0);
    format.border = dom_.Unsigned(node, "borderId", 0);
    format.cellStyle = dom_.Unsigned(node, "xfId", 0);
    if (const pugi::xml_node alignment = Child(node, "alignment")) {
      model::Alignment& a = format.alignment;
      if (const auto name = Attribute(alignment, "horizontal")) {
        const auto value = ParseHorizontalAlignment(*name);
        if (!value) dom_.FailValue(alignment, "horizontal alignment", *name);
        a.horizontal = *value;
      }
      if (const auto name = Attribute(alignment, "vertical")) {
        const auto value = ParseVerticalAlignment(*name);
        if (!value) dom_.FailValue(alignment, "vertical alignment", *name);
        a.vertical = *value;
      }
      a.textRotation = dom_.Unsigned(alignment, "textRotation", 0);
      if (a.textRotation > 180 && a.textRotation != 255) {
        dom_.FailValue(alignment, "textRotation", *Attribute(alignment, "textRotation"));
      }
      a.wrapText = dom_.Bool(alignment, "wrapText", false);
      a.shrinkToFit = dom_.Bool(alignment, "shrinkToFit", false);
      a.indent = dom_.Unsigned(alignment, "indent", 0);
    }
    if (const pugi::xml_node protection = Child(node, "protection")) {
      format.protection.locked = dom_.Bool(protection, "locked", true);
      format.protection.hidden = dom_.Bool(protection, "hidden", false);
    }
    return format;
  }

  model::CellStyle Style(pugi::xml_node node) const {
    model::CellStyle style;
    style.name = Utf8ToUtf16(Attribute(node, "name").value_or(""));
    style.format = dom_.Unsigned(node, "xfId", 0);
    style.builtinId = dom_.OptionalUnsigned(node, "builtinId");
    return style;
  }

  model::DifferentialFormat Differential(pugi::xml_node node) const {
    model::DifferentialFormat format;
    if (const pugi::xml_node font = Child(node, "font")) {
      format.font = FontFrom(font, model::DifferentialFont{});
    }
    if (const pugi::xml_node numFmt = Child(node, "numFmt")) {
      if (const auto code = Attribute(numFmt, "formatCode")) {
        format.numberFormat = Utf8ToUtf16(*code);
      }
    }
    if (const pugi::xml_node fill = Child(node, "fill")) {
      model::DifferentialFill differential;
      if (const pugi::xml_node pattern = Child(fill, "patternFill")) {
        if (Attribute(pattern, "patternType")) differential.pattern = PatternOf(pattern);
        if (const pugi::xml_node fg = Child(pattern, "fgColor")) {
          differential.foreground = ColorOf(fg);
        }
        if (const pugi::xml_node bg = Child(pattern, "bgColor")) {
          differential.background = ColorOf(bg);
        }
      } else if (const pugi::xml_node gradient = Child(fill, "gradientFill")) {
        differential.pattern = model::Pattern::Solid;
        if (const pugi::xml_node color = Child(Child(gradient, "stop"), "color")) {
          differential.foreground = ColorOf(color);
        }
      }
      format.fill = differential;
    }
    if (const pugi::xml_node border = Child(node, "border")) {
      model::DifferentialBorder differential;
      const auto edge = [&](pugi::xml_node side) -> std::optional<model::BorderEdge> {
        if (!side) return std::nullopt;
        return Edge(side);
      };
      differential.left = edge(Side(border, "left", "start"));
      differential.right = edge(Side(border, "right", "end"));
      differential.top = edge(Child(border, "top"));
      differential.bottom = edge(Child(border, "bottom"));
      format.border = differential;
    }
    return format;
  }

  const DomPart& dom_;
};

}  // namespace

void ReadStylesPart(const std::string& part, std::string xml, const LoadLimits& limits,
                    model::Styles& styles) {
  const DomPart dom(part, std::move(xml), limits);
  StylesReader(dom).Read(styles);
}

}  // namespace vx::spreadsheet::xlsx
