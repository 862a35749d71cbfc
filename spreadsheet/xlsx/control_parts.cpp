/*
 * Reads a worksheet's form controls from two kinds of part. ReadVmlDrawingPart closes bare <br>
 * tags so the VML parses as XML. It then walks the whole tree without recursion. Each shape whose
 * ClientData ObjectType names a control kind becomes a LegacyControl with its caption, caption
 * font and ClientData settings. Each "Pict" shape becomes a LegacyPicture holding only its shape
 * number, anchor and visibility. ReadControlPropertiesPart lays a ctrlProp part's attributes over
 * an existing FormControl and changes only what the part states; both readers share ControlKindOf,
 * CheckStateOf and Clamped, so names and ranges are the same whichever part a value comes from.
 */
#include "spreadsheet/xlsx/control_parts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <vector>

#include "platform/base/utf.h"
#include "spreadsheet/model/cells.h"
#include "spreadsheet/xlsx/text.h"
#include "spreadsheet/xlsx/values.h"
#include "spreadsheet/xlsx/xml_dom.h"

namespace vx::spreadsheet::xlsx {
namespace {

// ASCII-only lowering: every byte outside A–Z, UTF-8 bytes included, passes through unchanged.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Texts of different lengths never match, so "checkbox" equals "CheckBox" but "Check Box" does
// not.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string Trimmed(std::string text) {
  // Only space, tab, CR and LF are stripped, from both ends; a text made only of these gives an
  // empty string.
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Legacy drawings close no <br>: they are closed here so that the XML reader takes them.
std::string ClosedBreaks(std::string xml) {
  std::string out;
  out.reserve(xml.size());
  for (std::size_t i = 0; i < xml.size(); ++i) {
    // Matches '<', 'b' or 'B', 'r' or 'R', then '>': "<BR>" becomes "<br/>". "<br/>" and "<br >"
    // are copied unchanged because their fourth character is not '>'. The i + 3 < size test keeps
    // the lookahead inside the text.
    if (xml[i] == '<' && i + 3 < xml.size() && Lower(xml[i + 1]) == 'b' &&
        Lower(xml[i + 2]) == 'r' && xml[i + 3] == '>') {
      out += "<br/>";
      // Skips "br"; the loop's ++i then steps past the '>'.
      i += 3;
      continue;
    }
    out.push_back(xml[i]);
  }
  return out;
}

std::optional<std::int32_t> Integer(std::string_view text) {
  std::int32_t value = 0;
  // from_chars accepts no leading spaces or '+', so callers trim first. Empty text, trailing
  // characters and values outside int32 all give nullopt.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::uint32_t ShapeNumber(std::string_view id) {
  // "_x0000_s1025": the digits after the last "s".
  const auto s = id.rfind('s');
  // An id without an 's', or whose tail is not a positive number ("s0", "sx"), gives 0. For
  // "_x0000_s1025", rfind finds the 's' before "1025", which gives 1025.
  if (s == std::string_view::npos) return 0;
  const auto value = Integer(id.substr(s + 1));
  return value && *value > 0 ? static_cast<std::uint32_t>(*value) : 0;
}

// "LeftColumn, LeftOffset, TopRow, TopOffset, RightColumn, RightOffset, BottomRow,
// BottomOffset", offsets in pixels.
std::optional<model::Anchor> ParseAnchor(std::string_view text) {
  std::array<std::int64_t, 8> values{};
  std::size_t count = 0;
  // Stops after eight values, so text past the eighth comma is ignored; fewer than eight fail
  // below.
  while (!text.empty() && count < values.size()) {
    const auto comma = text.find(',');
    std::string piece = Trimmed(std::string(text.substr(0, comma)));
    const auto value = Integer(piece);
    // An empty piece ("1,,2"), a non-number or a negative value rejects the whole anchor, not just
    // that value.
    if (!value || *value < 0) return std::nullopt;
    values[count++] = *value;
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  }
  if (count != values.size()) return std::nullopt;
  // Only the cell indices are range-checked; pixel offsets are scaled as given. "1, 15, 2, 10, 3,
  // 15, 5, 2" gives from column 1 row 2 to column 3 row 5, with each offset multiplied by
  // kEmuPerPixel.
  if (values[0] >= model::kMaxColumns || values[4] >= model::kMaxColumns ||
      values[2] >= model::kMaxRows || values[6] >= model::kMaxRows) {
    return std::nullopt;
  }
  model::Anchor anchor;
  anchor.kind = model::AnchorKind::TwoCell;
  anchor.from = {static_cast<std::uint32_t>(values[0]), values[1] * model::kEmuPerPixel,
                 static_cast<std::uint32_t>(values[2]), values[3] * model::kEmuPerPixel};
  anchor.to = {static_cast<std::uint32_t>(values[4]), values[5] * model::kEmuPerPixel,
               static_cast<std::uint32_t>(values[6]), values[7] * model::kEmuPerPixel};
  return anchor;
}

// The caption: the text of the text box, its lines and divisions joined by line feeds.
void CollectText(pugi::xml_node node, std::u16string& text) {
  // Recurses into every element except br, so nested font, b or div wrappers all add their text in
  // document order.
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      AppendUtf16(text, child.value());
      continue;
    }
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = LocalName(child.name());
    if (name == "br") {
      text.push_back(u'\n');
      continue;
    }
    // A div starts a new line only if text already exists and does not already end one:
    // "<div>a</div><div>b</div>" gives "a\nb", with no leading line feed.
    if (name == "div" && !text.empty() && text.back() != u'\n') text.push_back(u'\n');
    CollectText(child, text);
  }
}

