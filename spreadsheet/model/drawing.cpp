/*
 * Turns the file's anchors and frames into boxes in points on the sheet, and answers small
 * questions about shape text and image bytes. PlaceDrawing reads each top-level anchor against the
 * CellGrid, and Unturned undoes the width and height swap of quarter-turned anchors. For groups,
 * PlaceMembers maps each member's frame out of the child space, and ShownInGroup composes the
 * group's turn and flips onto it, recursing into nested groups.
 */
#include "spreadsheet/model/drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vx::spreadsheet::model {
namespace {

// False when the bytes are shorter than the head, so empty input matches nothing.
bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> head) {
  return bytes.size() >= head.size() && std::equal(head.begin(), head.end(), bytes.begin());
}

// Frames farther out than this (about 2.8 million kilometres) are not geometry: they are
// placed at the origin with no size rather than carried into the object model.
constexpr std::int64_t kMaxEmu = std::int64_t{1} << 50;

bool Sane(std::int64_t emu) {
  return emu > -kMaxEmu && emu < kMaxEmu;
}

// Example: 25400 EMU gives 2 points, and 9525 EMU (one pixel) gives 0.75.
double Points(std::int64_t emu) {
  return Sane(emu) ? static_cast<double>(emu) / kEmuPerPoint : 0.0;
}

const ShapeFont kDefaultFont{};

// Shapes turned by 45 to 135 degrees (or 225 to 315) are anchored by the box they cover once
// turned: their own box has the anchor's centre with width and height exchanged.
Rect Unturned(Rect anchored, double rotation) {
  // Folding into [0, 180) makes opposite turns act alike. Example: rotation 90 or -90 with anchor
  // {0, 0, 100, 50} keeps the centre (50, 25) and gives {25, -25, 50, 100}.
  double turn = std::fmod(rotation, 180.0);
  if (turn < 0) turn += 180.0;
  if (turn < 45.0 || turn >= 135.0) return anchored;
  const double centreX = anchored.left + anchored.width / 2;
  const double centreY = anchored.top + anchored.height / 2;
  return {centreX - anchored.height / 2, centreY - anchored.width / 2, anchored.height,
          anchored.width};
}

double MarkerX(const AnchorMarker& marker, const CellGrid& grid) {
  // The marker counts columns from 0 and the grid from 1, hence the + 1.
  return grid.ColumnLeft(marker.column + 1) + Points(marker.columnOffset);
}
double MarkerY(const AnchorMarker& marker, const CellGrid& grid) {
  return grid.RowTop(marker.row + 1) + Points(marker.rowOffset);
}

// Negative sizes become zero, so a two-cell anchor whose `to` lies before its `from` gives an
// empty box at `from`.
Rect AnchorRect(const Anchor& anchor, const CellGrid& grid) {
  Rect rect;
  switch (anchor.kind) {
    case AnchorKind::TwoCell:
      rect.left = MarkerX(anchor.from, grid);
      rect.top = MarkerY(anchor.from, grid);
      rect.width = std::max(0.0, MarkerX(anchor.to, grid) - rect.left);
      rect.height = std::max(0.0, MarkerY(anchor.to, grid) - rect.top);
      break;
    case AnchorKind::OneCell:
      rect.left = MarkerX(anchor.from, grid);
      rect.top = MarkerY(anchor.from, grid);
      rect.width = std::max(0.0, Points(anchor.cx));
      rect.height = std::max(0.0, Points(anchor.cy));
      break;
    case AnchorKind::Absolute:
      rect = {Points(anchor.x), Points(anchor.y), std::max(0.0, Points(anchor.cx)),
              std::max(0.0, Points(anchor.cy))};
      break;
  }
  return rect;
}

double Degrees(double rotation) {
  // Non-finite turns count as none, and the rest fall into [0, 360): -90 becomes 270 and 450
  // becomes 90.
  if (!std::isfinite(rotation)) return 0;
  double degrees = std::fmod(rotation, 360.0);
  if (degrees < 0) degrees += 360.0;
  return degrees;
}

// `member` placed in its group's shown placement: its centre, taken from the centre of the
// group's own box, flipped and turned as the group is and moved to the group's shown centre.
Placement ShownInGroup(const Rect& groupBox, const Placement& group, const DrawingObject& member) {
  double dx = member.bounds.left + member.bounds.width / 2 - (groupBox.left + groupBox.width / 2);
  double dy = member.bounds.top + member.bounds.height / 2 - (groupBox.top + groupBox.height / 2);
  if (group.flipH) dx = -dx;
  if (group.flipV) dy = -dy;
  const double turn = Degrees(group.rotation);
  double cosine = 1, sine = 0;
  if (turn != 0) {
    // The turn is clockwise on a sheet whose y grows downwards. Turned 90 degrees, an offset of
    // (10, 0) becomes (0, 10), below the centre.
    const double radians = turn * std::numbers::pi / 180;
    cosine = std::cos(radians);
    sine = std::sin(radians);
    // Quarter turns stay exact.
    if (std::fmod(turn, 90.0) == 0) {
      // The cosine of 90 degrees comes out as a tiny residue rather than 0, and rounding keeps
      // such residues out of the centre.
      cosine = std::round(cosine);
      sine = std::round(sine);
    }
  }
  const double centreX = group.box.left + group.box.width / 2 + dx * cosine - dy * sine;
  const double centreY = group.box.top + group.box.height / 2 + dx * sine + dy * cosine;
  Placement shown;
  shown.box = {centreX - member.bounds.width / 2, centreY - member.bounds.height / 2,
               member.bounds.width, member.bounds.height};
  // One flip of the group mirrors the member's own turn.
  const bool mirrored = group.flipH != group.flipV;
  const double own = Degrees(member.frame.rotation);
  // Example: a group turned 30 degrees and flipped once, holding a member turned 10, shows the
  // member at 20. Flipped twice or not at all, it shows it at 40.
  shown.rotation = Degrees(group.rotation + (mirrored ? -own : own));
  // Each flip of the group reverses the member's own flip, so equal flips cancel.
  shown.flipH = group.flipH != member.frame.flipH;
  shown.flipV = group.flipV != member.frame.flipV;
  return shown;
}

