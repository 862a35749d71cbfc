/*
 * Turns a drawing part whose root is wsDr into the sheet's drawing objects. ReadDrawingPart wraps
 * the parsed DOM in a short-lived DrawingReader that holds references to the DOM, the theme and
 * the resources. Read takes each anchor child in order, turns it into a two-cell, one-cell or
 * absolute Anchor, and pairs it with the first object found beneath it, looking into alternate
 * content. Objects are sent by element name to Shape, Picture, GraphicFrame or Group. Shapes apply
 * their style references first and their own properties over them, and groups recurse through the
 * same dispatch; anchors or objects that fail a range check are dropped without failing the part.
 */
#include "spreadsheet/xlsx/drawing_part.h"

#include <optional>
#include <utility>

#include "platform/base/utf.h"
#include "spreadsheet/model/cells.h"
#include "spreadsheet/xlsx/drawing_text.h"
#include "spreadsheet/xlsx/load_error.h"
#include "spreadsheet/xlsx/values.h"

namespace vx::spreadsheet::xlsx {
namespace {

// Offsets and sizes beyond this (about 1,400 km) are not a drawing's: the object is left out.
constexpr std::int64_t kMaxEmu = std::int64_t{1} << 40;

bool SaneEmu(std::int64_t value) {
  // Strict bounds: exactly ±2^40 is rejected too.
  return value > -kMaxEmu && value < kMaxEmu;
}

// Holds dom, theme and resources by reference, so it must not outlive them; ReadDrawingPart uses
// it only as a temporary.
class DrawingReader {
 public:
  DrawingReader(const DomPart& dom, const DrawingTheme& theme, DrawingResources& resources)
      : dom_(dom), theme_(theme), resources_(resources) {}

  std::vector<model::DrawingObject> Read() {
    const pugi::xml_node root = dom_.Root("wsDr", "a drawing");
    std::vector<model::DrawingObject> objects;
    // Only element children of the three anchor kinds count. Other children, anchors that fail
    // validation and anchors holding no recognised object are skipped silently.
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
      if (node.type() != pugi::node_element) continue;
      const std::string_view kind = LocalName(node.name());
      std::optional<model::Anchor> anchor;
      if (kind == "twoCellAnchor") anchor = TwoCell(node);
      if (kind == "oneCellAnchor") anchor = OneCell(node);
      if (kind == "absoluteAnchor") anchor = Absolute(node);
      if (!anchor) continue;
      std::optional<model::DrawingObject> object = FirstObject(node);
      if (!object) continue;
      // Only top-level objects get an anchor here; group members are collected in Group without
      // one.
      object->anchor = *anchor;
      objects.push_back(std::move(*object));
    }
    return objects;
  }

 private:
  // Anchors ---------------------------------------------------------------------------------

  std::optional<model::AnchorMarker> Marker(pugi::xml_node node) {
    // A missing from or to element fails the whole anchor.
    if (!node) return std::nullopt;
    model::AnchorMarker marker;
    const std::int64_t column = CoordinateText(dom_, Child(node, "col"));
    const std::int64_t row = CoordinateText(dom_, Child(node, "row"));
    // Offsets default to 0 when absent; column and row have no default.
    marker.columnOffset = Child(node, "colOff") ? CoordinateText(dom_, Child(node, "colOff")) : 0;
    marker.rowOffset = Child(node, "rowOff") ? CoordinateText(dom_, Child(node, "rowOff")) : 0;
    // A column past kMaxColumns, or an offset of 2^41 EMU, makes this marker nullopt and so drops
    // the anchor.
    if (column < 0 || column >= model::kMaxColumns || row < 0 || row >= model::kMaxRows ||
        !SaneEmu(marker.columnOffset) || !SaneEmu(marker.rowOffset)) {
      return std::nullopt;  // outside the sheet
    }
    marker.column = static_cast<std::uint32_t>(column);
    marker.row = static_cast<std::uint32_t>(row);
    return marker;
  }