std::u16string Caption(pugi::xml_node textbox) {
  std::u16string text;
  CollectText(textbox, text);
  // Only trailing line feeds and spaces are dropped; leading ones stay, so "\nOK \n" gives "\nOK".
  while (!text.empty() && (text.back() == u'\n' || text.back() == u' '))
    text.pop_back();
  return text;
}

// "#FF0000" as 0xFF0000; "auto" and names as automatic black.
std::uint32_t VmlColor(std::string_view text) {
  std::uint32_t rgb = 0;
  // Only the seven-character "#RRGGBB" form is read; "#F00", "red" and "auto" give 0.
  if (text.size() != 7 || text[0] != '#') return 0;
  const auto [end, error] = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
  // A parse that fails or stops early also gives 0: "#12G456" reads "12", and the end pointer
  // misses the seventh character.
  return error == std::errc() && end == text.data() + 7 ? rgb : 0;
}

// The font of the caption's first character: the <font> (face, size in twentieths of a
// point, colour) and <b>, <i>, <u> elements around its text. Nullopt when none is given.
std::optional<model::ShapeFont> CaptionFont(pugi::xml_node textbox) {
  // The first text with a character in it, found without recursion.
  pugi::xml_node node = textbox.first_child();
  // Depth-first: the walk goes into an element's first child, and at a leaf it climbs until an
  // ancestor has a next sibling. Text holding only whitespace is passed over.
  while (node) {
    if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) &&
        !Trimmed(node.value()).empty()) {
      break;
    }
    if (node.type() == pugi::node_element && node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling() && node != textbox)
      node = node.parent();
    // Climbing back to the textbox means no text qualified.
    if (!node || node == textbox) return std::nullopt;
    node = node.next_sibling();
  }
  // Also covers a textbox with no children, where the loop never runs.
  if (!node) return std::nullopt;
  // The elements around the text, outermost first, so that inner ones override.
  std::vector<pugi::xml_node> around;
  // Each ancestor is inserted at the front, so the outermost wrapper comes first and later, inner
  // ones overwrite its settings.
  for (pugi::xml_node at = node.parent(); at && at != textbox; at = at.parent())
    around.insert(around.begin(), at);
  model::ShapeFont font;
  bool given = false;
  for (pugi::xml_node at : around) {
    const std::string_view name = LocalName(at.name());
    // The chained assignment sets both the style flag and given.
    if (EqualIgnoringCase(name, "b")) font.bold = given = true;
    if (EqualIgnoringCase(name, "i")) font.italic = given = true;
    if (EqualIgnoringCase(name, "u")) {
      font.underline = model::Underline::Single;
      given = true;
    }
    if (!EqualIgnoringCase(name, "font")) continue;
    given = true;
    const std::string face = Trimmed(std::string(Attribute(at, "face").value_or("")));
    if (!face.empty()) font.name = Utf8ToUtf16(face);
    const auto size = Integer(Trimmed(std::string(Attribute(at, "size").value_or(""))));
    // Size is in twentieths of a point, capped at 409 pt: size="220" gives 11.0 and size="9000"
    // gives 409.0. A missing, zero or negative size keeps the default.
    if (size && *size > 0) font.size = std::min(*size, 409 * 20) / 20.0;
    // A color attribute that is present always sets the colour, even when VmlColor turns it into
    // 0.
    if (const auto color = Attribute(at, "color")) font.color = VmlColor(*color);
  }
  // Text with none of these wrappers gives nullopt, not a default font.
  if (!given) return std::nullopt;
  return font;
}

