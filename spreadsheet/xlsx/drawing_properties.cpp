/*
 * Turns DrawingML property elements into model values: colours, fills, outlines, frames and EMU
 * coordinates. A colour is read from its base element (hex, theme slot, system, preset, linear RGB
 * or HSL), and then its child modifiers are applied in document order to an RGB working copy,
 * which goes through HSL and back for lightness and saturation changes. ReadFill and ReadOutline
 * build on ReadColor and pass along a placeholder colour that schemeClr "phClr" stands for.
 * ReadFrame, gradient angles and outline widths build on Coordinate. Malformed numbers are
 * reported through the DomPart's FailValue, naming the node and attribute.
 */
#include "spreadsheet/xlsx/drawing_properties.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "spreadsheet/xlsx/values.h"

namespace vx::spreadsheet::xlsx {
namespace {

// Channels are kept as fractions so modifiers can multiply and offset them without rescaling.
struct Rgb {
  double r = 0, g = 0, b = 0;  // 0..1
};

// Splits 0xRRGGBB into fractions; for example 0x800000 gives r = 128/255 ≈ 0.502.
Rgb Unpack(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// Clamps each channel to 0..1 first, so shade, tint or HSL results outside that range cannot spill
// into a neighbouring byte; 0.5 rounds to lround(127.5) = 128.
std::uint32_t Pack(const Rgb& c) {
  const auto channel = [](double v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  return (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

struct Hsl {
  double h = 0, s = 0, l = 0;  // h in 0..1
};

// A grey colour (high == low) returns with h and s at 0, which FromHsl treats as grey. Adding 6 in
// the red-max case keeps the hue sector non-negative, so h ends in 0..1 after the division by 6.
Hsl ToHsl(const Rgb& c) {
  const double high = std::max({c.r, c.g, c.b});
  const double low = std::min({c.r, c.g, c.b});
  Hsl hsl;
  hsl.l = (high + low) / 2;
  if (high == low) return hsl;
  const double d = high - low;
  hsl.s = hsl.l > 0.5 ? d / (2 - high - low) : d / (high + low);
  if (high == c.r)
    hsl.h = (c.g - c.b) / d + (c.g < c.b ? 6 : 0);
  else if (high == c.g)
    hsl.h = (c.b - c.r) / d + 2;
  else
    hsl.h = (c.r - c.g) / d + 4;
  hsl.h /= 6;
  return hsl;
}

// Callers pass h + 1/3 and h - 1/3 with h in 0..1, so a single wrap brings t back into 0..1.
double HueChannel(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 1.0 / 2) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

// Worked example: pure red (h 0, s 1) with l lowered to 0.25 gives q 0.5 and p 0, so r = 0.5, g =
// 0 and b = 0, which packs to 0x800000.
Rgb FromHsl(const Hsl& hsl) {
  if (hsl.s == 0) return {hsl.l, hsl.l, hsl.l};
  const double q = hsl.l < 0.5 ? hsl.l * (1 + hsl.s) : hsl.l + hsl.s - hsl.l * hsl.s;
  const double p = 2 * hsl.l - q;
  return {HueChannel(p, q, hsl.h + 1.0 / 3), HueChannel(p, q, hsl.h),
          HueChannel(p, q, hsl.h - 1.0 / 3)};
}

// Applies the sRGB encoding curve to a linear channel, as scrgbClr values are linear.
double LinearToSrgb(double v) {
  v = std::clamp(v, 0.0, 1.0);
  return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

// Only exactly six hex digits that are all consumed are accepted; "FFF" or "12345G" give nothing.
std::optional<std::uint32_t> Hex(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (text.size() != 6 || error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

// Aliases share a slot (dk1 and tx1 are both 0) and the index selects from DrawingTheme::colors;
// an unknown name gives nothing, which ReadColor turns into black.
std::optional<std::size_t> SchemeIndex(std::string_view name) {
  static constexpr std::pair<std::string_view, std::size_t> kNames[] = {
      {"dk1", 0},     {"tx1", 0},     {"lt1", 1},     {"bg1", 1},
      {"dk2", 2},     {"tx2", 2},     {"lt2", 3},     {"bg2", 3},
      {"accent1", 4}, {"accent2", 5}, {"accent3", 6}, {"accent4", 7},
      {"accent5", 8}, {"accent6", 9}, {"hlink", 10},  {"folHlink", 11}};
  for (const auto& [scheme, index] : kNames) {
    if (scheme == name) return index;
  }
  return std::nullopt;
}

// Only the names listed here are known; anything else gives nothing, and ReadColor then uses 0.
std::optional<std::uint32_t> PresetColor(std::string_view name) {
  static constexpr std::pair<std::string_view, std::uint32_t> kNames[] = {
      {"black", 0x000000},   {"white", 0xFFFFFF}, {"red", 0xFF0000},    {"green", 0x008000},
      {"lime", 0x00FF00},    {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF},
      {"magenta", 0xFF00FF}, {"gray", 0x808080},  {"grey", 0x808080},   {"orange", 0xFFA500},
      {"purple", 0x800080},  {"navy", 0x000080},  {"silver", 0xC0C0C0}, {"maroon", 0x800000}};
  for (const auto& [preset, rgb] : kNames) {
    if (preset == name) return rgb;
  }
  return std::nullopt;
}

// The six element kinds that ReadColor can read; other children of a colour's parent are skipped.
bool IsColorElement(std::string_view name) {
  return name == "srgbClr" || name == "schemeClr" || name == "sysClr" || name == "prstClr" ||
         name == "scrgbClr" || name == "hslClr";
}

// A percentage attribute written in thousandths of a percent ("50000" for 50 %).
double Fraction(const DomPart& dom, pugi::xml_node node, std::string_view name, double fallback) {
  // Worked example: val="50000" gives 50000 / 100000 = 0.5, and "50%" gives 50 / 100 = 0.5.
  const auto text = Attribute(node, name);
  if (!text) return fallback;
  // Strict files write "50%"; transitional ones "50000".
  if (!text->empty() && text->back() == '%') {
    const auto value = ParseDouble(text->substr(0, text->size() - 1));
    if (!value) dom.FailValue(node, name, *text);
    return *value / 100;
  }
  const auto value = ParseDouble(*text);
  if (!value) dom.FailValue(node, name, *text);
  return *value / 100000;
}

// Modifiers act in document order on the running result, and kinds not listed here are ignored.
model::DrawingColor Modified(const DomPart& dom, pugi::xml_node element,
                             model::DrawingColor color) {
  Rgb rgb = Unpack(color.rgb);
  for (pugi::xml_node modifier = element.first_child(); modifier;
       modifier = modifier.next_sibling()) {
    if (modifier.type() != pugi::node_element) continue;
    const std::string_view name = LocalName(modifier.name());
    // A modifier without val acts with 0. "inv" and "gray" ignore the value.
    const double value = Fraction(dom, modifier, "val", 0);
    if (name == "alpha") {
      color.alpha = value;
    } else if (name == "alphaMod") {
      color.alpha *= value;
    } else if (name == "alphaOff") {
      color.alpha += value;
    } else if (name == "lumMod" || name == "lumOff") {
      // Each lightness modifier makes its own HSL round trip, so lumMod 75000 and then lumOff
      // 25000 on l = 0.5 give 0.375 + 0.25 = 0.625.
      Hsl hsl = ToHsl(rgb);
      hsl.l = name == "lumMod" ? hsl.l * value : hsl.l + value;
      hsl.l = std::clamp(hsl.l, 0.0, 1.0);
      rgb = FromHsl(hsl);
    } else if (name == "satMod") {
      Hsl hsl = ToHsl(rgb);
      hsl.s = std::clamp(hsl.s * value, 0.0, 1.0);
      rgb = FromHsl(hsl);
    } else if (name == "shade") {
      // Shade scales towards black, and tint pulls towards white: tint 0.25 on a channel of 0
      // gives 1 - 1 × 0.25 = 0.75.
      rgb = {rgb.r * value, rgb.g * value, rgb.b * value};
    } else if (name == "tint") {
      rgb = {1 - (1 - rgb.r) * value, 1 - (1 - rgb.g) * value, 1 - (1 - rgb.b) * value};
    } else if (name == "inv") {
      rgb = {1 - rgb.r, 1 - rgb.g, 1 - rgb.b};
    } else if (name == "gray") {
      // Weighted luma: green counts most and blue least.
      const double grey = 0.299 * rgb.r + 0.587 * rgb.g + 0.114 * rgb.b;
      rgb = {grey, grey, grey};
    }
  }
  color.rgb = Pack(rgb);
  // Alpha is clamped only here, so an alphaOff that overshoots can still be pulled back by a later
  // alphaMod.
  color.alpha = std::clamp(color.alpha, 0.0, 1.0);
  return color;
}

// Maps preset dash names to the integer codes used by the model. Only sysDot depends on the line's
// cap. Unknown names give 1, the same as "solid".
std::int32_t DashStyle(std::string_view name, bool roundCap) {
  if (name == "solid") return 1;
  if (name == "sysDot") return roundCap ? 3 : 2;
  if (name == "dot") return 3;
  if (name == "dash") return 4;
  if (name == "dashDot") return 5;
  if (name == "sysDashDotDot" || name == "lgDashDotDot") return name == "lgDashDotDot" ? 9 : 6;
  if (name == "lgDash") return 7;
  if (name == "lgDashDot") return 8;
  if (name == "sysDash") return 10;
  if (name == "sysDashDot") return 12;
  return 1;
}

// Only the attributes present change `arrow`. A type missing from kTypes gives 1, the same as
// "none". For w and len, "sm" gives 1, "lg" gives 3, and any other value gives 2.
void ReadArrowhead(pugi::xml_node end, model::Arrowhead& arrow) {
  if (const auto type = Attribute(end, "type")) {
    static constexpr std::pair<std::string_view, std::int32_t> kTypes[] = {
        {"none", 1}, {"triangle", 2}, {"arrow", 3}, {"stealth", 4}, {"diamond", 5}, {"oval", 6}};
    arrow.style = 1;
    for (const auto& [name, style] : kTypes) {
      if (name == *type) arrow.style = style;
    }
  }
  const auto size = [](std::string_view text) { return text == "sm" ? 1 : text == "lg" ? 3 : 2; };
  if (const auto width = Attribute(end, "w")) arrow.width = size(*width);
  if (const auto length = Attribute(end, "len")) arrow.length = size(*length);
}

}  // namespace

// Signed decimal that must be consumed whole, so "12px" fails while "-5" reads as -5.
std::int64_t Coordinate(const DomPart& dom, pugi::xml_node node, std::string_view name,
                        std::int64_t fallback) {
  const auto text = Attribute(node, name);
  if (!text) return fallback;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size()) dom.FailValue(node, name, *text);
  return value;
}

// Trims spaces, tabs, CR and LF around the element text. Text made only of whitespace trims to
// empty and fails.
std::int64_t CoordinateText(const DomPart& dom, pugi::xml_node node) {
  std::string text = Text(node);
  const auto first = text.find_first_not_of(" \t\r\n");
  const auto last = text.find_last_not_of(" \t\r\n");
  const std::string_view trimmed = first == std::string::npos
                                       ? std::string_view{}
                                       : std::string_view(text).substr(first, last - first + 1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) {
    dom.FailValue(node, LocalName(node.name()), trimmed);
  }
  return value;
}

// Only the first colour element counts; later ones are ignored. Its modifiers are the children of
// that same element.
std::optional<model::DrawingColor> ReadColor(const DomPart& dom, pugi::xml_node parent,
                                             const DrawingTheme& theme,
                                             const model::DrawingColor& placeholder) {
  for (pugi::xml_node element = parent.first_child(); element; element = element.next_sibling()) {
    if (element.type() != pugi::node_element) continue;
    const std::string_view kind = LocalName(element.name());
    if (!IsColorElement(kind)) continue;
    model::DrawingColor color;
    const std::string_view value = Attribute(element, "val").value_or("");
    if (kind == "srgbClr") {
      const auto rgb = Hex(value);
      if (!rgb) dom.FailValue(element, "colour", value);
      color.rgb = *rgb;
    } else if (kind == "schemeClr") {
      if (value == "phClr") {
        // The placeholder still goes through Modified below, so a style's colour can be shaded or
        // tinted per use.
        color = placeholder;
      } else {
        const auto index = SchemeIndex(value);
        color.rgb = index ? theme.colors[*index] : 0;
      }
    } else if (kind == "sysClr") {
      const auto last = Hex(Attribute(element, "lastClr").value_or(""));
      // lastClr is used when it holds six hex digits; otherwise "window" gives white and any other
      // name black.
      color.rgb = last ? *last : (value == "window" ? 0xFFFFFF : 0x000000);
    } else if (kind == "prstClr") {
      color.rgb = PresetColor(value).value_or(0);
    } else if (kind == "scrgbClr") {
      color.rgb = Pack({LinearToSrgb(Fraction(dom, element, "r", 0)),
                        LinearToSrgb(Fraction(dom, element, "g", 0)),
                        LinearToSrgb(Fraction(dom, element, "b", 0))});
    } else {  // hslClr
      Hsl hsl;
      // val is scaled back to its raw attribute value, then 60000ths of a degree are turned into a
      // turn: hue="10800000" gives 180° and then 0.5. Negative hues become 0.
      hsl.h =
          std::fmod(std::max(0.0, Fraction(dom, element, "hue", 0) * 100000 / 60000 / 360), 1.0);
      hsl.s = std::clamp(Fraction(dom, element, "sat", 0), 0.0, 1.0);
      hsl.l = std::clamp(Fraction(dom, element, "lum", 0), 0.0, 1.0);
      color.rgb = Pack(FromHsl(hsl));
    }
    return Modified(dom, element, color);
  }
  return std::nullopt;
}

// The first child of a kind handled here decides the fill, and other children are skipped. grpFill
// ends the search with nothing.
std::optional<model::ShapeFill> ReadFill(const DomPart& dom, pugi::xml_node properties,
                                         const DrawingTheme& theme,
                                         const model::DrawingColor& placeholder) {
  for (pugi::xml_node element = properties.first_child(); element;
       element = element.next_sibling()) {
    if (element.type() != pugi::node_element) continue;
    const std::string_view kind = LocalName(element.name());
    model::ShapeFill fill;
    // A default-constructed fill is returned unchanged.
    if (kind == "noFill") return fill;
    if (kind == "solidFill") {
      fill.kind = model::FillKind::Solid;
      fill.color = ReadColor(dom, element, theme, placeholder).value_or(placeholder);
      return fill;
    }
    if (kind == "gradFill") {
      fill.kind = model::FillKind::Gradient;
      ForEachChild(Child(element, "gsLst"), "gs", [&](pugi::xml_node stop) {
        // Positions in thousandths of a percent.
        const double position = std::clamp(dom.Double(stop, "pos", 0) / 100000.0, 0.0, 1.0);
        fill.stops.push_back(
            {position, ReadColor(dom, stop, theme, placeholder).value_or(placeholder)});
      });
      // The stable sort keeps document order for stops at equal positions. The first and last
      // stops become the fill's two colours, and with no stops both are the placeholder.
      std::stable_sort(fill.stops.begin(), fill.stops.end(),
                       [](const auto& a, const auto& b) { return a.position < b.position; });
      fill.color = fill.stops.empty() ? placeholder : fill.stops.front().color;
      fill.backColor = fill.stops.empty() ? placeholder : fill.stops.back().color;
      if (const pugi::xml_node linear = Child(element, "lin")) {
        // Worked example: ang="5400000" gives 90°, and "-5400000" gives -90, wrapped to 270.
        fill.gradientAngle = std::fmod(Coordinate(dom, linear, "ang") / 60000.0, 360.0);
        if (fill.gradientAngle < 0) fill.gradientAngle += 360;
      }
      return fill;
    }
    if (kind == "pattFill") {
      fill.kind = model::FillKind::Pattern;
      // A preset that PatternTypeOfPreset does not know gives -2.
      fill.pattern =
          model::PatternTypeOfPreset(Attribute(element, "prst").value_or("")).value_or(-2);
      fill.color =
          ReadColor(dom, Child(element, "fgClr"), theme, placeholder).value_or(placeholder);
      fill.backColor = ReadColor(dom, Child(element, "bgClr"), theme, placeholder)
                           .value_or(model::DrawingColor{0xFFFFFF, 1});
      return fill;
    }
    if (kind == "blipFill") {
      fill.kind = model::FillKind::Picture;
      // Only the kind and an opaque white colour are set; no picture is read here.
      fill.color = {0xFFFFFF, 1};
      return fill;
    }
    if (kind == "grpFill") return std::nullopt;  // the group's fill: left to the caller's default
  }
  return std::nullopt;
}

void ReadOutline(const DomPart& dom, pugi::xml_node ln, const DrawingTheme& theme,
                 model::ShapeLine& line, const model::DrawingColor& placeholder) {
  // A missing a:ln leaves `line` untouched.
  if (!ln) return;
  if (Attribute(ln, "w")) {
    const std::int64_t width = Coordinate(dom, ln, "w");
    // The width is clamped to 0..20116800 EMU before it is converted to points.
    line.weight = std::clamp(static_cast<double>(width), 0.0, 20116800.0) / model::kEmuPerPoint;
  }
  if (const auto fill = ReadFill(dom, ln, theme, placeholder)) {
    // noFill hides the line but keeps its earlier colour; any other fill shows it with that fill's
    // colour, which for a gradient is the first stop.
    line.visible = fill->kind != model::FillKind::None;
    if (line.visible) line.color = fill->color;
  }
  // The cap is read before the dash because DashStyle needs it for sysDot.
  const bool roundCap = Attribute(ln, "cap").value_or("") == "rnd";
  if (const pugi::xml_node dash = Child(ln, "prstDash")) {
    line.dash = DashStyle(Attribute(dash, "val").value_or("solid"), roundCap);
  } else if (Child(ln, "custDash")) {
    // A custom dash gets the same code as "dash"; its segments are not read.
    line.dash = 4;
  }
  if (const pugi::xml_node head = Child(ln, "headEnd")) ReadArrowhead(head, line.head);
  if (const pugi::xml_node tail = Child(ln, "tailEnd")) ReadArrowhead(tail, line.tail);
}

model::Frame ReadFrame(const DomPart& dom, pugi::xml_node xfrm) {
  model::Frame frame;
  // Without xfrm the frame keeps its defaults, and attributes missing inside it read as 0 through
  // Coordinate's fallback.
  if (!xfrm) return frame;
  const pugi::xml_node off = Child(xfrm, "off");
  const pugi::xml_node ext = Child(xfrm, "ext");
  frame.x = Coordinate(dom, off, "x");
  frame.y = Coordinate(dom, off, "y");
  frame.cx = Coordinate(dom, ext, "cx");
  frame.cy = Coordinate(dom, ext, "cy");
  // The child offset and extent change the frame only when their elements are present.
  if (const pugi::xml_node childOff = Child(xfrm, "chOff")) {
    frame.childX = Coordinate(dom, childOff, "x");
    frame.childY = Coordinate(dom, childOff, "y");
  }
  if (const pugi::xml_node childExt = Child(xfrm, "chExt")) {
    frame.childCx = Coordinate(dom, childExt, "cx");
    frame.childCy = Coordinate(dom, childExt, "cy");
  }
  // rot is in 60000ths of a degree and is wrapped to 0..360: rot="-5400000" gives 270.
  frame.rotation = std::fmod(static_cast<double>(Coordinate(dom, xfrm, "rot")) / 60000.0, 360.0);
  if (frame.rotation < 0) frame.rotation += 360;
  frame.flipH = dom.Bool(xfrm, "flipH", false);
  frame.flipV = dom.Bool(xfrm, "flipV", false);
  return frame;
}

}  // namespace vx::spreadsheet::xlsx