  bool Extent(pugi::xml_node ext, model::Anchor& anchor) {
    anchor.cx = Coordinate(dom_, ext, "cx");
    anchor.cy = Coordinate(dom_, ext, "cy");
    // Negative sizes are rejected, unlike absolute positions, which may be negative within the EMU
    // bound.
    return ext && SaneEmu(anchor.cx) && SaneEmu(anchor.cy) && anchor.cx >= 0 && anchor.cy >= 0;
  }

  std::optional<model::Anchor> TwoCell(pugi::xml_node node) {
    const auto from = Marker(Child(node, "from"));
    const auto to = Marker(Child(node, "to"));
    if (!from || !to) return std::nullopt;
    model::Anchor anchor;
    anchor.kind = model::AnchorKind::TwoCell;
    anchor.from = *from;
    anchor.to = *to;
    return anchor;
  }

  std::optional<model::Anchor> OneCell(pugi::xml_node node) {
    const auto from = Marker(Child(node, "from"));
    model::Anchor anchor;
    anchor.kind = model::AnchorKind::OneCell;
    // A one-cell anchor needs its ext; without one the object is dropped.
    if (!from || !Extent(Child(node, "ext"), anchor)) return std::nullopt;
    anchor.from = *from;
    return anchor;
  }

  std::optional<model::Anchor> Absolute(pugi::xml_node node) {
    model::Anchor anchor;
    anchor.kind = model::AnchorKind::Absolute;
    const pugi::xml_node position = Child(node, "pos");
    anchor.x = Coordinate(dom_, position, "x");
    anchor.y = Coordinate(dom_, position, "y");
    if (!position || !SaneEmu(anchor.x) || !SaneEmu(anchor.y)) return std::nullopt;
    if (!Extent(Child(node, "ext"), anchor)) return std::nullopt;
    return anchor;
  }

  // Objects ---------------------------------------------------------------------------------

