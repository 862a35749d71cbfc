// Drawing objects built in memory keep the positions they were given, through groups, and
// report the Office numbers of their kind.
#include <gtest/gtest.h>

#include "spreadsheet/model/builder.h"
#include "spreadsheet/model/sheet_grid.h"

namespace vx::spreadsheet::model {
namespace {

TEST(BuilderDrawing, ObjectsKeepTheirPlacesAndKinds) {
  WorkbookBuilder builder(u"Book1.xlsx");
  builder.AddWorksheet(u"Sheet1").ColumnWidth(1, 20).RowHeight(2, 40);
  builder.AddShape("roundRect", u"Rounded", {10, 20, 30, 40});
  // AddLine returns the new object, so its tail arrowhead can be set in place.
  builder.AddLine(u"Elbow", {0, 0, 50, 0}, "bentConnector3").line.tail.style = 2;
  builder.AddTextBox(u"Box", {5, 5, 60, 20},
                     {MakeParagraph(u"One", {.name = u"Arial", .bold = true}), MakeParagraph(u"")});
  // The bytes start with the PNG signature, which is why the picture's format reads as Png.
  builder.AddPicture(u"Picture", {1, 2, 3, 4}, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
  builder.AddChart(u"Chart", {0, 100, 200, 100}, Chart{.kind = ChartKind::Pie});
  builder.AddFormControl(
      u"Check", {0, 0, 40, 12},
      FormControl{.kind = ControlKind::CheckBox, .checked = CheckState::Checked});
  builder.AddGroup(u"Group", {MakeShape("ellipse", u"A", {100, 100, 10, 10}),
                              MakeShape("rect", u"B", {150, 120, 20, 20})});
  auto book = builder.Build();
  auto& drawing = book->sheets[0]->drawing;
  // The group with its two ellipses counts as one object, giving seven in all.
  ASSERT_EQ(drawing.size(), 7u);

  // Each pair is the shape type and auto shape type of the objects in the order they were added.
  // The group, last, reports 6 and -2.
  const std::int32_t types[][2] = {{1, 5}, {1, -2}, {17, 1}, {13, -2}, {3, -2}, {8, -2}, {6, -2}};
  for (std::size_t i = 0; i < drawing.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(OfficeShapeType(drawing[i]), types[i][0]);
    EXPECT_EQ(OfficeAutoShapeType(drawing[i]), types[i][1]);
  }
  // A roundRect given no adjustment reports its default of 0.16667.
  EXPECT_NEAR(drawing[0].adjustments.at(0), 0.16667, 1e-9);
  EXPECT_EQ(OfficeConnectorType(drawing[1]), 2);
  // Two paragraphs, "One" and an empty one, give "One\n": a break between them and nothing for the
  // empty one.
  EXPECT_EQ(drawing[2].text->Plain(), u"One\n");
  EXPECT_EQ(drawing[3].picture->format, ImageFormat::Png);
  // The group's bounds enclose its members: ellipse A spans 100..110 and 100..110, and B spans
  // 150..170 and 120..140. That gives left 100, width 170 - 100 = 70 and height 140 - 100 = 40.
  const Rect group = drawing[6].bounds;
  EXPECT_DOUBLE_EQ(group.left, 100);
  EXPECT_DOUBLE_EQ(group.width, 70);
  EXPECT_DOUBLE_EQ(group.height, 40);

  // Placing again against the sheet's cells keeps every position: anchors are absolute.
  PlaceDrawing(drawing, SheetGrid(*book->sheets[0]));
  EXPECT_DOUBLE_EQ(drawing[0].bounds.left, 10);
  EXPECT_DOUBLE_EQ(drawing[0].bounds.height, 40);
  EXPECT_DOUBLE_EQ(drawing[6].members[1].bounds.left, 150);
  EXPECT_DOUBLE_EQ(drawing[6].members[1].bounds.top, 120);
  EXPECT_DOUBLE_EQ(drawing[6].members[1].bounds.width, 20);
}

// Indices are 1-based. Default columns are 48 pt and default rows 15 pt, column width 20 gives 105
// pt, and hidden cells take no space. RowTop(10) = 15 + 40 + 0 for row 3 + rows 4..9 at 6 × 15 =
// 145.
TEST(BuilderDrawing, SheetGridFollowsWidthsHeightsAndHiddenCells) {
  WorkbookBuilder builder(u"Book1.xlsx");
  builder.AddWorksheet(u"Sheet1").ColumnWidth(2, 20).HideColumn(3).RowHeight(2, 40).HideRow(3);
  auto book = builder.Build();
  const SheetGrid grid(*book->sheets[0]);
  EXPECT_DOUBLE_EQ(grid.ColumnLeft(1), 0);
  EXPECT_DOUBLE_EQ(grid.ColumnLeft(2), 48);
  EXPECT_DOUBLE_EQ(grid.ColumnLeft(3), 48 + 105);
  EXPECT_DOUBLE_EQ(grid.ColumnLeft(4), 48 + 105);  // C hidden
  EXPECT_DOUBLE_EQ(grid.ColumnLeft(5), 2 * 48 + 105);
  EXPECT_DOUBLE_EQ(grid.RowTop(3), 55);
  EXPECT_DOUBLE_EQ(grid.RowTop(4), 55);
  EXPECT_DOUBLE_EQ(grid.RowTop(10), 55 + 6 * 15);
}

}  // namespace
}  // namespace vx::spreadsheet::model
