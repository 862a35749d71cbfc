// Drawings that reference what the package lacks, anchors outside the sheet, absurd sizes
// and caches: the object is left out or kept empty. Parts that cannot be read at all fail
// the load with an error naming the part.
#include <gtest/gtest.h>

#include "spreadsheet/xlsx/load_error.h"
#include "tests/spreadsheet/xlsx_drawing/drawing_book.h"

namespace vx::spreadsheet::xlsx {
namespace {

using testing::DrawingBook;
using testing::DrawingXml;
using testing::LoadDrawingBook;
using testing::Rel;
using testing::TwoCell;

// A minimal rectangle with no xfrm, so only its anchor can place it.
const std::string kRect =
    "<xdr:sp><xdr:nvSpPr><xdr:cNvPr id=\"2\" name=\"R\"/><xdr:cNvSpPr/></xdr:nvSpPr><xdr:spPr>"
    "<a:prstGeom prst=\"rect\"/></xdr:spPr></xdr:sp>";

// `id` is looked up among the drawing part's relationships to find the image.
std::string Picture(const std::string& id) {
  return "<xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"3\" name=\"P\"/><xdr:cNvPicPr/></xdr:nvPicPr>"
         "<xdr:blipFill><a:blip r:embed=\"" +
         id + "\"/></xdr:blipFill><xdr:spPr/></xdr:pic>";
}

// `id` names the drawing relationship that leads to the chart part.
std::string ChartFrame(const std::string& id) {
  return "<xdr:graphicFrame><xdr:nvGraphicFramePr><xdr:cNvPr id=\"4\" name=\"C\"/>"
         "<xdr:cNvGraphicFramePr/></xdr:nvGraphicFramePr><xdr:xfrm/><a:graphic><a:graphicData "
         "uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart r:id=\"" +
         id + "\"/></a:graphicData></a:graphic></xdr:graphicFrame>";
}

// A chart part whose plot area holds `plot`.
std::string ChartXml(const std::string& plot) {
  return "<?xml version=\"1.0\"?><c:chartSpace "
         "xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><c:chart><c:plotArea>" +
         plot + "</c:plotArea></c:chart></c:chartSpace>";
}

TEST(BadDrawings, MissingTargetsLeaveTheObjectEmpty) {
  // The drawing part itself missing: no drawing.
  auto book = LoadDrawingBook({});
  // With `drawing` empty, no drawing part is written, but the sheet still refers to "rIdDrawing";
  // the load yields an empty drawing instead of failing.
  EXPECT_TRUE(book->sheets.at(0)->drawing.empty());

  // Media and chart missing, an external picture, a relationship of the wrong type.
  DrawingBook input;
  // Five anchors with the following relationships. "rIdGone" targets an image absent from the
  // package, and "rIdFar" is external. "rIdChart" is a chart used as a picture. "rIdNoChart"
  // targets a chart part that is not written, and "rIdUnknown" has no relationship at all.
  input.drawing = DrawingXml(
      TwoCell(0, 0, 1, 1, Picture("rIdGone")) + TwoCell(0, 0, 1, 1, Picture("rIdFar")) +
      TwoCell(0, 0, 1, 1, Picture("rIdChart")) + TwoCell(0, 0, 1, 1, ChartFrame("rIdNoChart")) +
      TwoCell(0, 0, 1, 1, ChartFrame("rIdUnknown")));
  input.drawingRelationships =
      Rel("rIdGone", "image", "../media/image1.png") +
      "<Relationship Id=\"rIdFar\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/image\" Target=\"http://example.com/x.png\" TargetMode=\"External\"/>" +
      Rel("rIdChart", "chart", "../charts/chart1.xml") +
      Rel("rIdNoChart", "chart", "../charts/chart2.xml");
  // Only chart1 exists, and its plot area is empty.
  input.parts = {{"xl/charts/chart1.xml", ChartXml("")}};
  book = LoadDrawingBook(input);
  const auto& drawing = book->sheets.at(0)->drawing;
  ASSERT_EQ(drawing.size(), 5u);
  // Each object is kept in order; only its picture or chart is missing.
  EXPECT_FALSE(drawing[0].picture);
  EXPECT_FALSE(drawing[1].picture);
  EXPECT_FALSE(drawing[2].picture);
  // A frame whose chart part is missing is still of chart kind, just with no chart.
  EXPECT_EQ(drawing[3].kind, model::ObjectKind::Chart);
  EXPECT_FALSE(drawing[3].chart);
  EXPECT_FALSE(drawing[4].chart);
}

TEST(BadDrawings, AnchorsOutsideTheSheetOrAbsurdlyLargeLeaveTheObjectOut) {
  // Column 16384 and row 1048576 are each one past the last 0-based index. Then come a negative
  // column, an extent of 9e18 EMU, and a position of -9e18 EMU. Last come an absolute anchor with
  // no position, a two-cell anchor with no "to", and an anchor with no object.
  const std::string anchors[] = {
      TwoCell(16384, 0, 16385, 1, kRect),  // past column XFD
      TwoCell(0, 1048576, 1, 1048577, kRect),
      TwoCell(-1, 0, 1, 1, kRect),
      "<xdr:oneCellAnchor><xdr:from><xdr:col>0</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>0"
      "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:ext cx=\"9000000000000000000\" "
      "cy=\"1\"/>" +
          kRect + "</xdr:oneCellAnchor>",
      "<xdr:absoluteAnchor><xdr:pos x=\"-9000000000000000000\" y=\"0\"/><xdr:ext cx=\"1\" "
      "cy=\"1\"/>" +
          kRect + "</xdr:absoluteAnchor>",
      "<xdr:absoluteAnchor><xdr:ext cx=\"1\" cy=\"1\"/>" + kRect + "</xdr:absoluteAnchor>",
      "<xdr:twoCellAnchor><xdr:from><xdr:col>0</xdr:col><xdr:row>0</xdr:row></xdr:from>" + kRect +
          "</xdr:twoCellAnchor>",
      "<xdr:twoCellAnchor><xdr:from><xdr:col>0</xdr:col><xdr:row>0</xdr:row></xdr:from><xdr:to>"
      "<xdr:col>1</xdr:col><xdr:row>1</xdr:row></xdr:to></xdr:twoCellAnchor>",  // no object
  };
  for (const std::string& anchor : anchors) {
    // Prints the offending anchor when its expectation fails.
    SCOPED_TRACE(anchor);
    const auto book = LoadDrawingBook({.drawing = DrawingXml(anchor)});
    EXPECT_TRUE(book->sheets.at(0)->drawing.empty());
  }
  // A "to" before "from" keeps the object, with no size.
  const auto book = LoadDrawingBook({.drawing = DrawingXml(TwoCell(3, 3, 1, 1, kRect))});
  ASSERT_EQ(book->sheets.at(0)->drawing.size(), 1u);
  // Reversed markers give zero width and height, never negative ones.
  EXPECT_EQ(book->sheets.at(0)->drawing[0].bounds.width, 0);
  EXPECT_EQ(book->sheets.at(0)->drawing[0].bounds.height, 0);
}

// Series sizes must come from the cache's points, not from its declared count or its largest
// index.
TEST(BadDrawings, ChartCachesDoNotSizeTheSeries) {
  DrawingBook input;
  input.drawing = DrawingXml(TwoCell(0, 0, 1, 1, ChartFrame("rId1")));
  input.drawingRelationships = Rel("rId1", "chart", "../charts/chart1.xml");
  // No caches at all; then a point far beyond the ones present, and a count that lies.
  input.parts = {{"xl/charts/chart1.xml",
                  ChartXml("<c:lineChart><c:ser><c:val><c:numRef><c:f>S!A1</c:f></c:numRef>"
                           "</c:val></c:ser><c:ser><c:val><c:numRef><c:numCache><c:ptCount "
                           "val=\"4294967295\"/><c:pt idx=\"0\"><c:v>1</c:v></c:pt><c:pt "
                           "idx=\"4000000000\"><c:v>2</c:v></c:pt></c:numCache></c:numRef>"
                           "</c:val></c:ser></c:lineChart>")}};
  // The first series has only a formula and no cache. The second declares 4294967295 points and
  // has one at index 4000000000.
  const auto book = LoadDrawingBook(input);
  const model::Chart& chart = *book->sheets.at(0)->drawing.at(0).chart;
  EXPECT_EQ(chart.kind, model::ChartKind::Line);
  ASSERT_EQ(chart.series.size(), 2u);
  // A series without a cache gets empty values and categories.
  EXPECT_TRUE(chart.series[0].values.empty());
  EXPECT_TRUE(chart.series[0].categories.empty());
  // The stray index and the inflated count do not allocate billions of values. Point 0 still reads
  // 1.
  EXPECT_LE(chart.series[1].values.size(), 4098u);
  EXPECT_EQ(chart.series[1].values.at(0), 1);
}

TEST(BadDrawings, UnreadablePartsFailNamingThePart) {
  // Builds a book whose sheet refers to a VML drawing holding `text`, with an empty DrawingML
  // drawing beside it.
  const auto vml = [](const std::string& text) {
    DrawingBook input;
    input.drawing = DrawingXml("");
    input.sheetExtra = "<legacyDrawing r:id=\"rIdVml\"/>";
    input.sheetRelationships = Rel("rIdVml", "vmlDrawing", "../drawings/vmlDrawing1.vml");
    input.parts = {{"xl/drawings/vmlDrawing1.vml", text}};
    return input;
  };
  DrawingBook chart;
  chart.drawing = DrawingXml(TwoCell(0, 0, 1, 1, ChartFrame("rId1")));
  chart.drawingRelationships = Rel("rId1", "chart", "../charts/chart1.xml");
  // A literal point whose value "ten" is not a number.
  chart.parts = {{"xl/charts/chart1.xml",
                  ChartXml("<c:barChart><c:ser><c:val><c:numLit><c:pt idx=\"0\"><c:v>ten</c:v>"
                           "</c:pt></c:numLit></c:val></c:ser></c:barChart>")}};
  // The cases, in order, are: unclosed XML, a worksheet root in place of wsDr, a column "x", and a
  // two-digit srgbClr value. Then come the chart with its non-numeric point and VML with an
  // unclosed shape. Each must fail naming its part.
  const struct {
    DrawingBook book;
    std::string part;
  } cases[] = {
      {{.drawing = "<xdr:wsDr><xdr:twoCellAnchor>"}, "xl/drawings/drawing1.xml"},
      {{.drawing = "<?xml version=\"1.0\"?><worksheet/>"}, "xl/drawings/drawing1.xml"},
      {{.drawing = DrawingXml(
            "<xdr:twoCellAnchor><xdr:from><xdr:col>x</xdr:col><xdr:row>0</xdr:row></xdr:from>"
            "<xdr:to><xdr:col>1</xdr:col><xdr:row>1</xdr:row></xdr:to>" +
            kRect + "</xdr:twoCellAnchor>")},
       "xl/drawings/drawing1.xml"},
      {{.drawing = DrawingXml(TwoCell(
            0, 0, 1, 1,
            "<xdr:sp><xdr:spPr><a:solidFill><a:srgbClr val=\"12\"/></a:solidFill></xdr:spPr>"
            "</xdr:sp>"))},
       "xl/drawings/drawing1.xml"},
      {chart, "xl/charts/chart1.xml"},
      {vml("<xml><v:shape></xml>"), "xl/drawings/vmlDrawing1.vml"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part);
    try {
      LoadDrawingBook(c.book);
      // ADD_FAILURE rather than FAIL, so the loop goes on to the remaining cases.
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& error) {
      // error.what() is printed when the part named is not the expected one.
      EXPECT_EQ(error.part(), c.part) << error.what();
    }
  }
}

}  // namespace
}  // namespace vx::spreadsheet::xlsx
