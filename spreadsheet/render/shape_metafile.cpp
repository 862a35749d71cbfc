/*
 * Turns one drawing object into WMF bytes and its size in 0.01 mm. Collect walks the object, and
 * through nested groups its visible members, and gives each drawable leaf a Piece: its preset
 * outline in its own box, plus an Affine from that box to picture points. RenderShapeMetafile
 * bounds every piece's transformed outline points and sizes the picture from that box. It then
 * builds a Mapping that moves the box's top-left to logical (0,0) and scales points to 0.01 mm,
 * shrinking the scale when a side would pass 32767 units. All outlines are drawn first, in Collect
 * order, and all texts after them, so text lies over every outline.
 */
#include "spreadsheet/render/shape_metafile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "spreadsheet/render/metafile_text.h"
#include "spreadsheet/render/shape_outline.h"
#include "spreadsheet/render/wmf_writer.h"

namespace vx::spreadsheet::render {
namespace {

constexpr double kHimetricPerPoint = 2540.0 / 72;
constexpr double kMaxSidePoints = 1e7;  // about 3.5 km: larger sizes are not geometry
// Caps on group nesting and on the number of pieces, so deep or huge groups bound the work;
// whatever lies past them is left out of the picture.
constexpr int kMaxGroupDepth = 16;
constexpr std::size_t kMaxPieces = 10000;
// Largest magnitude a 16-bit logical coordinate or window extent is given here.
constexpr double kMaxLogical = 32767;

// Maps a point of an object's own box to the picture, both in points.
struct Affine {
  // Apply computes x' = a·x + c·y + e and y' = b·x + d·y + f.
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  OutlinePoint Apply(OutlinePoint p) const {
    return {a * p.x + c * p.y + e, b * p.x + d * p.y + f};
  }
  // This mapping followed by `next`.
  Affine Then(const Affine& next) const {
    // Composed so that Apply of the result equals next.Apply(Apply(p)); a chain written left to
    // right reads in the order the steps act.
    return {next.a * a + next.c * b,          next.b * a + next.d * b,
            next.a * c + next.c * d,          next.b * c + next.d * d,
            next.a * e + next.c * f + next.e, next.b * e + next.d * f + next.f};
  }
  // Rectangles stay upright rectangles: no turn but quarter turns.
  bool KeepsRectangles() const { return (b == 0 && c == 0) || (a == 0 && d == 0); }
};

struct Placed {
  double left = 0, top = 0, width = 0, height = 0;
};

// One outline with the object whose fill and line draw it.
struct Piece {
  Outline outline;
  // The size of the own box the outline was built for; object points into the model tree and must
  // outlive the Piece.
  double width = 0, height = 0;
  Affine toPicture;
  const model::DrawingObject* object = nullptr;
};

// Non-finite values become 0 and the rest are clamped to ±1e7 points, so later sums and scalings
// stay finite.
double Sane(double value) {
  return std::isfinite(value) ? std::clamp(value, -kMaxSidePoints, kMaxSidePoints) : 0;
}

double EmuPoints(std::int64_t emu) {
  return Sane(static_cast<double>(emu) / model::kEmuPerPoint);
}

// Either side being positive is enough, so a line with only a width still counts as placed.
bool HasBounds(const model::DrawingObject& object) {
  return object.bounds.width > 0 || object.bounds.height > 0;
}

// Its own box on the sheet as placed, else its frame's size at the origin.
Placed TopBox(const model::DrawingObject& object) {
  // Left and top are 0 because only the size matters here: RenderShapeMetafile later moves the
  // covered box to the origin.
  if (HasBounds(object)) {
    return {0, 0, std::max(0.0, Sane(object.bounds.width)),
            std::max(0.0, Sane(object.bounds.height))};
  }
  return {0, 0, std::max(0.0, EmuPoints(object.frame.cx)),
          std::max(0.0, EmuPoints(object.frame.cy))};
}

// A member's box inside its group's box: from the placed bounds when both have them, else
// from its frame in the group's child space.
Placed MemberBox(const model::DrawingObject& group, const Placed& groupBox,
                 const model::DrawingObject& member) {
  // With both placed, the member's offset is the difference of their placed corners, already in
  // points.
  if (HasBounds(group) && HasBounds(member)) {
    return {Sane(member.bounds.left - group.bounds.left),
            Sane(member.bounds.top - group.bounds.top), std::max(0.0, Sane(member.bounds.width)),
            std::max(0.0, Sane(member.bounds.height))};
  }
  const model::Frame& space = group.frame;
  // Child-space extents scale to the group's box. For example, a 200 pt wide group box with a 100
  // pt child width gives sx = 2, so a member 10 pt right of childX lands at left 20 pt. A
  // non-positive child extent keeps the scale at 1.
  const double scaleX = space.childCx > 0 ? groupBox.width / EmuPoints(space.childCx) : 1;
  const double scaleY = space.childCy > 0 ? groupBox.height / EmuPoints(space.childCy) : 1;
  const double sx = std::isfinite(scaleX) ? scaleX : 1, sy = std::isfinite(scaleY) ? scaleY : 1;
  return {Sane(EmuPoints(member.frame.x - space.childX) * sx),
          Sane(EmuPoints(member.frame.y - space.childY) * sy),
          std::max(0.0, Sane(EmuPoints(member.frame.cx) * sx)),
          std::max(0.0, Sane(EmuPoints(member.frame.cy) * sy))};
}

// Own box to the parent's space: flipped and turned about the box's centre.
Affine Placement(double rotation, bool flipH, bool flipV, const Placed& box) {
  const double sx = flipH ? -1 : 1, sy = flipV ? -1 : 1;
  // fmod keeps the sign, so -90 stays -90 and still counts as a quarter turn; a NaN or infinite
  // rotation means no turn.
  double turn = std::isfinite(rotation) ? std::fmod(rotation, 360.0) : 0;
  const double radians = turn * M_PI / 180;
  double cosine = std::cos(radians), sine = std::sin(radians);
  // Quarter turns stay exact so that their rectangles stay rectangles.
  if (std::fmod(turn, 90.0) == 0) {
    // At 90° cos gives about 6e-17 rather than 0; rounding makes it exactly 0 so that
    // KeepsRectangles holds.
    cosine = std::round(cosine);
    sine = std::round(sine);
  }
  const Affine centre{1, 0, 0, 1, -box.width / 2, -box.height / 2};
  const Affine flip{sx, 0, 0, sy, 0, 0};
  // In the y-down picture this turns positive angles clockwise: at 90°, (x, y) goes to (−y, x), so
  // the corner (50, 25) of a 100×50 box, measured from its centre, moves to (−25, 50).
  const Affine rotate{cosine, sine, -sine, cosine, 0, 0};
  const Affine place{1, 0, 0, 1, box.left + box.width / 2, box.top + box.height / 2};
  // The order matters: the box is flipped and then turned about its centre, and only then is the
  // centre moved to its place; flipping after turning would reverse the turn's direction.
  return centre.Then(flip).Then(rotate).Then(place);
}

Outline OutlineOf(const model::DrawingObject& object, double width, double height) {
  // Only shapes and connectors use their preset; every other kind is drawn as its box. An empty
  // preset defaults to a line for connectors and to a rectangle for shapes.
  if (object.kind == model::ObjectKind::Shape || object.kind == model::ObjectKind::Connector) {
    std::string_view preset = object.geometry;
    if (preset.empty()) preset = object.kind == model::ObjectKind::Connector ? "line" : "rect";
    return PresetOutline(preset, object.adjustments, width, height);
  }
  return PresetOutline("rect", {}, width, height);
}

// The object drawn alone (depth 0) is turned and flipped as the sheet shows it; members of a
// group drawn with it by their own frames inside the group's placement.
void Collect(const model::DrawingObject& object, const Placed& box, const Affine& parent, int depth,
             std::vector<Piece>& pieces) {
  // Checked on entry, so at most kMaxPieces pieces are collected; later members are dropped
  // without notice.
  if (pieces.size() >= kMaxPieces) return;
  const model::Placement shown = model::ShownPlacement(object);
  // The top object uses its shown placement and members use their frame's rotation and flips; each
  // is composed with the parent's mapping, so nested groups stack.
  const Affine toPicture =
      (depth == 0 ? Placement(shown.rotation, shown.flipH, shown.flipV, box)
                  : Placement(object.frame.rotation, object.frame.flipH, object.frame.flipV, box))
          .Then(parent);
  // A group with members adds no piece of its own, while a group without members falls through and
  // is drawn as a rectangle.
  if (object.kind == model::ObjectKind::Group && !object.members.empty()) {
    // A group this deep is dropped entirely, members and all.
    if (depth >= kMaxGroupDepth) return;
    // Members are placed in the group's own box with its origin at the top-left, since toPicture
    // already carries the group's position.
    const Placed own{0, 0, box.width, box.height};
    for (const model::DrawingObject& member : object.members) {
      if (!member.hidden)
        Collect(member, MemberBox(object, own, member), toPicture, depth + 1, pieces);
    }
    return;
  }
  pieces.push_back(
      {OutlineOf(object, box.width, box.height), box.width, box.height, toPicture, &object});
}

std::uint16_t PenStyle(const model::ShapeLine& line) {
  // An invisible or fully transparent line gets the null pen, which callers take to mean no line,
  // no arrowheads and no pen thickness.
  if (!line.visible || !(line.color.alpha > 0)) return wmf::kPenNull;
  // Several dash codes share each dashed pen style; any other code draws solid.
  switch (line.dash) {
    case 2:
    case 3:
    case 11:
      return wmf::kPenDot;
    case 4:
    case 7:
    case 10:
      return wmf::kPenDash;
    case 5:
    case 8:
    case 12:
      return wmf::kPenDashDot;
    case 6:
    case 9:
      return wmf::kPenDashDotDot;
    default:
      return wmf::kPenSolid;
  }
}

// Gradients and patterns fill with their single colour as a solid brush; a zero alpha means no
// fill.
bool Filled(const model::ShapeFill& fill) {
  return (fill.kind == model::FillKind::Solid || fill.kind == model::FillKind::Gradient ||
          fill.kind == model::FillKind::Pattern) &&
         fill.color.alpha > 0;
}

// Picture points to logical units.
class Mapping {
 public:
  // origin is the picture's top-left in points, and scale is logical units per point.
  Mapping(OutlinePoint origin, double scale) : origin_(origin), scale_(scale) {}
  std::int16_t Length(double points) const { return Clamp(points * scale_); }
  WmfPoint Point(OutlinePoint p) const {
    return {Clamp((p.x - origin_.x) * scale_), Clamp((p.y - origin_.y) * scale_)};
  }

