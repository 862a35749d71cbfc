// Shapes as Windows metafiles, read back record by record: the header's counts, the record
// sequence for each kind of outline, the coordinates in 0.01 mm, and text with its fonts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "spreadsheet/model/builder.h"
#include "spreadsheet/render/shape_metafile.h"
#include "spreadsheet/render/wmf_writer.h"

namespace vx::spreadsheet::render {
namespace {

using model::DrawingObject;
using model::FillKind;
using model::ObjectKind;

struct WmfRecord {
  std::uint16_t function = 0;
  std::vector<std::int16_t> parameters;
};

// The records of a metafile, checked against its header as they are read.
std::vector<WmfRecord> ReadRecords(const std::vector<std::uint8_t>& bytes) {
  auto word = [&](std::size_t index) -> std::uint16_t {
    return static_cast<std::uint16_t>(bytes.at(2 * index) | bytes.at(2 * index + 1) << 8);
  };
  std::vector<WmfRecord> records;
  EXPECT_EQ(bytes.size() % 2, 0u);
  EXPECT_EQ(word(0), 1);       // in memory
  EXPECT_EQ(word(1), 9);       // header words
  EXPECT_EQ(word(2), 0x0300);  // version
  const std::uint32_t total = word(3) | static_cast<std::uint32_t>(word(4)) << 16;
  EXPECT_EQ(total, bytes.size() / 2);
  const std::uint32_t maxRecord = word(6) | static_cast<std::uint32_t>(word(7)) << 16;
  EXPECT_EQ(word(8), 0);

  std::uint32_t largest = 0;
  std::size_t at = 9;
  std::vector<bool> slots;
  std::size_t tableSize = 0;
  while (at + 3 <= bytes.size() / 2) {
    const std::uint32_t size = word(at) | static_cast<std::uint32_t>(word(at + 1)) << 16;
    if (size < 3 || at + size > bytes.size() / 2) {
      ADD_FAILURE() << "record size " << size << " at word " << at;
      break;
    }
    WmfRecord record{word(at + 2), {}};
    for (std::uint32_t i = 3; i < size; ++i)
      record.parameters.push_back(static_cast<std::int16_t>(word(at + i)));
    // Objects take the lowest free slot; the header counts the table's size.
    if (record.function == wmf::kCreatePenIndirect ||
        record.function == wmf::kCreateBrushIndirect ||
        record.function == wmf::kCreateFontIndirect) {
      auto free = std::find(slots.begin(), slots.end(), false);
      if (free == slots.end()) free = slots.insert(slots.end(), false);
      *free = true;
      tableSize = std::max(tableSize, slots.size());
    } else if (record.function == wmf::kDeleteObject) {
      slots.at(record.parameters.at(0)) = false;
    }
    largest = std::max(largest, size);
    records.push_back(std::move(record));
    at += size;
  }
  EXPECT_EQ(at, bytes.size() / 2);
  EXPECT_EQ(largest, maxRecord);
  EXPECT_EQ(word(5), tableSize);
  EXPECT_FALSE(records.empty());
  if (!records.empty()) {
    EXPECT_EQ(records.back().function, wmf::kEof);
  }
  return records;
}

std::vector<std::uint16_t> Functions(const std::vector<WmfRecord>& records) {
  std::vector<std::uint16_t> functions;
  for (const WmfRecord& record : records)
    functions.push_back(record.function);
  return functions;
}

const WmfRecord& Find(const std::vector<WmfRecord>& records, std::uint16_t function) {
  static const WmfRecord none;
  for (const WmfRecord& record : records) {
    if (record.function == function) return record;
  }
  ADD_FAILURE() << "no record " << function;
  return none;
}

DrawingObject Shape(std::string geometry, double width, double height) {
  DrawingObject object;
  object.kind = ObjectKind::Shape;
  object.geometry = std::move(geometry);
  object.bounds = {100, 50, width, height};
  object.fill = {FillKind::Solid, {0x4472C4, 1}};
  object.line.visible = true;
  object.line.color = {0x2F528F, 1};
  object.line.weight = 1;
  return object;
}

// The sequence every single shape gives, with its drawing record in the middle.
std::vector<std::uint16_t> SingleShape(std::uint16_t drawing) {
  return {
      wmf::kSetMapMode,          wmf::kSetWindowOrg, wmf::kSetWindowExt, wmf::kCreatePenIndirect,
      wmf::kCreateBrushIndirect, wmf::kSelectObject, wmf::kSelectObject, drawing,
      wmf::kDeleteObject,        wmf::kDeleteObject, wmf::kEof};
}

TEST(ShapeMetafile, RectangleFillsItsWindow) {
  const Metafile metafile = RenderShapeMetafile(Shape("rect", 72, 36));
  EXPECT_EQ(metafile.widthHimetric, 2540);
  EXPECT_EQ(metafile.heightHimetric, 1270);
  const auto records = ReadRecords(metafile.bytes);
  EXPECT_EQ(Functions(records), SingleShape(wmf::kRectangle));
  EXPECT_EQ(records[0].parameters, (std::vector<std::int16_t>{wmf::kAnisotropic}));
  EXPECT_EQ(records[1].parameters, (std::vector<std::int16_t>{0, 0}));
  EXPECT_EQ(records[2].parameters, (std::vector<std::int16_t>{1270, 2540}));  // y, x
  // The pen: solid, 1 pt wide, 0x2F528F as a COLORREF (red first).
  EXPECT_EQ(records[3].parameters, (std::vector<std::int16_t>{0, 35, 0, 0x522F, 0x8F}));
  EXPECT_EQ(records[4].parameters, (std::vector<std::int16_t>{0, 0x7244, 0xC4, 0}));
  EXPECT_EQ(records[5].parameters[0], 0);
  EXPECT_EQ(records[6].parameters[0], 1);
  EXPECT_EQ(records[7].parameters, (std::vector<std::int16_t>{1270, 2540, 0, 0}));
}

TEST(ShapeMetafile, PresetsDrawTheirOutline) {
  struct Case {
    std::string geometry;
    std::uint16_t drawing;
    std::vector<std::int16_t> parameters;  // of the drawing record
  };
  // A 72 x 36 point box: 2540 x 1270 in 0.01 mm.
  const Case cases[] = {
      {"ellipse", wmf::kEllipse, {1270, 2540, 0, 0}},
      {"roundRect", wmf::kRoundRect, {423, 423, 1270, 2540, 0, 0}},
      {"triangle", wmf::kPolygon, {3, 1270, 0, 2540, 1270, 0, 1270}},
      {"diamond", wmf::kPolygon, {4, 1270, 0, 2540, 635, 1270, 1270, 0, 635}},
      {"rightArrow",
       wmf::kPolygon,
       {7, 0, 318, 1905, 318, 1905, 0, 2540, 635, 1905, 1270, 1905, 953, 0, 953}},
      {"cloudCallout", wmf::kRectangle, {1270, 2540, 0, 0}},  // no outline of its own
      {"", wmf::kRectangle, {1270, 2540, 0, 0}},              // a custom geometry
      {"line", wmf::kPolyline, {2, 0, 0, 2540, 1270}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.geometry);
    const auto records = ReadRecords(RenderShapeMetafile(Shape(c.geometry, 72, 36)).bytes);
    EXPECT_EQ(Functions(records), SingleShape(c.drawing));
    EXPECT_EQ(Find(records, c.drawing).parameters, c.parameters);
  }
}

TEST(ShapeMetafile, FlatShapeIsALineAsThickAsItsPen) {
  // A freeform with no height: the window is the pen's width high, the line across its middle.
  DrawingObject flat = Shape("", 72, 0);
  flat.line.weight = 2;
  const Metafile metafile = RenderShapeMetafile(flat);
  EXPECT_EQ(metafile.widthHimetric, 2540);
  EXPECT_EQ(metafile.heightHimetric, 71);
  const auto records = ReadRecords(metafile.bytes);
  EXPECT_EQ(Functions(records), SingleShape(wmf::kPolyline));
  EXPECT_EQ(Find(records, wmf::kPolyline).parameters,
            (std::vector<std::int16_t>{2, 0, 35, 2540, 35}));
  // A line has no fill: its brush is the null brush.
  EXPECT_EQ(Find(records, wmf::kCreateBrushIndirect).parameters[0], wmf::kBrushNull);
}

TEST(ShapeMetafile, ArrowheadsPointOutOfTheLineEnds) {
  DrawingObject arrow = Shape("straightConnector1", 72, 0);
  arrow.kind = ObjectKind::Connector;
  arrow.line.weight = 2;
  arrow.line.tail.style = 2;  // a triangle at the end only
  const Metafile metafile = RenderShapeMetafile(arrow);
  EXPECT_EQ(metafile.heightHimetric, 212);           // as high as the arrowhead is wide
  const auto records = ReadRecords(metafile.bytes);  // three objects at once
  EXPECT_EQ(Functions(records),
            (std::vector<std::uint16_t>{
                wmf::kSetMapMode, wmf::kSetWindowOrg, wmf::kSetWindowExt, wmf::kCreatePenIndirect,
                wmf::kCreateBrushIndirect, wmf::kSelectObject, wmf::kSelectObject, wmf::kPolyline,
                wmf::kCreateBrushIndirect, wmf::kSelectObject, wmf::kPolygon, wmf::kDeleteObject,
                wmf::kDeleteObject, wmf::kDeleteObject, wmf::kEof}));
  // The tip at the line's end, the base 3 weights (6 pt, 212 units) back.
  const std::vector<std::int16_t>& triangle = Find(records, wmf::kPolygon).parameters;
  ASSERT_EQ(triangle.size(), 7u);
  EXPECT_EQ(triangle[1], 2540);
  EXPECT_EQ(triangle[3], 2540 - 212);
  EXPECT_EQ(triangle[5], 2540 - 212);
  EXPECT_EQ(triangle[4] - triangle[6], 212);
}

TEST(ShapeMetafile, FlipsTurnsAndInvisibleParts) {
  DrawingObject flipped = Shape("triangle", 72, 36);
  flipped.frame.flipV = true;
  EXPECT_EQ(Find(ReadRecords(RenderShapeMetafile(flipped).bytes), wmf::kPolygon).parameters,
            (std::vector<std::int16_t>{3, 1270, 1270, 2540, 0, 0, 0}));

  // A square turned by 45 degrees covers a box the square's diagonal wide.
  DrawingObject turned = Shape("rect", 72, 72);
  turned.frame.rotation = 45;
  const Metafile metafile = RenderShapeMetafile(turned);
  EXPECT_NEAR(metafile.widthHimetric, 2540 * std::sqrt(2.0), 1);
  EXPECT_EQ(Find(ReadRecords(metafile.bytes), wmf::kPolygon).parameters.at(0), 4);

  // A quarter turn keeps the rectangle, in the turned box.
  DrawingObject quarter = Shape("rect", 72, 36);
  quarter.frame.rotation = 90;
  const Metafile upright = RenderShapeMetafile(quarter);
  EXPECT_EQ(upright.widthHimetric, 1270);
  EXPECT_EQ(Find(ReadRecords(upright.bytes), wmf::kRectangle).parameters,
            (std::vector<std::int16_t>{2540, 1270, 0, 0}));

  DrawingObject bare = Shape("rect", 72, 36);
  bare.line.visible = false;
  bare.fill.kind = FillKind::None;
  const auto records = ReadRecords(RenderShapeMetafile(bare).bytes);
  EXPECT_EQ(Find(records, wmf::kCreatePenIndirect).parameters[0], wmf::kPenNull);
  EXPECT_EQ(Find(records, wmf::kCreateBrushIndirect).parameters[0], wmf::kBrushNull);
}

TEST(ShapeMetafile, GroupDrawsItsVisibleMembersInPlace) {
  DrawingObject group;
  group.kind = ObjectKind::Group;
  group.bounds = {100, 50, 144, 72};
  group.members.push_back(Shape("ellipse", 72, 36));
  group.members.back().bounds = {100, 50, 72, 36};
  group.members.push_back(Shape("rect", 72, 36));
  group.members.back().bounds = {172, 86, 72, 36};
  group.members.push_back(Shape("rect", 10, 10));
  group.members.back().hidden = true;
  const Metafile metafile = RenderShapeMetafile(group);
  EXPECT_EQ(metafile.widthHimetric, 5080);
  const auto records = ReadRecords(metafile.bytes);
  EXPECT_EQ(Find(records, wmf::kEllipse).parameters, (std::vector<std::int16_t>{1270, 2540, 0, 0}));
  EXPECT_EQ(Find(records, wmf::kRectangle).parameters,
            (std::vector<std::int16_t>{2540, 5080, 1270, 2540}));
  const std::vector<std::uint16_t> functions = Functions(records);
  EXPECT_EQ(std::count(functions.begin(), functions.end(), wmf::kCreatePenIndirect), 2);
}

// The records that follow `function`'s first record, up to the next record of `function`.
std::vector<std::vector<WmfRecord>> Runs(const std::vector<WmfRecord>& records,
                                         std::uint16_t function) {
  std::vector<std::vector<WmfRecord>> runs;
  for (const WmfRecord& record : records) {
    if (record.function == function) runs.emplace_back();
    if (!runs.empty()) runs.back().push_back(record);
  }
  return runs;
}

// The bytes a record carries from parameter `from` on.
std::string BytesOf(const WmfRecord& record, std::size_t from, std::size_t count) {
  std::string bytes;
  for (std::size_t i = from; i < record.parameters.size(); ++i) {
    const auto word = static_cast<std::uint16_t>(record.parameters[i]);
    bytes.push_back(static_cast<char>(word & 0xFF));
    bytes.push_back(static_cast<char>(word >> 8));
  }
  return bytes.substr(0, count);
}

TEST(ShapeMetafile, TextIsDrawnInItsFontsOverTheOutline) {
  DrawingObject box = Shape("rect", 72, 36);
  model::ShapeFont arial;
  arial.name = u"Arial";
  arial.size = 12;
  arial.bold = true;
  arial.color = 0xFF0000;
  model::ShapeFont plain;
  plain.size = 12;
  box.text.emplace();
  box.text->anchor = model::TextAnchor::Middle;
  box.text->paragraphs = {model::MakeParagraph(u"Hello", arial),
                          model::MakeParagraph(u"W\u00f6rld \u20ac\u4e2d", plain)};
  box.text->paragraphs[0].alignment = model::ParagraphAlignment::Center;
  const auto records = ReadRecords(RenderShapeMetafile(box).bytes);
  const auto functions = Functions(records);
  // The outline first, then the text on a transparent background.
  const auto text = std::find(functions.begin(), functions.end(), wmf::kSetBkMode);
  ASSERT_NE(text, functions.end());
  EXPECT_LT(std::find(functions.begin(), functions.end(), wmf::kRectangle), text);
  EXPECT_EQ(Find(records, wmf::kSetBkMode).parameters[0], wmf::kTransparent);

  const auto lines = Runs(records, wmf::kCreateFontIndirect);
  ASSERT_EQ(lines.size(), 2u);
  // Font: 12 pt high (423 units), no escapement, bold, "Arial".
  const WmfRecord& font = lines[0][0];
  EXPECT_EQ(font.parameters[0], -423);
  EXPECT_EQ(font.parameters[2], 0);
  EXPECT_EQ(font.parameters[4], 700);
  EXPECT_EQ(BytesOf(font, 9, 6), std::string("Arial\0", 6));
  EXPECT_EQ(
      Functions(lines[0]),
      (std::vector<std::uint16_t>{wmf::kCreateFontIndirect, wmf::kSelectObject, wmf::kSetTextColor,
                                  wmf::kSetTextAlign, wmf::kExtTextOut, wmf::kDeleteObject}));
  EXPECT_EQ(lines[0][2].parameters, (std::vector<std::int16_t>{0xFF, 0}));  // red first
  EXPECT_EQ(lines[0][3].parameters[0], wmf::kAlignCenter);
  // Two 12 pt lines (14.4 pt each) about the middle: the first at 3.6 pt, centred at 36 pt.
  const WmfRecord& hello = lines[0][4];
  EXPECT_EQ(hello.parameters[0], 127);   // y
  EXPECT_EQ(hello.parameters[1], 1270);  // x
  EXPECT_EQ(hello.parameters[2], 5);
  EXPECT_EQ(BytesOf(hello, 4, 5), "Hello");
  // The second on the left inset, in Windows-1252; what the code page lacks is "?".
  EXPECT_EQ(lines[1][3].parameters[0], wmf::kAlignLeft);
  const WmfRecord& world = lines[1][4];
  EXPECT_EQ(world.parameters[0], 635);
  EXPECT_EQ(world.parameters[1], 254);
  EXPECT_EQ(BytesOf(world, 4, 8), "W\xF6rld \x80?");
  EXPECT_EQ(lines[1][0].parameters[4], 400);
}

TEST(ShapeMetafile, TextTurnsWithItsShapeButFlipsDoNotMirrorIt) {
  const struct {
    double rotation;
    bool flipH, flipV;
    std::int16_t escapement;
  } cases[] = {
      {0, false, false, 0},   {90, false, false, 2700}, {0, true, false, 0},
      {0, false, true, 1800}, {30, true, false, 3300},  {30, false, true, 1500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotation);
    DrawingObject box = Shape("rect", 72, 36);
    box.frame = {.rotation = c.rotation, .flipH = c.flipH, .flipV = c.flipV};
    box.text.emplace();
    box.text->paragraphs = {model::MakeParagraph(u"x")};
    const auto records = ReadRecords(RenderShapeMetafile(box).bytes);
    const WmfRecord& font = Find(records, wmf::kCreateFontIndirect);
    EXPECT_EQ(font.parameters.at(2), c.escapement);
    EXPECT_EQ(font.parameters.at(3), c.escapement);
  }
  // Without text, or with empty paragraphs, no text records.
  DrawingObject empty = Shape("rect", 72, 36);
  empty.text.emplace();
  empty.text->paragraphs = {model::MakeParagraph(u"")};
  const auto functions = Functions(ReadRecords(RenderShapeMetafile(empty).bytes));
  EXPECT_EQ(std::count(functions.begin(), functions.end(), wmf::kExtTextOut), 0);
}

TEST(ShapeMetafile, LargeAndAbsurdShapesStayIn16BitCoordinates) {
  // 2000 points is 70556 units: the logical units are scaled to fit, the size stays true.
  const Metafile large = RenderShapeMetafile(Shape("rect", 2000, 1000));
  EXPECT_EQ(large.widthHimetric, 70556);
  const auto records = ReadRecords(large.bytes);
  EXPECT_EQ(Find(records, wmf::kSetWindowExt).parameters,
            (std::vector<std::int16_t>{16384, 32767}));

  const double nan = std::numeric_limits<double>::quiet_NaN();
  DrawingObject broken = Shape("roundRect", nan, 1e300);
  broken.adjustments = {nan, 1e9};
  broken.line.weight = std::numeric_limits<double>::infinity();
  broken.frame.rotation = nan;
  const Metafile absurd = RenderShapeMetafile(broken);
  ReadRecords(absurd.bytes);
  EXPECT_GT(absurd.widthHimetric, 0);

  // Groups nested past any sensible depth end the descent, and an empty object still gives a
  // metafile.
  DrawingObject nested = Shape("rect", 10, 10);
  for (int i = 0; i < 100; ++i) {
    DrawingObject group;
    group.kind = ObjectKind::Group;
    group.bounds = {0, 0, 10, 10};
    group.members.push_back(std::move(nested));
    nested = std::move(group);
  }
  ReadRecords(RenderShapeMetafile(nested).bytes);
  ReadRecords(RenderShapeMetafile(DrawingObject{}).bytes);
}

}  // namespace
}  // namespace vx::spreadsheet::render