model::CheckState CheckStateOf(std::string_view value) {
  if (value == "1" || EqualIgnoringCase(value, "checked")) return model::CheckState::Checked;
  if (value == "2" || EqualIgnoringCase(value, "mixed")) return model::CheckState::Mixed;
  // Anything else, including empty text and "0", is Unchecked.
  return model::CheckState::Unchecked;
}

std::int32_t Clamped(const DomPart& dom, pugi::xml_node node, std::string_view what,
                     std::string_view text) {
  // The text is trimmed because Integer accepts no surrounding whitespace.
  const auto value = Integer(Trimmed(std::string(text)));
  // Text that is not a whole int32, such as "1.5" or "abc", is handed to FailValue with the
  // element and name.
  if (!value) dom.FailValue(node, what, text);
  // For example, "40000" gives 30000 and "-50000" gives -30000.
  return std::clamp(*value, -30000, 30000);
}

void ReadClientData(const DomPart& dom, pugi::xml_node data, LegacyControl& legacy) {
  model::FormControl& control = legacy.control;
  // Each known child overwrites its field, so the last copy of a repeated element wins; unknown
  // children are ignored.
  for (pugi::xml_node child = data.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = LocalName(child.name());
    const std::string text = Trimmed(Text(child));
    if (name == "Anchor") {
      // A malformed anchor leaves nullopt rather than failing the part.
      legacy.anchor = ParseAnchor(text);
    } else if (name == "Checked") {
      control.checked = CheckStateOf(text);
    } else if (name == "Val") {
      control.value = Clamped(dom, child, "Val", text);
    } else if (name == "Min") {
      control.min = Clamped(dom, child, "Min", text);
    } else if (name == "Max") {
      control.max = Clamped(dom, child, "Max", text);
    } else if (name == "Inc") {
      control.increment = Clamped(dom, child, "Inc", text);
    } else if (name == "Page") {
      control.page = Clamped(dom, child, "Page", text);
    } else if (name == "Sel") {
      // Sel and DropLines are floored at 0 before the unsigned cast, so "-3" gives 0.
      control.selected = static_cast<std::uint32_t>(std::max(0, Clamped(dom, child, "Sel", text)));
    } else if (name == "DropLines") {
      control.dropLines =
          static_cast<std::uint32_t>(std::max(0, Clamped(dom, child, "DropLines", text)));
    } else if (name == "FmlaRange") {
      // The formula texts are kept as written, only converted to UTF-16.
      control.listFillRange = Utf8ToUtf16(text);
    } else if (name == "FmlaLink") {
      control.linkedCell = Utf8ToUtf16(text);
    } else if (name == "FmlaMacro") {
      control.macro = Utf8ToUtf16(text);
    }
  }
}

}  // namespace

std::optional<model::ControlKind> ControlKindOf(std::string_view objectType) {
  static constexpr std::pair<std::string_view, model::ControlKind> kKinds[] = {
      {"Button", model::ControlKind::Button},     {"CheckBox", model::ControlKind::CheckBox},
      {"Checkbox", model::ControlKind::CheckBox}, {"Drop", model::ControlKind::DropDown},
      {"Edit", model::ControlKind::EditBox},      {"EditBox", model::ControlKind::EditBox},
      {"GBox", model::ControlKind::GroupBox},     {"Label", model::ControlKind::Label},
      {"List", model::ControlKind::ListBox},      {"Radio", model::ControlKind::OptionButton},
      {"Scroll", model::ControlKind::ScrollBar},  {"Spin", model::ControlKind::Spinner}};
  for (const auto& [name, kind] : kKinds) {
    // Case-insensitive lookup, so "checkbox" gives CheckBox, and "Edit" and "EditBox" both give
    // EditBox. Names not in the table, such as "Note" or "Pict", give nullopt.
    if (EqualIgnoringCase(name, objectType)) return kind;
  }
  return std::nullopt;
}

