/*
 * Builds model text from DrawingML text bodies. ReadTextBody first reads the body's anchoring and
 * orientation. It then prepares nine paragraph styles, one per list level, each starting from the
 * shape's base font with the list style's lvlNpPr laid over it. Each paragraph copies its level's
 * style and overlays its own pPr, and each run overlays its rPr on the paragraph's font. This
 * layering works because ApplyParagraphProperties and ApplyRunProperties change only what their
 * element sets. PlainText returns the same text without formatting.
 */
#include "spreadsheet/xlsx/drawing_text.h"

#include <algorithm>

#include "platform/base/utf.h"
#include "spreadsheet/xlsx/text.h"

namespace vx::spreadsheet::xlsx {
namespace {

// Level indexes 0..8 match lvl1pPr..lvl9pPr; a paragraph lvl above 8 is clamped to 8.
constexpr std::uint32_t kMaxLevel = 8;

// Paragraph properties a list style level or a paragraph sets; what it leaves out is kept.
struct ParagraphStyle {
  // Fields that no applied element sets keep these defaults or the base font.
  model::ParagraphAlignment alignment = model::ParagraphAlignment::Left;
  double marginLeft = 0;
  double indent = 0;
  model::Bullet bullet;
  model::ShapeFont font;
};

// Every value other than none, dbl and wavyDbl, including wavy or dotted styles, counts as a
// single underline.
model::Underline UnderlineOf(std::string_view value) {
  if (value == "none") return model::Underline::None;
  if (value == "dbl" || value == "wavyDbl") return model::Underline::Double;
  return model::Underline::Single;
}

void ApplyRunProperties(const DomPart& dom, pugi::xml_node properties, const DrawingTheme& theme,
                        model::ShapeFont& font) {
  if (!properties) return;
  // Worked example: sz="1100" gives 11 points, and sz="50" is raised to 100, giving 1 point.
  if (const auto size = dom.OptionalUnsigned(properties, "sz")) {
    // Hundredths of a point, 1 to 4000 points.
    font.size = std::clamp(*size, 100u, 400000u) / 100.0;
  }
  // The current value is the fallback, so an absent attribute keeps what was inherited.
  font.bold = dom.Bool(properties, "b", font.bold);
  font.italic = dom.Bool(properties, "i", font.italic);
  if (const auto underline = Attribute(properties, "u")) font.underline = UnderlineOf(*underline);
  if (const pugi::xml_node latin = Child(properties, "latin")) {
    if (const auto face = Attribute(latin, "typeface"); face && !face->empty()) {
      font.name = Typeface(*face, theme);
    }
  }
  // No placeholder is passed. A noFill keeps the inherited colour, and otherwise only the fill
  // colour's rgb is kept, without its alpha.
  if (const auto fill = ReadFill(dom, properties, theme)) {
    if (fill->kind != model::FillKind::None) font.color = fill->color.rgb;
  }
}

// "l" and any unknown value give Left.
model::ParagraphAlignment AlignmentOf(std::string_view value) {
  if (value == "ctr") return model::ParagraphAlignment::Center;
  if (value == "r") return model::ParagraphAlignment::Right;
  if (value == "just" || value == "justLow") return model::ParagraphAlignment::Justify;
  if (value == "dist" || value == "thaiDist") return model::ParagraphAlignment::Distributed;
  return model::ParagraphAlignment::Left;
}

void ApplyParagraphProperties(const DomPart& dom, pugi::xml_node properties,
                              const DrawingTheme& theme, ParagraphStyle& style) {
  if (!properties) return;
  if (const auto align = Attribute(properties, "algn")) style.alignment = AlignmentOf(*align);
  // Margin and indent are clamped to ±51206400 EMU and then converted to points; an indent may be
  // negative, as for a hanging bullet.
  if (Attribute(properties, "marL"))
    style.marginLeft = static_cast<double>(std::clamp<std::int64_t>(
                           Coordinate(dom, properties, "marL"), -51206400, 51206400)) /
                       model::kEmuPerPoint;
  if (Attribute(properties, "indent"))
    style.indent = static_cast<double>(std::clamp<std::int64_t>(
                       Coordinate(dom, properties, "indent"), -51206400, 51206400)) /
                   model::kEmuPerPoint;
  // buNone resets the bullet before the other bullet children are checked, so a pPr holding both
  // buNone and buChar ends with a character bullet.
  if (Child(properties, "buNone")) style.bullet = {};
  if (const pugi::xml_node font = Child(properties, "buFont")) {
    style.bullet.font = Typeface(Attribute(font, "typeface").value_or(""), theme);
  }
  if (const pugi::xml_node character = Child(properties, "buChar")) {
    style.bullet.kind = model::BulletKind::Character;
    const std::u16string text = Utf8ToUtf16(Attribute(character, "char").value_or(""));
    // Only the first UTF-16 unit of char is kept; a missing or empty char gives U+2022.
    style.bullet.character = text.empty() ? u'\u2022' : text.front();
  }
  if (const pugi::xml_node number = Child(properties, "buAutoNum")) {
    style.bullet.kind = model::BulletKind::Number;
    style.bullet.scheme = std::string(Attribute(number, "type").value_or("arabicPeriod"));
    style.bullet.style = model::NumberedBulletStyleOf(style.bullet.scheme);
    // startAt is clamped to 1..32767, and when it is missing numbering starts at 1.
    style.bullet.startAt = std::clamp(dom.Unsigned(number, "startAt", 1), 1u, 32767u);
  }
  if (Child(properties, "buBlip")) style.bullet.kind = model::BulletKind::Picture;
  // defRPr sets the font that this level's runs start from.
  ApplyRunProperties(dom, Child(properties, "defRPr"), theme, style.font);
}

// Only the t child is read, so a field contributes its last shown text.
std::u16string RunText(pugi::xml_node run) {
  std::u16string text;
  AppendUtf16(text, Text(Child(run, "t")));
  return text;
}

}  // namespace

// The latin, east Asian and complex script references of each theme font all resolve to that same
// font; any other face is taken verbatim.
std::u16string Typeface(std::string_view face, const DrawingTheme& theme) {
  if (face == "+mn-lt" || face == "+mn-ea" || face == "+mn-cs") return theme.minorFont;
  if (face == "+mj-lt" || face == "+mj-ea" || face == "+mj-cs") return theme.majorFont;
  return Utf8ToUtf16(face);
}

model::ShapeText ReadTextBody(const DomPart& dom, pugi::xml_node body, const DrawingTheme& theme,
                              const model::ShapeFont& base) {
  model::ShapeText text;
  if (const pugi::xml_node bodyProperties = Child(body, "bodyPr")) {
    // "t" and unrecognised values leave text.anchor at its model default.
    const std::string_view anchor = Attribute(bodyProperties, "anchor").value_or("t");
    if (anchor == "ctr")
      text.anchor = model::TextAnchor::Middle;
    else if (anchor == "b")
      text.anchor = model::TextAnchor::Bottom;
    else if (anchor == "just")
      text.anchor = model::TextAnchor::Justified;
    else if (anchor == "dist")
      text.anchor = model::TextAnchor::Distributed;
    text.anchorCenter = dom.Bool(bodyProperties, "anchorCtr", false);
    static constexpr std::pair<std::string_view, model::TextOrientation> kOrientations[] = {
        {"vert", model::TextOrientation::Vertical},
        {"vert270", model::TextOrientation::Vertical270},
        {"wordArtVert", model::TextOrientation::Stacked},
        {"eaVert", model::TextOrientation::EastAsian},
        {"mongolianVert", model::TextOrientation::Mongolian},
        {"wordArtVertRtl", model::TextOrientation::StackedRtl}};
    // "horz" or any value missing from kOrientations leaves the orientation at its default.
    const std::string_view vert = Attribute(bodyProperties, "vert").value_or("horz");
    for (const auto& [name, orientation] : kOrientations) {
      if (name == vert) text.orientation = orientation;
    }
  }

  // The list style's levels, each over the shape's base font.
  std::array<ParagraphStyle, kMaxLevel + 1> levels;
  const pugi::xml_node listStyle = Child(body, "lstStyle");
  // The levels do not inherit from each other; each one starts again from `base`, and a missing
  // lvlNpPr leaves that level as `base` with the default paragraph properties.
  for (std::uint32_t level = 0; level <= kMaxLevel; ++level) {
    levels[level].font = base;
    const std::string name = "lvl" + std::to_string(level + 1) + "pPr";
    ApplyParagraphProperties(dom, Child(listStyle, name), theme, levels[level]);
  }

  ForEachChild(body, "p", [&](pugi::xml_node node) {
    model::ShapeParagraph paragraph;
    const pugi::xml_node properties = Child(node, "pPr");
    // A missing lvl means level 0.
    paragraph.level = std::min(dom.Unsigned(properties, "lvl", 0), kMaxLevel);
    ParagraphStyle style = levels[paragraph.level];
    ApplyParagraphProperties(dom, properties, theme, style);
    paragraph.alignment = style.alignment;
    paragraph.marginLeft = style.marginLeft;
    paragraph.indent = style.indent;
    paragraph.bullet = style.bullet;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      const std::string_view kind = LocalName(child.name());
      // Other children, such as pPr and endParaRPr, are not runs.
      if (kind != "r" && kind != "br" && kind != "fld") continue;
      model::ShapeTextRun run;
      run.font = style.font;
      ApplyRunProperties(dom, Child(child, "rPr"), theme, run.font);
      // A line break becomes U+000B inside the paragraph. A run with no text is dropped together
      // with its formatting.
      run.text = kind == "br" ? std::u16string(1, u'\v') : RunText(child);
      if (run.text.empty()) continue;
      paragraph.runs.push_back(std::move(run));
    }
    // endFont is the font of the paragraph mark, built from the same style so an empty paragraph
    // still has a size.
    paragraph.endFont = style.font;
    ApplyRunProperties(dom, Child(node, "endParaRPr"), theme, paragraph.endFont);
    text.paragraphs.push_back(std::move(paragraph));
  });
  return text;
}

// Paragraphs "a" and "b" give "a\nb". Breaks give U+000B as in ReadTextBody, and no properties are
// read.
std::u16string PlainText(pugi::xml_node body) {
  std::u16string text;
  bool first = true;
  ForEachChild(body, "p", [&](pugi::xml_node paragraph) {
    if (!first) text.push_back(u'\n');
    first = false;
    for (pugi::xml_node child = paragraph.first_child(); child; child = child.next_sibling()) {
      const std::string_view kind = LocalName(child.name());
      if (kind == "r" || kind == "fld") text += RunText(child);
      if (kind == "br") text.push_back(u'\v');
    }
  });
  return text;
}

}  // namespace vx::spreadsheet::xlsx