void PlaceMembers(DrawingObject& group, const Placement& groupShown) {
  const Frame& frame = group.frame;
  // The members' child space stretched onto the group's box.
  const double childWidth = Points(frame.childCx);
  const double childHeight = Points(frame.childCy);
  // Example: a child space 200 points wide on a group 100 points wide gives scaleX 0.5, so a
  // member at child x 50 with childX 0 lands 25 points right of the group's left. An empty child
  // space leaves sizes unscaled.
  const double scaleX = childWidth > 0 ? group.bounds.width / childWidth : 1.0;
  const double scaleY = childHeight > 0 ? group.bounds.height / childHeight : 1.0;
  for (DrawingObject& member : group.members) {
    member.bounds.left =
        group.bounds.left + (Points(member.frame.x) - Points(frame.childX)) * scaleX;
    member.bounds.top = group.bounds.top + (Points(member.frame.y) - Points(frame.childY)) * scaleY;
    member.bounds.width = std::max(0.0, Points(member.frame.cx) * scaleX);
    member.bounds.height = std::max(0.0, Points(member.frame.cy) * scaleY);
    // Bounds are measured against the group's unturned box, then placed through the group's shown
    // placement. A nested group hands its own shown placement down, so turns and flips compose
    // level by level.
    member.shown = ShownInGroup(group.bounds, groupShown, member);
    if (member.kind == ObjectKind::Group) PlaceMembers(member, *member.shown);
  }
}

}  // namespace

std::u16string ShapeParagraph::Text() const {
  std::u16string text;
  for (const ShapeTextRun& run : runs)
    text += run.text;
  return text;
}

const ShapeFont& ShapeParagraph::FirstFont() const {
  return runs.empty() ? endFont : runs.front().font;
}

std::u16string ShapeText::Plain() const {
  std::u16string text;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    // The newline goes only between paragraphs, so there is none at the end, and no paragraphs
    // give an empty text.
    if (i > 0) text.push_back(u'\n');
    text += paragraphs[i].Text();
  }
  return text;
}

ImageFormat DetectImageFormat(std::span<const std::uint8_t> bytes) {
  // Signatures are tried in this order and the first match wins; bytes matching none are Unknown.
  if (StartsWith(bytes, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return ImageFormat::Png;
  if (StartsWith(bytes, {0xFF, 0xD8, 0xFF})) return ImageFormat::Jpeg;
  if (StartsWith(bytes, {'G', 'I', 'F', '8'})) return ImageFormat::Gif;
  if (StartsWith(bytes, {'B', 'M'})) return ImageFormat::Bmp;
  if (StartsWith(bytes, {'I', 'I', 42, 0}) || StartsWith(bytes, {'M', 'M', 0, 42}))
    return ImageFormat::Tiff;
  // Besides the head, the EMF test needs at least 44 bytes and reads the signature at offsets 40
  // to 43.
  if (StartsWith(bytes, {0x01, 0x00, 0x00, 0x00}) && bytes.size() >= 44 && bytes[40] == ' ' &&
      bytes[41] == 'E' && bytes[42] == 'M' && bytes[43] == 'F')
    return ImageFormat::Emf;
  if (StartsWith(bytes, {0xD7, 0xCD, 0xC6, 0x9A}) || StartsWith(bytes, {0x01, 0x00, 0x09, 0x00}))
    return ImageFormat::Wmf;
  return ImageFormat::Unknown;
}

std::string_view ContentTypeOf(ImageFormat format) {
  switch (format) {
    case ImageFormat::Png:
      return "image/png";
    case ImageFormat::Jpeg:
      return "image/jpeg";
    case ImageFormat::Gif:
      return "image/gif";
    case ImageFormat::Bmp:
      return "image/bmp";
    case ImageFormat::Tiff:
      return "image/tiff";
    case ImageFormat::Emf:
      return "image/x-emf";
    case ImageFormat::Wmf:
      return "image/x-wmf";
    case ImageFormat::Unknown:
      break;
  }
  return "";
}

void PlaceDrawing(std::span<DrawingObject> objects, const CellGrid& grid) {
  for (DrawingObject& object : objects) {
    object.bounds = Unturned(AnchorRect(object.anchor, grid), object.frame.rotation);
    // Clearing `shown` before ShownPlacement reads it means a top-level group is placed from its
    // fresh bounds and frame, never from an earlier placing.
    object.shown.reset();
    if (object.kind == ObjectKind::Group) PlaceMembers(object, ShownPlacement(object));
  }
}

Placement ShownPlacement(const DrawingObject& object) {
  // After PlaceDrawing only members carry `shown`, so top-level objects take the frame-based form
  // below.
  if (object.shown) return *object.shown;
  return {object.bounds, Degrees(object.frame.rotation), object.frame.flipH, object.frame.flipV};
}

}  // namespace vx::spreadsheet::model