  // The first object among the children of `node`, looking into alternate content.
  std::optional<model::DrawingObject> FirstObject(pugi::xml_node node) {
    // Children that are not objects, such as client data, get nullopt from Object and are passed
    // over.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      if (LocalName(child.name()) == "AlternateContent") {
        for (pugi::xml_node branch = child.first_child(); branch; branch = branch.next_sibling()) {
          if (auto object = FirstObject(branch)) return object;
        }
        continue;
      }
      if (auto object = Object(child)) return object;
    }
    return std::nullopt;
  }

  std::optional<model::DrawingObject> Object(pugi::xml_node node) {
    const std::string_view kind = LocalName(node.name());
    if (kind == "sp") return Shape(node, model::ObjectKind::Shape);
    if (kind == "cxnSp") return Shape(node, model::ObjectKind::Connector);
    if (kind == "pic") return Picture(node);
    if (kind == "graphicFrame") return GraphicFrame(node);
    if (kind == "grpSp") return Group(node);
    // Unknown element names give nullopt, so the caller moves on to the next child.
    return std::nullopt;
  }

  // The cNvPr element under the object's non-visual properties.
  void ReadIdentity(pugi::xml_node nonVisual, model::DrawingObject& object) {
    const pugi::xml_node properties = Child(nonVisual, "cNvPr");
    // The id defaults to 0 and hidden to false when the attributes are absent.
    object.id = dom_.Unsigned(properties, "id", 0);
    object.name = Utf8ToUtf16(Attribute(properties, "name").value_or(""));
    object.description = Utf8ToUtf16(Attribute(properties, "descr").value_or(""));
    object.hidden = dom_.Bool(properties, "hidden", false);
  }

  // A control's stand-in, written for older readers: the control itself comes from the
  // sheet's legacy drawing.
  static bool IsLegacyStandIn(pugi::xml_node nonVisual) {
    const pugi::xml_node list = Child(Child(nonVisual, "cNvPr"), "extLst");
    // Any extension under cNvPr's extLst that holds a compatExt child counts; the search stops at
    // the first one.
    for (pugi::xml_node ext = list.first_child(); ext; ext = ext.next_sibling()) {
      if (Child(ext, "compatExt")) return true;
    }
    return false;
  }

  void ReadGeometry(pugi::xml_node properties, model::DrawingObject& object) {
    const pugi::xml_node preset = Child(properties, "prstGeom");
    if (!preset) return;  // custom geometry: no preset name
    // A prstGeom without prst is read as "rect".
    object.geometry = std::string(Attribute(preset, "prst").value_or("rect"));
    std::vector<std::pair<std::string, double>> given;
    ForEachChild(Child(preset, "avLst"), "gd", [&](pugi::xml_node guide) {
      const std::string_view formula = Attribute(guide, "fmla").value_or("");
      // Only guides of the form "val N" are read; others are skipped. name="adj" fmla="val 25000"
      // adds ("adj", 25000).
      if (formula.substr(0, 4) != "val ") return;
      const auto value = ParseDouble(formula.substr(4));
      // A "val " guide whose number does not parse is handed to FailValue.
      if (!value) dom_.FailValue(guide, "adjustment", formula);
      given.emplace_back(std::string(Attribute(guide, "name").value_or("")), *value);
    });
    object.adjustments = model::PresetAdjustments(object.geometry, given);
  }

  // The look the shape's style references give, before its own properties.
  model::ShapeFont ReadStyle(pugi::xml_node style, model::DrawingObject& object) {
    model::ShapeFont font;
    // The minor theme font is the default, even with no style.
    font.name = theme_.minorFont;
    if (!style) return font;
    if (const pugi::xml_node fill = Child(style, "fillRef")) {
      // An idx of 0, or a missing one, means no style fill. A positive idx gives a solid fill in
      // the ref's colour, or a default DrawingColor when none is given.
      if (dom_.Unsigned(fill, "idx", 0) > 0) {
        object.fill.kind = model::FillKind::Solid;
        object.fill.color = ReadColor(dom_, fill, theme_).value_or(model::DrawingColor{});
      }
    }
    if (const pugi::xml_node line = Child(style, "lnRef")) {
      const std::uint32_t index = dom_.Unsigned(line, "idx", 0);
      if (index > 0) {
        object.line.visible = true;
        object.line.color = ReadColor(dom_, line, theme_).value_or(model::DrawingColor{});
        // The index is capped at 3 and then made zero-based: idx 1 uses lineWidths[0], 2 uses [1],
        // and 3 or more uses [2].
        object.line.weight = theme_.lineWidths[std::min<std::size_t>(index, 3) - 1];
      }
    }
    if (const pugi::xml_node fontRef = Child(style, "fontRef")) {
      // Only idx="major" picks the major font; a missing idx or any other value gives the minor
      // one.
      font.name = Attribute(fontRef, "idx").value_or("minor") == "major" ? theme_.majorFont
                                                                         : theme_.minorFont;
      if (const auto color = ReadColor(dom_, fontRef, theme_)) font.color = color->rgb;
    }
    // The font is returned rather than stored; Shape passes it to the text body as its default.
    return font;
  }

  void ReadShapeProperties(pugi::xml_node properties, model::DrawingObject& object) {
    if (!properties) return;
    // This runs after ReadStyle, so a fill found in spPr replaces the style's fill as a whole,
    // with the style's colour handed in. The outline is read onto object.line together with its
    // current colour.
    if (const auto fill = ReadFill(dom_, properties, theme_, object.fill.color))
      object.fill = *fill;
    ReadOutline(dom_, Child(properties, "ln"), theme_, object.line, object.line.color);
  }

  std::optional<model::DrawingObject> Shape(pugi::xml_node node, model::ObjectKind kind) {
    const pugi::xml_node nonVisual =
        Child(node, kind == model::ObjectKind::Shape ? "nvSpPr" : "nvCxnSpPr");
    // Returning nullopt makes FirstObject go on to the next child or branch.
    if (IsLegacyStandIn(nonVisual)) return std::nullopt;
    model::DrawingObject object;
    object.kind = kind;
    ReadIdentity(nonVisual, object);
    object.textBox = dom_.Bool(Child(nonVisual, "cNvSpPr"), "txBox", false);
    const pugi::xml_node properties = Child(node, "spPr");
    object.frame = ReadFrame(dom_, Child(properties, "xfrm"));
    ReadGeometry(properties, object);
    // The style must come before ReadShapeProperties so that the shape's own fill and line
    // override it.
    const model::ShapeFont font = ReadStyle(Child(node, "style"), object);
    ReadShapeProperties(properties, object);
    if (const pugi::xml_node body = Child(node, "txBody")) {
      // Text runs start from the font the style chose.
      object.text = ReadTextBody(dom_, body, theme_, font);
    }
    return object;
  }

  std::optional<model::DrawingObject> Picture(pugi::xml_node node) {
    model::DrawingObject object;
    object.kind = model::ObjectKind::Picture;
    ReadIdentity(Child(node, "nvPicPr"), object);
    const pugi::xml_node properties = Child(node, "spPr");
    object.frame = ReadFrame(dom_, Child(properties, "xfrm"));
    ReadGeometry(properties, object);
    // The style is applied only for its fill and line; its font is discarded because no text body
    // is read for pictures.
    ReadStyle(Child(node, "style"), object);
    ReadShapeProperties(properties, object);
    const pugi::xml_node blip = Child(Child(node, "blipFill"), "blip");
    // Without an embed attribute the picture stays unset.
    if (const auto embed = Attribute(blip, "embed")) object.picture = resources_.Picture(*embed);
    return object;
  }

  std::optional<model::DrawingObject> GraphicFrame(pugi::xml_node node) {
    model::DrawingObject object;
    ReadIdentity(Child(node, "nvGraphicFramePr"), object);
    // A graphic frame's xfrm sits directly under it, not under spPr.
    object.frame = ReadFrame(dom_, Child(node, "xfrm"));
    const pugi::xml_node data = Child(Child(node, "graphic"), "graphicData");
    object.graphicUri = std::string(Attribute(data, "uri").value_or(""));
    const pugi::xml_node chart = Child(data, "chart");
    // A chart needs both a chart child and a uri ending in "/chart". Anything else becomes a plain
    // Graphic that keeps its uri.
    if (chart && object.graphicUri.ends_with("/chart")) {
      object.kind = model::ObjectKind::Chart;
      if (const auto id = Attribute(chart, "id")) object.chart = resources_.Chart(*id);
    } else {
      object.kind = model::ObjectKind::Graphic;
    }
    return object;
  }

  std::optional<model::DrawingObject> Group(pugi::xml_node node) {
    model::DrawingObject group;
    group.kind = model::ObjectKind::Group;
    ReadIdentity(Child(node, "nvGrpSpPr"), group);
    const pugi::xml_node properties = Child(node, "grpSpPr");
    group.frame = ReadFrame(dom_, Child(properties, "xfrm"));
    if (const auto fill = ReadFill(dom_, properties, theme_)) group.fill = *fill;
    // The group's own nvGrpSpPr and grpSpPr children are visited too, but Object gives them
    // nullopt.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      std::optional<model::DrawingObject> member;
      if (LocalName(child.name()) == "AlternateContent") {
        // Stops at the first alternate branch that yields a member.
        for (pugi::xml_node branch = child.first_child(); branch && !member;
             branch = branch.next_sibling())
          member = FirstObject(branch);
      } else {
        member = Object(child);
      }
      if (!member) continue;
      // Members whose frame lies beyond the EMU bound are dropped, and the rest keep document
      // order. Nested groups come back through Object, so the check repeats at every level.
      if (!SaneEmu(member->frame.x) || !SaneEmu(member->frame.y) || !SaneEmu(member->frame.cx) ||
          !SaneEmu(member->frame.cy)) {
        continue;
      }
      group.members.push_back(std::move(*member));
    }
    return group;
  }

  const DomPart& dom_;
  const DrawingTheme& theme_;
  DrawingResources& resources_;
};

}  // namespace

std::vector<model::DrawingObject> ReadDrawingPart(const std::string& part, std::string xml,
                                                  const LoadLimits& limits,
                                                  const DrawingTheme& theme,
                                                  DrawingResources& resources) {
  const DomPart dom(part, std::move(xml), limits);
  // The reader lives only for this call, inside the lifetime of dom.
  return DrawingReader(dom, theme, resources).Read();
}

}  // namespace vx::spreadsheet::xlsx