LegacyDrawing ReadVmlDrawingPart(const std::string& part, std::string xml,
                                 const LoadLimits& limits) {
  // Breaks are closed before parsing, so the DOM reader gets well-formed markup.
  const DomPart dom(part, ClosedBreaks(std::move(xml)), limits);
  LegacyDrawing drawing;
  // Shapes may sit at any depth (inside groups): walked without recursion.
  pugi::xml_node node = dom.root().first_child();
  while (node) {
    // A shape is handled as a whole and its children are not walked into. Other elements with
    // children are entered, so shapes nested in groups are still found.
    if (node.type() == pugi::node_element && LocalName(node.name()) == "shape") {
      const pugi::xml_node data = Child(node, "ClientData");
      const std::string_view objectType = Attribute(data, "ObjectType").value_or("");
      const std::string_view id =
          Attribute(node, "spid").value_or(Attribute(node, "id").value_or(""));
      const std::string_view style = Attribute(node, "style").value_or("");
      // Exact substring match: "visibility: hidden", with a space, does not count.
      const bool hidden = style.find("visibility:hidden") != std::string_view::npos;
      // Shapes of other ObjectTypes, comment notes among them, add nothing.
      if (const auto kind = ControlKindOf(objectType)) {
        LegacyControl legacy;
        legacy.control.kind = *kind;
        legacy.shapeId = ShapeNumber(id);
        legacy.hidden = hidden;
        legacy.control.caption = Caption(Child(node, "textbox"));
        // The caption and its font come from the same textbox child.
        legacy.control.captionFont = CaptionFont(Child(node, "textbox"));
        ReadClientData(dom, data, legacy);
        drawing.controls.push_back(std::move(legacy));
      } else if (EqualIgnoringCase(objectType, "Pict")) {
        const pugi::xml_node anchor = Child(data, "Anchor");
        drawing.pictures.push_back(
            {ShapeNumber(id), anchor ? ParseAnchor(Trimmed(Text(anchor))) : std::nullopt, hidden});
      }
    } else if (node.first_child() && node.type() == pugi::node_element) {
      node = node.first_child();
      continue;
    }
    // Climbs until some ancestor has a next sibling.
    while (node && !node.next_sibling() && node != dom.root())
      node = node.parent();
    // Climbing back to the root ends the walk.
    if (!node || node == dom.root()) break;
    node = node.next_sibling();
  }
  return drawing;
}

void ReadControlPropertiesPart(const std::string& part, std::string xml, const LoadLimits& limits,
                               model::FormControl& control) {
  const DomPart dom(part, std::move(xml), limits);
  const pugi::xml_node root = dom.Root("formControlPr", "a form control");
  // An objectType that ControlKindOf does not know leaves the kind as it was.
  if (const auto type = Attribute(root, "objectType")) {
    if (const auto kind = ControlKindOf(*type)) control.kind = *kind;
  }
  if (const auto checked = Attribute(root, "checked")) control.checked = CheckStateOf(*checked);
  // An absent attribute leaves its target untouched. A present one goes through Clamped, so the
  // -30000..30000 range of ClientData applies here too.
  const auto number = [&](std::string_view name, std::int32_t& target) {
    if (const auto text = Attribute(root, name)) target = Clamped(dom, root, name, *text);
  };
  number("val", control.value);
  number("min", control.min);
  number("max", control.max);
  number("inc", control.increment);
  number("page", control.page);
  // The value is routed through int32 so that Clamped can be reused. When "sel" is absent, the
  // current value is written back, only floored at 0.
  std::int32_t selected = static_cast<std::int32_t>(control.selected);
  number("sel", selected);
  control.selected = static_cast<std::uint32_t>(std::max(0, selected));
  std::int32_t lines = static_cast<std::int32_t>(control.dropLines);
  number("dropLines", lines);
  control.dropLines = static_cast<std::uint32_t>(std::max(0, lines));
  if (const auto range = Attribute(root, "fmlaRange")) control.listFillRange = Utf8ToUtf16(*range);
  if (const auto link = Attribute(root, "fmlaLink")) control.linkedCell = Utf8ToUtf16(*link);
  if (const auto macro = Attribute(root, "fmlaMacro")) control.macro = Utf8ToUtf16(*macro);
}

}  // namespace vx::spreadsheet::xlsx