 private:
  static std::int16_t Clamp(double units) {
    // Rounded and clamped first, so an out-of-range coordinate saturates at ±32767 instead of
    // wrapping in the int16 cast.
    return static_cast<std::int16_t>(std::clamp(std::round(units), -kMaxLogical, kMaxLogical));
  }
  OutlinePoint origin_;
  double scale_;
};

// The length or width of an arrowhead of `size` (1 short or narrow, 2 medium, 3 long or wide).
double ArrowSize(double weight, std::int32_t size) {
  // The weight counts as at least 1.5 points and is multiplied by 2, 3 or 5; a 1 pt line with size
  // 2 gives 4.5 pt. Sizes up to 1 count as 1, and sizes above 2 count as 3.
  return std::max(weight, 1.5) * (size <= 1 ? 2.0 : size == 2 ? 3.0 : 5.0);
}

// How thick a line is drawn: its pen, or its widest arrowhead.
double Thickness(const model::ShapeLine& line) {
  const double weight = std::max(0.0, Sane(line.weight));
  double thickness = weight;
  for (const model::Arrowhead* head : {&line.head, &line.tail}) {
    // Only heads with a style above 1 count, matching Arrowhead, and their width is the measure
    // because it spreads across the line.
    if (head->style > 1) thickness = std::max(thickness, ArrowSize(weight, head->width));
  }
  return thickness;
}

// A filled triangle at `tip`, pointing away from `from`, sized by the line's weight and the
// arrowhead's length and width (1 short or narrow, 2 medium, 3 long or wide).
void Arrowhead(WmfWriter& writer, const model::Arrowhead& head, OutlinePoint from, OutlinePoint tip,
               double weight, const Mapping& map) {
  const double dx = tip.x - from.x, dy = tip.y - from.y;
  const double distance = std::hypot(dx, dy);
  // Styles 0 and 1 draw no head, and ends that coincide give no direction.
  if (head.style <= 1 || !(distance > 0)) return;
  const double length = ArrowSize(weight, head.length), half = ArrowSize(weight, head.width) / 2;
  const double ux = dx / distance, uy = dy / distance;
  // back is the centre of the base, length behind the tip; the two corners lie half the width
  // either side along (−uy, ux). From (0,0) to a tip at (10,0), with weight 1 and sizes 2, back is
  // (5.5,0) and the corners are (5.5, ±2.25).
  const OutlinePoint back{tip.x - ux * length, tip.y - uy * length};
  const WmfPoint triangle[] = {map.Point(tip), map.Point({back.x - uy * half, back.y + ux * half}),
                               map.Point({back.x + uy * half, back.y - ux * half})};
  writer.Polygon(triangle);
}

// Arrowheads at the two ends of a line, filled with the line's colour.
void Arrowheads(WmfWriter& writer, const model::DrawingObject& object,
                const std::vector<OutlinePoint>& points, const Mapping& map) {
  const model::ShapeLine& line = object.line;
  // Two points are needed for a direction; lines without a drawn head skip the brush altogether.
  if (points.size() < 2 || (line.head.style <= 1 && line.tail.style <= 1)) return;
  // The pen selected by Draw stays selected, so each triangle is also outlined with the line's own
  // pen.
  const std::uint16_t brush = writer.CreateBrush(wmf::kBrushSolid, line.color.rgb & 0xFFFFFF);
  writer.SelectObject(brush);
  const double weight = std::max(0.0, Sane(line.weight));
  // The head sits at the first point, pointing away from the second; the tail sits at the last
  // point, pointing away from the one before it.
  Arrowhead(writer, line.head, points[1], points[0], weight, map);
  Arrowhead(writer, line.tail, points[points.size() - 2], points.back(), weight, map);
  writer.DeleteObject(brush);
}

void Draw(WmfWriter& writer, const Piece& piece, const Mapping& map) {
  const model::DrawingObject& object = *piece.object;
  const std::uint16_t style = PenStyle(object.line);
  const double weight = Sane(object.line.weight);
  // A visible pen is at least one logical unit wide so that hairlines still show; the null pen
  // gets width 0.
  const std::int16_t width =
      style == wmf::kPenNull ? 0 : std::max<std::int16_t>(1, map.Length(std::max(0.0, weight)));
  const std::uint16_t pen = writer.CreatePen(style, width, object.line.color.rgb & 0xFFFFFF);
  // Polylines are never filled, even when the object has a fill.
  const bool filled = Filled(object.fill) && piece.outline.kind != OutlineKind::Polyline;
  const std::uint16_t brush = writer.CreateBrush(filled ? wmf::kBrushSolid : wmf::kBrushNull,
                                                 filled ? object.fill.color.rgb & 0xFFFFFF : 0);
  // Both are selected before drawing and deleted after it, so their slots are free again for the
  // next piece.
  writer.SelectObject(pen);
  writer.SelectObject(brush);

  const Outline& outline = piece.outline;
  const bool box = outline.kind == OutlineKind::Rectangle || outline.kind == OutlineKind::Ellipse ||
                   outline.kind == OutlineKind::RoundRect;
  const Affine& m = piece.toPicture;
  // Rectangle, ellipse and rounded-rectangle records take only upright boxes, so they are used
  // only when the mapping keeps rectangles; a turned box falls through to the polygon of its
  // points.
  if (box && m.KeepsRectangles()) {
    const WmfPoint a = map.Point(piece.toPicture.Apply({0, 0}));
    const WmfPoint b = map.Point(piece.toPicture.Apply({piece.width, piece.height}));
    // min and max undo flips, which can put the mapped (0,0) corner to the right of or below the
    // (w,h) one.
    const std::int16_t left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const std::int16_t top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    if (outline.kind == OutlineKind::Rectangle) {
      writer.Rectangle(left, top, right, bottom);
    } else if (outline.kind == OutlineKind::Ellipse) {
      writer.Ellipse(left, top, right, bottom);
    } else {
      writer.RoundRect(
          left, top, right, bottom,
          map.Length(outline.cornerWidth * std::fabs(m.a) + outline.cornerHeight * std::fabs(m.c)),
          map.Length(outline.cornerWidth * std::fabs(m.b) + outline.cornerHeight * std::fabs(m.d)));
    }
  } else {
    std::vector<OutlinePoint> placed;
    std::vector<WmfPoint> points;
    // placed keeps the unrounded picture points, which Arrowheads uses for its directions.
    for (const OutlinePoint& p : OutlinePoints(outline, piece.width, piece.height)) {
      placed.push_back(piece.toPicture.Apply(p));
      points.push_back(map.Point(placed.back()));
    }
    if (outline.kind == OutlineKind::Polyline) {
      writer.Polyline(points);
      if (style != wmf::kPenNull) Arrowheads(writer, object, placed, map);
    } else {
      writer.Polygon(points);
    }
  }
  writer.DeleteObject(pen);
  writer.DeleteObject(brush);
}

// Tenths of a degree counter-clockwise, as a font's escapement counts, for an angle in degrees
// clockwise on the picture.
std::int16_t Escapement(double angle) {
  // An angle of 90° clockwise gives −900, plus 3600, for 2700 tenths; any finite angle ends in
  // 0..3599.
  if (!std::isfinite(angle)) return 0;
  double tenths = std::fmod(std::round(-angle * 10), 3600.0);
  if (tenths < 0) tenths += 3600;
  return static_cast<std::int16_t>(tenths);
}

std::uint16_t AlignmentOf(TextAlign align) {
  switch (align) {
    case TextAlign::Center:
      return wmf::kAlignCenter;
    case TextAlign::Right:
      return wmf::kAlignRight;
    case TextAlign::Left:
      break;
  }
  return wmf::kAlignLeft;
}

// The text of every piece that has some, over the outlines. The text turns with its piece; a
// flip does not mirror it (a flip across the text turns it half round).
void DrawTexts(WmfWriter& writer, const std::vector<Piece>& pieces, const Mapping& map) {
  // The transparent background is set once, and only when some line of text is drawn, so the boxes
  // behind glyphs do not cover the outlines.
  bool transparent = false;
  for (const Piece& piece : pieces) {
    const model::DrawingObject& object = *piece.object;
    if (!object.text) continue;
    const Affine& m = piece.toPicture;
    // The text angle is the direction the box's x axis takes. A single flip gives a negative
    // determinant and adds 180°: flipH alone gives atan2 = 180°, then 360°, so the text stays
    // upright, while flipV alone turns it upside down.
    double angle = std::atan2(m.b, m.a) * 180 / M_PI;
    if (m.a * m.d - m.b * m.c < 0) angle += 180;
    const std::vector<PlacedTextLine> lines =
        LayOutShapeText(*object.text, m.Apply({piece.width / 2, piece.height / 2}), angle,
                        piece.width, piece.height);
    for (const PlacedTextLine& line : lines) {
      if (!transparent) {
        writer.SetBkMode(wmf::kTransparent);
        transparent = true;
      }
      const model::ShapeFont& style = *line.font;
      WmfFont font;
      // A negative height asks for that character height rather than the cell height, at least one
      // unit.
      font.height = static_cast<std::int16_t>(
          -std::max<std::int16_t>(1, map.Length(std::isfinite(style.size) ? style.size : 0)));
      font.escapement = Escapement(line.angle);
      font.bold = style.bold;
      font.italic = style.italic;
      font.underline = style.underline != model::Underline::None;
      font.face = Windows1252(style.name);
      // Each line gets its own font, which is deleted right after, so at most one font slot is in
      // use at a time.
      const std::uint16_t slot = writer.CreateFont(font);
      writer.SelectObject(slot);
      writer.SetTextColor(style.color & 0xFFFFFF);
      writer.SetTextAlign(AlignmentOf(line.align));
      writer.ExtTextOut(map.Point(line.at), line.text);
      writer.DeleteObject(slot);
    }
  }
}

}  // namespace

Metafile RenderShapeMetafile(const model::DrawingObject& object) {
  std::vector<Piece> pieces;
  // The root starts from its own box at the origin, with the identity mapping at depth 0.
  Collect(object, TopBox(object), Affine{}, 0, pieces);

  // The box the pieces cover, in points; a line with no width or height gets its pen's (or
  // its arrowheads').
  double left = std::numeric_limits<double>::infinity(), top = left;
  double right = -left, bottom = -left;
  double pen = 0;
  // The box comes from the same sampled points that Draw uses, so curves are bounded by their
  // samples.
  for (const Piece& piece : pieces) {
    for (const OutlinePoint& p : OutlinePoints(piece.outline, piece.width, piece.height)) {
      const OutlinePoint q = piece.toPicture.Apply(p);
      left = std::min(left, q.x), right = std::max(right, q.x);
      top = std::min(top, q.y), bottom = std::max(bottom, q.y);
    }
    // Only the thickest visible line counts, and it sets only the minimum size below.
    if (PenStyle(piece.object->line) != wmf::kPenNull) {
      pen = std::max(pen, Thickness(piece.object->line));
    }
  }
  // With no pieces the bounds stay at ±infinity, and NaN fails the comparisons; both cases
  // collapse to an empty box at 0.
  if (pieces.empty() || !(left <= right) || !(top <= bottom)) left = right = top = bottom = 0;
  // Each side is at least one 0.01 mm unit, or the pen's thickness if larger, and grows evenly
  // about its centre: a 100 pt horizontal line with a 2 pt pen gets top −1 and bottom 1.
  const double least = std::max(pen, 1 / kHimetricPerPoint);
  if (right - left < least) left -= (least - (right - left)) / 2, right = left + least;
  if (bottom - top < least) top -= (least - (bottom - top)) / 2, bottom = top + least;

  Metafile metafile;
  const double widthHimetric = std::round((right - left) * kHimetricPerPoint);
  const double heightHimetric = std::round((bottom - top) * kHimetricPerPoint);
  metafile.widthHimetric = static_cast<std::int32_t>(std::max(1.0, widthHimetric));
  metafile.heightHimetric = static_cast<std::int32_t>(std::max(1.0, heightHimetric));
  // fit shrinks the logical units so that the longer side is at most 32767; a width of 50000 units
  // gives fit 0.65534 and a window width of 32767.
  const double fit =
      std::min(1.0, kMaxLogical / std::max(metafile.widthHimetric, metafile.heightHimetric));
  // Mapping subtracts left and top itself, so the window origin can stay at (0,0).
  const Mapping map({left, top}, kHimetricPerPoint * fit);

  WmfWriter writer;
  // Anisotropic mode lets a player stretch the window to any frame it draws into.
  writer.SetMapMode(wmf::kAnisotropic);
  writer.SetWindowOrg(0, 0);
  writer.SetWindowExt(static_cast<std::int16_t>(
                          std::clamp(std::round(metafile.widthHimetric * fit), 1.0, kMaxLogical)),
                      static_cast<std::int16_t>(
                          std::clamp(std::round(metafile.heightHimetric * fit), 1.0, kMaxLogical)));
  // Pieces are drawn in the order collected, so later members cover earlier ones, and text comes
  // after every outline.
  for (const Piece& piece : pieces)
    Draw(writer, piece, map);
  DrawTexts(writer, pieces, map);
  metafile.bytes = writer.Finish();
  return metafile;
}

}  // namespace vx::spreadsheet::render
