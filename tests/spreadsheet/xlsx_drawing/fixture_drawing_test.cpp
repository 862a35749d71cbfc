// Workbooks written by python3-xlsxwriter: text boxes with their fonts, fill, outline and
// alignment; a button from the legacy drawing; PNG, JPEG and GIF pictures with their bytes;
// column, bar, line, pie, area and scatter charts with their cached series.
#include <gtest/gtest.h>

#include <filesystem>

#include "spreadsheet/xlsx/loader.h"

namespace vx::spreadsheet::xlsx {
namespace {

std::unique_ptr<model::Workbook> Load(const char* name) {
  return LoadWorkbook(std::filesystem::path(VX_DRAWING_FIXTURES) / name);
}

TEST(DrawingFixtures, TextBoxesCarryGeometryLookAndText) {
  const auto book = Load("textboxes.xlsx");
  const auto& drawing = book->sheets.at(0)->drawing;
  ASSERT_EQ(drawing.size(), 4u);  // three text boxes and the button

  const model::DrawingObject& box = drawing[0];
  EXPECT_EQ(box.name, u"TextBox 1");
  EXPECT_EQ(model::OfficeShapeType(box), 17);
  EXPECT_EQ(model::OfficeAutoShapeType(box), 1);
  EXPECT_FALSE(model::IsConnector(box));
  // Column A is 20 characters (145 px), row 2 is 30 points; the box is 192 x 96 px.
  EXPECT_DOUBLE_EQ(box.bounds.left, 108.75);
  EXPECT_DOUBLE_EQ(box.bounds.top, 15);
  EXPECT_DOUBLE_EQ(box.bounds.width, 144);
  EXPECT_DOUBLE_EQ(box.bounds.height, 72);
  EXPECT_EQ(box.fill.kind, model::FillKind::Solid);
  EXPECT_EQ(box.fill.color.rgb, 0x00FF00u);
  EXPECT_TRUE(box.line.visible);
  EXPECT_EQ(box.line.color.rgb, 0x0000FFu);
  EXPECT_DOUBLE_EQ(box.line.weight, 2);
  EXPECT_EQ(box.line.dash, 4);

  ASSERT_TRUE(box.text);
  EXPECT_EQ(box.text->Plain(), u"Hello\nWorld");
  EXPECT_EQ(box.text->anchor, model::TextAnchor::Middle);
  EXPECT_TRUE(box.text->anchorCenter);
  EXPECT_EQ(box.text->orientation, model::TextOrientation::Vertical270);
  const model::ShapeFont& font = box.text->paragraphs.at(1).FirstFont();
  EXPECT_EQ(font.name, u"Arial");
  EXPECT_DOUBLE_EQ(font.size, 14);
  EXPECT_TRUE(font.bold);
  EXPECT_TRUE(font.italic);
  EXPECT_EQ(font.underline, model::Underline::Single);
  EXPECT_EQ(font.color, 0xFF0000u);

  const model::DrawingObject& empty = drawing[1];
  EXPECT_EQ(empty.description, u"empty box");
  EXPECT_EQ(empty.fill.kind, model::FillKind::None);
  EXPECT_FALSE(empty.line.visible);
  ASSERT_TRUE(empty.text);
  EXPECT_EQ(empty.text->Plain(), u"");
  EXPECT_DOUBLE_EQ(empty.bounds.left, 108.75 + 7.5);  // 10 px into column B
}

TEST(DrawingFixtures, ButtonComesFromTheLegacyDrawing) {
  const auto book = Load("textboxes.xlsx");
  const model::DrawingObject& button = book->sheets.at(0)->drawing.back();
  EXPECT_EQ(button.kind, model::ObjectKind::FormControl);
  EXPECT_EQ(model::OfficeShapeType(button), 8);
  ASSERT_TRUE(button.control);
  EXPECT_EQ(button.control->kind, model::ControlKind::Button);
  EXPECT_EQ(button.control->caption, u"Press me");
  EXPECT_EQ(button.control->macro, u"[0]!run_it");
  EXPECT_EQ(button.name, u"Button 1");
  EXPECT_DOUBLE_EQ(button.bounds.width, 60);  // 80 px
  EXPECT_DOUBLE_EQ(button.bounds.height, 22.5);
}

TEST(DrawingFixtures, PicturesKeepTheirMediaBytesAndFormat) {
  const auto book = Load("pictures.xlsx");
  const auto& drawing = book->sheets.at(0)->drawing;
  ASSERT_EQ(drawing.size(), 4u);
  const struct {
    model::ImageFormat format;
    std::string_view contentType;
    double width, height;
  } expected[] = {{model::ImageFormat::Png, "image/png", 3, 1.5},
                  {model::ImageFormat::Jpeg, "image/jpeg", 12, 12},
                  {model::ImageFormat::Gif, "image/gif", 0.75, 0.75},
                  {model::ImageFormat::Png, "image/png", 3, 1.5}};
  for (std::size_t i = 0; i < drawing.size(); ++i) {
    SCOPED_TRACE(i);
    const model::DrawingObject& picture = drawing[i];
    EXPECT_EQ(picture.kind, model::ObjectKind::Picture);
    EXPECT_EQ(model::OfficeShapeType(picture), 13);
    EXPECT_EQ(model::OfficeAutoShapeType(picture), -2);
    ASSERT_TRUE(picture.picture);
    EXPECT_EQ(picture.picture->format, expected[i].format);
    EXPECT_EQ(model::ContentTypeOf(picture.picture->format), expected[i].contentType);
    EXPECT_DOUBLE_EQ(picture.bounds.width, expected[i].width);
    EXPECT_DOUBLE_EQ(picture.bounds.height, expected[i].height);
  }
  EXPECT_DOUBLE_EQ(drawing[2].bounds.left, 6 * 48 + 2.25);
  // The GIF's bytes as written, trailer included.
  EXPECT_EQ(drawing[2].picture->bytes.back(), ';');
  // One media part for the picture used twice.
  EXPECT_EQ(drawing[0].picture, drawing[3].picture);
}

TEST(DrawingFixtures, ChartsCarryKindTitleSeriesAxesAndLegend) {
  const auto book = Load("charts.xlsx");
  const auto& drawing = book->sheets.at(0)->drawing;
  ASSERT_EQ(drawing.size(), 7u);
  const struct {
    model::ChartKind kind;
    std::u16string_view title;
    model::LegendPosition legend;
    std::size_t series;
  } expected[] = {
      {model::ChartKind::Column, u"Chart column", model::LegendPosition::Right, 2},
      {model::ChartKind::Bar, u"Chart bar", model::LegendPosition::Bottom, 2},
      {model::ChartKind::Line, u"Chart line", model::LegendPosition::Top, 2},
      {model::ChartKind::Pie, u"Chart pie", model::LegendPosition::Left, 1},
      {model::ChartKind::Area, u"Chart area", model::LegendPosition::Right, 2},
      {model::ChartKind::Scatter, u"Chart scatter", model::LegendPosition::Bottom, 2},
      {model::ChartKind::Column, u"", model::LegendPosition::None, 1},
  };
  for (std::size_t i = 0; i < drawing.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(drawing[i].kind, model::ObjectKind::Chart);
    EXPECT_EQ(model::OfficeShapeType(drawing[i]), 3);
    ASSERT_TRUE(drawing[i].chart);
    const model::Chart& chart = *drawing[i].chart;
    EXPECT_EQ(chart.kind, expected[i].kind);
    EXPECT_EQ(chart.title, expected[i].title);
    EXPECT_EQ(chart.legend, expected[i].legend);
    ASSERT_EQ(chart.series.size(), expected[i].series);
    const model::ChartSeries& first = chart.series[0];
    ASSERT_EQ(first.values.size(), 3u);
    EXPECT_EQ(first.values[2], 30);
    if (i < 6) {
      EXPECT_EQ(first.name, u"10");  // the cached text of B1
      EXPECT_EQ(first.color, 0x123456u);
    }
  }
  const model::Chart& column = *drawing[0].chart;
  EXPECT_EQ(column.series[0].categories,
            (std::vector<std::u16string>{u"North", u"South", u"East"}));
  EXPECT_EQ(column.series[1].name, u"Second");
  EXPECT_EQ(column.categoryAxisTitle, u"Region");
  EXPECT_EQ(column.valueAxisTitle, u"Sales");
  EXPECT_EQ(drawing[1].chart->grouping, model::ChartGrouping::Stacked);
  const model::Chart& scatter = *drawing[5].chart;
  EXPECT_EQ(scatter.categoryAxisTitle, u"Region");
  EXPECT_EQ(scatter.valueAxisTitle, u"Sales");
  EXPECT_EQ(scatter.series[1].values[0], 5);
  EXPECT_TRUE(drawing[6].chart->autoTitleDeleted);
}

}  // namespace
}  // namespace vx::spreadsheet::xlsx
