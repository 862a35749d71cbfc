// Drawings written by hand as the application writes them: preset shapes with their Office
// numbers and adjustments, lines and connectors with arrowheads and dashes, theme style
// references, rotation and flips, groups with their child space, and text bodies with
// bullets, numbering, levels and alignment.
#include <gtest/gtest.h>

#include "tests/spreadsheet/xlsx_drawing/drawing_book.h"

namespace vx::spreadsheet::xlsx {
namespace {

using testing::DrawingBook;
using testing::DrawingXml;
using testing::LoadDrawingBook;
using testing::TwoCell;

// Every shape gets a 100 × 100 EMU xfrm at the origin. `geometry` and `properties` go inside spPr,
// and `rest` (style, text body) goes after it.
std::string Shape(const std::string& name, const std::string& geometry,
                  const std::string& properties = "", const std::string& rest = "") {
  return "<xdr:sp><xdr:nvSpPr><xdr:cNvPr id=\"2\" name=\"" + name +
         "\"/><xdr:cNvSpPr/></xdr:nvSpPr><xdr:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext "
         "cx=\"100\" cy=\"100\"/></a:xfrm>" +
         geometry + properties + "</xdr:spPr>" + rest + "</xdr:sp>";
}

// The avLst is written even when empty, so "no guides" and "no avLst" are not told apart here.
std::string Preset(const std::string& name, const std::string& guides = "") {
  return "<a:prstGeom prst=\"" + name + "\"><a:avLst>" + guides + "</a:avLst></a:prstGeom>";
}

// A guide of the form "val N", where N is in the format's own units.
std::string Guide(const std::string& name, const std::string& value) {
  return "<a:gd name=\"" + name + "\" fmla=\"val " + value + "\"/>";
}

// Uses EXPECT, not ASSERT, for the count, so the test goes on; at(0) still throws if the drawing
// is empty.
const model::DrawingObject& Only(const std::unique_ptr<model::Workbook>& book) {
  const auto& drawing = book->sheets.at(0)->drawing;
  EXPECT_EQ(drawing.size(), 1u);
  return drawing.at(0);
}

// Guide values are divided by 100000, so 25000 gives 0.25. Presets without guides give their
// defaults, such as roundRect's 0.16667 or each arrow's 0.5 and 0.5.
TEST(DrawingCases, PresetShapesReportOfficeNumbersAndAdjustments) {
  const struct {
    std::string geometry;
    std::int32_t type, autoShape;
    std::vector<double> adjustments;
  } cases[] = {
      {Preset("rect"), 1, 1, {}},
      {Preset("roundRect", Guide("adj", "25000")), 1, 5, {0.25}},
      {Preset("roundRect"), 1, 5, {0.16667}},
      {Preset("octagon"), 1, 6, {0.29289}},
      {Preset("triangle", Guide("adj", "30000")), 1, 7, {0.3}},
      {Preset("ellipse"), 1, 9, {}},
      {Preset("hexagon", Guide("adj", "20000") + Guide("vf", "115470")), 1, 10, {0.2}},
      {Preset("arc", Guide("adj1", "16200000") + Guide("adj2", "5400000")), 1, 25, {-90, 90}},
      {Preset("rightArrow", Guide("adj1", "40000") + Guide("adj2", "60000")), 1, 33, {0.4, 0.6}},
      {Preset("leftArrow"), 1, 34, {0.5, 0.5}},
      {Preset("upArrow"), 1, 35, {0.5, 0.5}},
      {Preset("downArrow"), 1, 36, {0.5, 0.5}},
      {Preset("flowChartConnector"), 1, 73, {}},
      {Preset("flowChartExtract"), 1, 81, {}},
      {Preset("star5"), 1, 92, {}},
      {Preset("line"), 9, -2, {}},
      {Preset("bentConnector3"), 1, -2, {0.5}},
      {Preset("noSuchPreset"), 1, 138, {}},
      {"<a:custGeom><a:pathLst/></a:custGeom>", 5, 138, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.geometry);
    const auto book =
        LoadDrawingBook({.drawing = DrawingXml(TwoCell(0, 0, 1, 1, Shape("S", c.geometry)))});
    const model::DrawingObject& shape = Only(book);
    EXPECT_EQ(model::OfficeShapeType(shape), c.type);
    EXPECT_EQ(model::OfficeAutoShapeType(shape), c.autoShape);
    // Asserted per case, so the index loop below never reads past either vector.
    ASSERT_EQ(shape.adjustments.size(), c.adjustments.size());
    for (std::size_t i = 0; i < c.adjustments.size(); ++i)
      EXPECT_NEAR(shape.adjustments[i], c.adjustments[i], 1e-9);
  }
}

TEST(DrawingCases, ConnectorsCarryTypeArrowheadsDashAndTransparency) {
  // The width 28575 EMU ÷ 12700 is 2.25 pt, alpha 50000 is 0.5, and the dash is sysDot. The head
  // end has its own width and length; the tail end has neither.
  const std::string outline =
      "<a:ln w=\"28575\" cap=\"rnd\"><a:solidFill><a:srgbClr val=\"FF0000\"><a:alpha "
      "val=\"50000\"/></a:srgbClr></a:solidFill><a:prstDash val=\"sysDot\"/><a:headEnd "
      "type=\"triangle\" w=\"lg\" len=\"sm\"/><a:tailEnd type=\"oval\"/></a:ln>";
  // A connector turned by 5400000 (90°) and flipped horizontally, with the outline above.
  const auto connector = [&](const std::string& preset) {
    return "<xdr:cxnSp macro=\"\"><xdr:nvCxnSpPr><xdr:cNvPr id=\"3\" name=\"C\"/><xdr:cNvCxnSpPr/>"
           "</xdr:nvCxnSpPr><xdr:spPr><a:xfrm rot=\"5400000\" flipH=\"1\"><a:off x=\"0\" "
           "y=\"0\"/><a:ext cx=\"10\" cy=\"10\"/></a:xfrm>" +
           Preset(preset) + outline + "</xdr:spPr></xdr:cxnSp>";
  };
  // Every preset here sits in a cxnSp, so each is a connector. "line" differs only in its shape
  // type of 9.
  const struct {
    std::string preset;
    std::int32_t type, connectorType;
  } cases[] = {{"straightConnector1", 1, 1},
               {"bentConnector3", 1, 2},
               {"curvedConnector3", 1, 3},
               {"line", 9, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preset);
    const auto book =
        LoadDrawingBook({.drawing = DrawingXml(TwoCell(0, 0, 2, 2, connector(c.preset)))});
    const model::DrawingObject& line = Only(book);
    EXPECT_TRUE(model::IsConnector(line));
    EXPECT_EQ(model::OfficeShapeType(line), c.type);
    EXPECT_EQ(model::OfficeAutoShapeType(line), -2);
    EXPECT_EQ(model::OfficeConnectorType(line), c.connectorType);
    EXPECT_EQ(line.line.head, (model::Arrowhead{2, 1, 3}));
    // An end with no w or len gets 2 for both.
    EXPECT_EQ(line.line.tail, (model::Arrowhead{6, 2, 2}));
    EXPECT_EQ(line.line.dash, 3);  // round dot
    EXPECT_DOUBLE_EQ(line.line.weight, 2.25);
    EXPECT_EQ(line.line.color.rgb, 0xFF0000u);
    EXPECT_DOUBLE_EQ(line.line.color.alpha, 0.5);
    EXPECT_DOUBLE_EQ(line.frame.rotation, 90);
    EXPECT_TRUE(line.frame.flipH);
    EXPECT_FALSE(line.frame.flipV);
  }
}

TEST(DrawingCases, StyleReferencesGiveTheThemeLookThatOwnPropertiesOverride) {
  // Line reference 2, fill reference 1, no effect, and the minor font in lt1. The shape has no
  // fill or line of its own, so these decide its look.
  const std::string style =
      "<xdr:style><a:lnRef idx=\"2\"><a:schemeClr val=\"accent1\"><a:shade val=\"50000\"/>"
      "</a:schemeClr></a:lnRef><a:fillRef idx=\"1\"><a:schemeClr val=\"accent1\"/></a:fillRef>"
      "<a:effectRef idx=\"0\"><a:schemeClr val=\"accent1\"/></a:effectRef><a:fontRef "
      "idx=\"minor\"><a:schemeClr val=\"lt1\"/></a:fontRef></xdr:style>"
      "<xdr:txBody><a:bodyPr/><a:p><a:r><a:t>x</a:t></a:r></a:p></xdr:txBody>";
  auto book = LoadDrawingBook(
      {.drawing = DrawingXml(TwoCell(0, 0, 1, 1, Shape("S", Preset("rect"), "", style)))});
  const model::DrawingObject& themed = Only(book);
  EXPECT_EQ(themed.fill.kind, model::FillKind::Solid);
  EXPECT_EQ(themed.fill.color.rgb, 0x4472C4u);
  EXPECT_TRUE(themed.line.visible);
  // A shade of 50000 halves each channel of accent1 0x4472C4: 0x44 becomes 0x22, 0x72 becomes
  // 0x39, and 0xC4 becomes 0x62.
  EXPECT_EQ(themed.line.color.rgb, 0x223962u);  // accent1 at half
  // Line reference index 2 gives a 1 pt weight.
  EXPECT_DOUBLE_EQ(themed.line.weight, 1);
  EXPECT_EQ(themed.text->paragraphs.at(0).FirstFont().color, 0xFFFFFFu);
  EXPECT_EQ(themed.text->paragraphs.at(0).FirstFont().name, u"Calibri");

  // The shape's own fill is accent2 at 60 % luminance plus 40 %, with alpha 25000. Its own line
  // has no fill, which must win over the line reference.
  const std::string own =
      "<a:solidFill><a:schemeClr val=\"accent2\"><a:lumMod val=\"60000\"/><a:lumOff "
      "val=\"40000\"/><a:alpha val=\"25000\"/></a:schemeClr></a:solidFill><a:ln><a:noFill/></a:ln>";
  book = LoadDrawingBook(
      {.drawing = DrawingXml(TwoCell(0, 0, 1, 1, Shape("S", Preset("rect"), own, style)))});
  const model::DrawingObject& overridden = Only(book);
  EXPECT_EQ(overridden.fill.color.rgb, 0xF4B183u);  // accent2 lighter 40 %
  EXPECT_DOUBLE_EQ(overridden.fill.color.alpha, 0.25);
  // The noFill line hides the outline even though the style asks for one.
  EXPECT_FALSE(overridden.line.visible);
}

TEST(DrawingCases, GradientsKeepTheirStopsAndPatternsBothColours) {
  // Loads one rectangle with `fill` in its spPr and returns the fill read from it.
  const auto fillOf = [](const std::string& fill) {
    const auto book = LoadDrawingBook(
        {.drawing = DrawingXml(TwoCell(0, 0, 1, 1, Shape("S", Preset("rect"), fill)))});
    return Only(book).fill;
  };
  // Stops out of order, one of them transparent; a linear gradient turned a quarter.
  const model::ShapeFill gradient = fillOf(
      "<a:gradFill><a:gsLst><a:gs pos=\"100000\"><a:srgbClr val=\"0000FF\"/></a:gs>"
      "<a:gs pos=\"0\"><a:srgbClr val=\"FF0000\"><a:alpha val=\"40000\"/></a:srgbClr></a:gs>"
      "<a:gs pos=\"50000\"><a:schemeClr val=\"accent1\"/></a:gs></a:gsLst>"
      "<a:lin ang=\"5400000\" scaled=\"0\"/></a:gradFill>");
  // Stops come out sorted by position, so index 1 is the 50 % stop even though it was written
  // last.
  EXPECT_EQ(gradient.kind, model::FillKind::Gradient);
  ASSERT_EQ(gradient.stops.size(), 3u);
  EXPECT_DOUBLE_EQ(gradient.stops[1].position, 0.5);
  EXPECT_EQ(gradient.stops[1].color.rgb, 0x4472C4u);
  // The main colour is the stop at 0 and the back colour the stop at 100 %. The angle 5400000 ÷
  // 60000 gives 90°.
  EXPECT_EQ(gradient.color.rgb, 0xFF0000u);
  EXPECT_DOUBLE_EQ(gradient.color.alpha, 0.4);
  EXPECT_EQ(gradient.backColor.rgb, 0x0000FFu);
  EXPECT_DOUBLE_EQ(gradient.gradientAngle, 90);

  const model::ShapeFill pattern = fillOf(
      "<a:pattFill prst=\"dkHorz\"><a:fgClr><a:srgbClr val=\"112233\"/></a:fgClr><a:bgClr>"
      "<a:srgbClr val=\"445566\"/></a:bgClr></a:pattFill>");
  EXPECT_EQ(pattern.kind, model::FillKind::Pattern);
  // The dkHorz preset maps to Office pattern 13.
  EXPECT_EQ(pattern.pattern, 13);  // msoPatternDarkHorizontal
  EXPECT_EQ(pattern.color.rgb, 0x112233u);
  EXPECT_EQ(pattern.backColor.rgb, 0x445566u);

  // An unknown pattern and a gradient without stops keep their kind.
  EXPECT_EQ(fillOf("<a:pattFill prst=\"stripes\"/>").pattern, -2);
  // An unknown preset like "stripes" gives -2, while diagCross maps to 54. A pattFill with no
  // colours gets a white back colour.
  EXPECT_EQ(fillOf("<a:pattFill prst=\"diagCross\"/>").pattern, 54);
  EXPECT_EQ(fillOf("<a:pattFill/>").backColor.rgb, 0xFFFFFFu);
  // A gradient with no stops keeps its kind and an empty stop list.
  const model::ShapeFill bare = fillOf("<a:gradFill/>");
  EXPECT_EQ(bare.kind, model::FillKind::Gradient);
  EXPECT_TRUE(bare.stops.empty());
}

TEST(DrawingCases, ShapesTurnedAQuarterAreAnchoredByTheirTurnedBox) {
  const std::string turned =
      "<xdr:sp><xdr:nvSpPr><xdr:cNvPr id=\"2\" name=\"T\" hidden=\"1\"/><xdr:cNvSpPr/></xdr:nvSpPr>"
      "<xdr:spPr><a:xfrm rot=\"5400000\" flipV=\"1\"><a:off x=\"0\" y=\"0\"/><a:ext cx=\"1\" "
      "cy=\"1\"/></a:xfrm>" +
      Preset("rect") + "</xdr:spPr></xdr:sp>";
  // Columns B:C (96 pt) and rows 2:3 (30 pt): the shape itself is 30 wide and 96 high.
  const auto book = LoadDrawingBook({.drawing = DrawingXml(TwoCell(1, 1, 3, 3, turned))});
  const model::DrawingObject& shape = Only(book);
  EXPECT_TRUE(shape.hidden);
  EXPECT_TRUE(shape.frame.flipV);
  // Rotated 90°, the shape's own box is the anchor's box with its sides swapped. The anchor spans
  // 96 × 30 pt centred at (96, 30), so the shape is 30 wide and 96 high about that centre. Left is
  // 96 - 15 = 81, and top is 30 - 48 = -18, above the sheet's top edge.
  EXPECT_DOUBLE_EQ(shape.bounds.width, 30);
  EXPECT_DOUBLE_EQ(shape.bounds.height, 96);
  EXPECT_DOUBLE_EQ(shape.bounds.left, 48 + 48 - 15);
  EXPECT_DOUBLE_EQ(shape.bounds.top, 15 + 15 - 48);
}

TEST(DrawingCases, GroupMembersArePlacedThroughTheGroupsChildSpace) {
  // Builds a member of tag `kind` with an ellipse at (x, y) sized cx × cy in its parent's child
  // space. `extra` adds attributes to cNvPr.
  const auto member = [](const std::string& kind, int id, int x, int y, int cx, int cy,
                         const std::string& extra = "") {
    return "<xdr:" + kind + "><xdr:nvSpPr><xdr:cNvPr id=\"" + std::to_string(id) + "\" name=\"M" +
           std::to_string(id) + "\"" + extra +
           "/><xdr:cNvSpPr/></xdr:nvSpPr><xdr:spPr><a:xfrm><a:off x=\"" + std::to_string(x) +
           "\" y=\"" + std::to_string(y) + "\"/><a:ext cx=\"" + std::to_string(cx) + "\" cy=\"" +
           std::to_string(cy) + "\"/></a:xfrm>" + Preset("ellipse") + "</xdr:spPr></xdr:" + kind +
           ">";
  };
  // Child space 0..127000 x 0..63500 EMU (10 x 5 pt) stretched onto B2:C3 (96 x 30 pt).
  const std::string inner =
      "<xdr:grpSp><xdr:nvGrpSpPr><xdr:cNvPr id=\"5\" name=\"Inner\"/><xdr:cNvGrpSpPr/>"
      "</xdr:nvGrpSpPr><xdr:grpSpPr><a:xfrm><a:off x=\"63500\" y=\"0\"/><a:ext cx=\"63500\" "
      "cy=\"63500\"/><a:chOff x=\"0\" y=\"0\"/><a:chExt cx=\"127000\" cy=\"127000\"/></a:xfrm>"
      "</xdr:grpSpPr>" +
      member("sp", 6, 0, 0, 127000, 63500) + "</xdr:grpSp>";
  // Ten by five points of child space stretched onto 96 × 30 pt scales x by 9.6 and y by 6. Member
  // 3 covers the left half, member 4 the bottom quarter-height strip of the left half, and the
  // inner group the right half.
  const std::string group =
      "<xdr:grpSp><xdr:nvGrpSpPr><xdr:cNvPr id=\"2\" name=\"Group 1\"/><xdr:cNvGrpSpPr/>"
      "</xdr:nvGrpSpPr><xdr:grpSpPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"127000\" "
      "cy=\"63500\"/><a:chOff x=\"0\" y=\"0\"/><a:chExt cx=\"127000\" cy=\"63500\"/></a:xfrm>"
      "</xdr:grpSpPr>" +
      member("sp", 3, 0, 0, 63500, 63500) +
      member("sp", 4, 0, 31750, 63500, 31750, " hidden=\"1\"") + inner + "</xdr:grpSp>";
  const auto book = LoadDrawingBook({.drawing = DrawingXml(TwoCell(1, 1, 3, 3, group))});
  const model::DrawingObject& outer = Only(book);
  EXPECT_EQ(model::OfficeShapeType(outer), 6);
  EXPECT_EQ(model::OfficeAutoShapeType(outer), -2);
  // The nested group is one member, so three members in all.
  ASSERT_EQ(outer.members.size(), 3u);
  const struct {
    double left, top, width, height;
  } expected[] = {{48, 15, 48, 30}, {48, 30, 48, 15}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const model::Rect& bounds = outer.members[i].bounds;
    EXPECT_DOUBLE_EQ(bounds.left, expected[i].left);
    EXPECT_DOUBLE_EQ(bounds.top, expected[i].top);
    EXPECT_DOUBLE_EQ(bounds.width, expected[i].width);
    EXPECT_DOUBLE_EQ(bounds.height, expected[i].height);
  }
  EXPECT_TRUE(outer.members[1].hidden);
  // The inner group covers the right half; its member fills its top half.
  const model::DrawingObject& nested = outer.members[2];
  // The inner group's child space is 127000 square. Its member spans the full width and half the
  // height, so it lands at 48 + 48 = 96, 48 wide and 30 ÷ 2 = 15 high.
  EXPECT_EQ(nested.name, u"Inner");
  EXPECT_DOUBLE_EQ(nested.members.at(0).bounds.left, 96);
  EXPECT_DOUBLE_EQ(nested.members.at(0).bounds.width, 48);
  EXPECT_DOUBLE_EQ(nested.members.at(0).bounds.height, 15);
}

TEST(DrawingCases, TextBodiesKeepParagraphsBulletsNumberingAndLevels) {
  const std::string body =
      "<xdr:txBody><a:bodyPr anchor=\"b\" vert=\"vert\"/><a:lstStyle><a:lvl2pPr marL=\"457200\">"
      "<a:defRPr sz=\"900\"/></a:lvl2pPr></a:lstStyle>"
      "<a:p><a:pPr algn=\"ctr\"/><a:r><a:rPr b=\"1\" u=\"dbl\"><a:latin typeface=\"+mj-lt\"/>"
      "</a:rPr><a:t>Title</a:t></a:r></a:p>"
      "<a:p><a:pPr marL=\"171450\" indent=\"-171450\"><a:buFont typeface=\"Wingdings\"/>"
      "<a:buChar char=\"&#xF0A7;\"/></a:pPr><a:r><a:t>one</a:t></a:r><a:br/><a:r><a:t>two</a:t>"
      "</a:r></a:p>"
      "<a:p><a:pPr lvl=\"1\"><a:buAutoNum type=\"arabicParenR\" startAt=\"3\"/></a:pPr><a:r>"
      "<a:t>three</a:t></a:r></a:p>"
      "<a:p><a:endParaRPr sz=\"2000\" i=\"1\"/></a:p></xdr:txBody>";
  const auto book = LoadDrawingBook(
      {.drawing = DrawingXml(TwoCell(0, 0, 4, 4, Shape("Text", Preset("rect"), "", body)))});
  const model::ShapeText& text = *Only(book).text;
  EXPECT_EQ(text.anchor, model::TextAnchor::Bottom);
  EXPECT_EQ(text.orientation, model::TextOrientation::Vertical);
  ASSERT_EQ(text.paragraphs.size(), 4u);
  // Paragraphs are joined by "\n", and the a:br line break inside the second paragraph becomes
  // "\v".
  EXPECT_EQ(text.Plain(), u"Title\none\vtwo\nthree\n");

  const model::ShapeParagraph& title = text.paragraphs[0];
  EXPECT_EQ(title.alignment, model::ParagraphAlignment::Center);
  // The "+mj-lt" typeface resolves to the theme's major Latin font.
  EXPECT_EQ(title.FirstFont().name, u"Calibri Light");
  EXPECT_TRUE(title.FirstFont().bold);
  EXPECT_EQ(title.FirstFont().underline, model::Underline::Double);
  EXPECT_EQ(title.bullet.kind, model::BulletKind::None);

  const model::ShapeParagraph& bulleted = text.paragraphs[1];
  EXPECT_EQ(bulleted.bullet.kind, model::BulletKind::Character);
  EXPECT_EQ(bulleted.bullet.character, u'\uF0A7');
  EXPECT_EQ(bulleted.bullet.font, u"Wingdings");
  // The margin 171450 EMU ÷ 12700 is 13.5 pt; the negative indent hangs the bullet left of the
  // text.
  EXPECT_DOUBLE_EQ(bulleted.marginLeft, 13.5);
  EXPECT_DOUBLE_EQ(bulleted.indent, -13.5);
  EXPECT_EQ(bulleted.level, 0u);

  const model::ShapeParagraph& numbered = text.paragraphs[2];
  EXPECT_EQ(numbered.level, 1u);
  EXPECT_EQ(numbered.bullet.kind, model::BulletKind::Number);
  EXPECT_EQ(numbered.bullet.style, 2);  // arabic number and parenthesis
  EXPECT_EQ(numbered.bullet.startAt, 3u);
  // The margin is 457200 ÷ 12700 = 36 pt, and size 900 in hundredths gives 9 pt. Both come from
  // the list style's level 2, because level numbering starts at 0 in lvl.
  EXPECT_DOUBLE_EQ(numbered.marginLeft, 36);       // from the list style's level 2
  EXPECT_DOUBLE_EQ(numbered.FirstFont().size, 9);  // likewise

  // A paragraph with no runs takes its first font from endParaRPr: 2000 hundredths is 20 pt, and
  // it is italic.
  EXPECT_TRUE(text.paragraphs[3].runs.empty());
  EXPECT_DOUBLE_EQ(text.paragraphs[3].FirstFont().size, 20);
  EXPECT_TRUE(text.paragraphs[3].FirstFont().italic);
}

}  // namespace
}  // namespace vx::spreadsheet::xlsx
