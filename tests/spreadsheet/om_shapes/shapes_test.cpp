// Shapes and Shape: the collection, the Office kind numbers of each kind of object, geometry
// in points (cell anchors placed on the sheet's own layout), line, fill, adjustments,
// connectors, groups and injected failures.
#include "platform/com/com_error.h"
#include "tests/spreadsheet/om_shapes/shapes_fixture.h"

namespace vx::testing {
namespace {

using com::Variant;
namespace model = spreadsheet::model;
using model::WorkbookBuilder;

constexpr com::HRESULT kInvalidArgument = static_cast<com::HRESULT>(0x80070057);

WorkbookBuilder Book() {
  WorkbookBuilder book(u"Book1.xlsx");
  book.AddWorksheet(u"Sheet1");
  return book;
}

TEST_F(ShapesFixture, AnEmptySheetHasNoShapes) {
  auto book = Book();
  Open(book);
  EXPECT_EQ(Shapes()->Count(), 0);
  EXPECT_EQ(StatusOf([&] { Shapes()->Item(Variant(1)); }), kInvalidArgument);
}

TEST_F(ShapesFixture, EachKindReportsItsOfficeNumbers) {
  struct Case {
    std::u16string name;
    std::int32_t type;
    std::int32_t autoShapeType;
    std::int32_t connector;
  };
  auto book = Book();
  const model::Rect box{10, 10, 50, 20};
  book.AddShape("rect", u"Rect", box);
  book.AddShape("roundRect", u"Rounded", box);
  book.AddShape("flowChartConnector", u"Flow", box);
  book.AddShape("star5", u"Star", box);
  auto& freeform = book.AddShape("rect", u"Freeform", box);
  freeform.geometry.clear();
  book.AddLine(u"Line", box);
  book.AddLine(u"Elbow", box, "bentConnector3");
  book.AddTextBox(u"Box", box, {});
  book.AddPicture(u"Picture", box, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
  book.AddChart(u"Chart", box, model::Chart{});
  book.AddFormControl(u"Check", box, model::FormControl{.kind = model::ControlKind::CheckBox});
  book.AddGroup(u"Group", {model::MakeShape("rect", u"Inner", box)});
  Open(book);

  const std::vector<Case> cases = {
      {u"Rect", excel::msoAutoShape, 1, excel::msoFalse},
      {u"Rounded", excel::msoAutoShape, 5, excel::msoFalse},
      {u"Flow", excel::msoAutoShape, 73, excel::msoFalse},
      {u"Star", excel::msoAutoShape, 92, excel::msoFalse},
      {u"Freeform", 5, 138, excel::msoFalse},
      {u"Line", excel::msoLine, excel::msoTriStateMixed, excel::msoTrue},
      {u"Elbow", excel::msoAutoShape, excel::msoTriStateMixed, excel::msoTrue},
      {u"Box", excel::msoTextBox, 1, excel::msoFalse},
      {u"Picture", excel::msoPicture, excel::msoTriStateMixed, excel::msoFalse},
      {u"Chart", excel::msoChart, excel::msoTriStateMixed, excel::msoFalse},
      {u"Check", excel::msoFormControl, excel::msoTriStateMixed, excel::msoFalse},
      {u"Group", excel::msoGroup, excel::msoTriStateMixed, excel::msoFalse},
  };
  ASSERT_EQ(Shapes()->Count(), static_cast<std::int32_t>(cases.size()));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(std::string(cases[i].name.begin(), cases[i].name.end()));
    auto shape = Shapes()->Item(Variant(static_cast<std::int32_t>(i + 1)));
    EXPECT_EQ(shape->Name(), cases[i].name);
    EXPECT_EQ(shape->Type(), cases[i].type);
    EXPECT_EQ(shape->AutoShapeType(), cases[i].autoShapeType);
    EXPECT_EQ(shape->Connector(), cases[i].connector);
  }
  EXPECT_EQ(Shapes()->Item(Variant(u"rOUNDED"))->AutoShapeType(), 5);  // names in any case
  EXPECT_EQ(StatusOf([&] { Shapes()->Item(Variant(u"Inner")); }), kInvalidArgument);
  EXPECT_EQ(StatusOf([&] { Shapes()->Item(Variant(13)); }), kInvalidArgument);
}

TEST_F(ShapesFixture, GeometryRotationFlipsAndVisibility) {
  auto book = Book();
  auto& turned = book.AddShape("rect", u"Turned", {12.5, 30, 80, 40});
  turned.frame.rotation = -30;
  turned.frame.flipH = true;
  turned.hidden = true;
  book.AddShape("rect", u"Plain", {0, 0, 10, 10});
  Open(book);

  auto shape = Shape(u"Turned");
  EXPECT_DOUBLE_EQ(shape->Left(), 12.5);
  EXPECT_DOUBLE_EQ(shape->Top(), 30);
  EXPECT_DOUBLE_EQ(shape->Width(), 80);
  EXPECT_DOUBLE_EQ(shape->Height(), 40);
  EXPECT_DOUBLE_EQ(shape->Rotation(), 330);
  EXPECT_EQ(shape->HorizontalFlip(), excel::msoTrue);
  EXPECT_EQ(shape->VerticalFlip(), excel::msoFalse);
  EXPECT_EQ(shape->Visible(), excel::msoFalse);
  EXPECT_EQ(Shape(u"Plain")->Visible(), excel::msoTrue);
}

TEST_F(ShapesFixture, CellAnchorsArePlacedOnTheSheetsLayout) {
  auto book = Book();
  book.ColumnWidth(2, 30).RowHeight(3, 40).HideColumn(3);
  auto& anchored = book.AddShape("rect", u"Anchored", {});
  anchored.anchor.kind = model::AnchorKind::TwoCell;
  anchored.anchor.from = {1, 12700 * 4, 1, 0};  // B2 plus 4 points
  anchored.anchor.to = {3, 0, 3, 12700 * 2};    // D4 plus 2 points
  Open(book);

  auto shape = Shape(u"Anchored");
  EXPECT_DOUBLE_EQ(shape->Left(), Range(u"B2")->Left() + 4);
  EXPECT_DOUBLE_EQ(shape->Top(), Range(u"B2")->Top());
  EXPECT_DOUBLE_EQ(shape->Width(), Range(u"B2:C3")->Width() - 4);
  EXPECT_DOUBLE_EQ(shape->Height(), Range(u"B2:C3")->Height() + 2);
}

TEST_F(ShapesFixture, LineAndFillReportColoursAsExcelDoes) {
  auto book = Book();
  auto& arrow = book.AddLine(u"Arrow", {0, 0, 100, 0});
  arrow.line.color = {0x102030, 0.25};
  arrow.line.weight = 2.25;
  arrow.line.dash = 4;
  arrow.line.head = {2, 1, 3};
  arrow.line.tail = {5, 3, 1};
  auto& rect = book.AddShape("rect", u"Rect", {0, 0, 10, 10});
  rect.fill = {model::FillKind::Solid, {0xFF8000, 0.6}};
  rect.line.visible = false;
  auto& hollow = book.AddShape("rect", u"Hollow", {0, 0, 20, 10});
  hollow.fill.kind = model::FillKind::None;
  Open(book);

  auto line = Shape(u"Arrow")->Line();
  EXPECT_EQ(line->Visible(), excel::msoTrue);
  EXPECT_EQ(line->ForeColor()->RGB(), 0x302010);
  EXPECT_DOUBLE_EQ(line->Transparency(), 0.75);
  EXPECT_DOUBLE_EQ(line->Weight(), 2.25);
  EXPECT_EQ(line->DashStyle(), 4);
  EXPECT_EQ(line->BeginArrowheadStyle(), 2);
  EXPECT_EQ(line->BeginArrowheadLength(), 1);
  EXPECT_EQ(line->BeginArrowheadWidth(), 3);
  EXPECT_EQ(line->EndArrowheadStyle(), 5);
  EXPECT_EQ(line->EndArrowheadLength(), 3);
  EXPECT_EQ(line->EndArrowheadWidth(), 1);

  auto fill = Shape(u"Rect")->Fill();
  EXPECT_EQ(fill->Visible(), excel::msoTrue);
  EXPECT_EQ(fill->ForeColor()->RGB(), 0x0080FF);  // orange: red in the low byte
  EXPECT_NEAR(fill->Transparency(), 0.4, 1e-12);
  EXPECT_EQ(Shape(u"Rect")->Line()->Visible(), excel::msoFalse);
  EXPECT_EQ(Shape(u"Hollow")->Fill()->Visible(), excel::msoFalse);
}

TEST_F(ShapesFixture, GradientAndPatternFillsReportTheirKindColoursAndStops) {
  auto book = Book();
  auto& gradient = book.AddShape("rect", u"Gradient", {0, 0, 10, 10});
  gradient.fill.kind = model::FillKind::Gradient;
  gradient.fill.stops = {{0, {0xFF0000, 0.5}}, {0.3, {0x00FF00, 1}}, {1, {0x0000FF, 1}}};
  gradient.fill.color = gradient.fill.stops.front().color;
  gradient.fill.backColor = gradient.fill.stops.back().color;
  gradient.fill.gradientAngle = 45;
  auto& pattern = book.AddShape("rect", u"Pattern", {0, 0, 10, 10});
  pattern.fill = {model::FillKind::Pattern, {0x112233, 1}, {0x445566, 1}};
  pattern.fill.pattern = 51;
  auto& hollow = book.AddShape("rect", u"Hollow", {0, 0, 10, 10});
  hollow.fill.kind = model::FillKind::None;
  Open(book);

  auto fill = Shape(u"Gradient")->Fill();
  EXPECT_EQ(fill->Type(), excel::msoFillGradient);
  EXPECT_EQ(fill->ForeColor()->RGB(), 0x0000FF);
  EXPECT_EQ(fill->BackColor()->RGB(), 0xFF0000);
  EXPECT_DOUBLE_EQ(fill->GradientAngle(), 45);
  EXPECT_EQ(fill->Pattern(), excel::msoTriStateMixed);
  auto stops = fill->GradientStops();
  ASSERT_EQ(stops->Count(), 3);
  EXPECT_EQ(stops->Item(2)->Color()->RGB(), 0x00FF00);
  EXPECT_DOUBLE_EQ(stops->Item(2)->Position(), 0.3);
  EXPECT_DOUBLE_EQ(stops->Item(1)->Transparency(), 0.5);
  EXPECT_EQ(StatusOf([&] { stops->Item(4); }), kInvalidArgument);

  fill = Shape(u"Pattern")->Fill();
  EXPECT_EQ(fill->Type(), excel::msoFillPatterned);
  EXPECT_EQ(fill->Pattern(), 51);
  EXPECT_EQ(fill->ForeColor()->RGB(), 0x332211);
  EXPECT_EQ(fill->BackColor()->RGB(), 0x665544);
  EXPECT_EQ(StatusOf([&] { fill->GradientStops(); }), kInvalidArgument);
  EXPECT_EQ(StatusOf([&] { fill->GradientAngle(); }), kInvalidArgument);

  fill = Shape(u"Hollow")->Fill();
  EXPECT_EQ(fill->Type(), excel::msoFillSolid);
  EXPECT_EQ(fill->Visible(), excel::msoFalse);
}

TEST_F(ShapesFixture, AdjustmentsAndConnectorTypes) {
  auto book = Book();
  book.AddShape("roundRect", u"Rounded", {0, 0, 10, 10});
  book.AddShape("rightArrow", u"Arrow", {0, 0, 20, 10});
  book.AddShape("rect", u"Rect", {0, 0, 30, 10});
  book.AddLine(u"Straight", {0, 0, 40, 10}, "straightConnector1");
  book.AddLine(u"Elbow", {0, 0, 50, 10}, "bentConnector3");
  book.AddLine(u"Curve", {0, 0, 60, 10}, "curvedConnector3");
  Open(book);

  auto rounded = Shape(u"Rounded")->Adjustments();
  ASSERT_EQ(rounded->Count(), 1);
  EXPECT_NEAR(rounded->Item(1), 0.16667, 1e-9);
  auto arrow = Shape(u"Arrow")->Adjustments();
  ASSERT_EQ(arrow->Count(), 2);
  EXPECT_DOUBLE_EQ(arrow->Item(2), 0.5);
  EXPECT_EQ(StatusOf([&] { arrow->Item(3); }), kInvalidArgument);
  EXPECT_EQ(StatusOf([&] { arrow->Item(0); }), kInvalidArgument);
  EXPECT_EQ(Shape(u"Rect")->Adjustments()->Count(), 0);

  EXPECT_EQ(Shape(u"Straight")->ConnectorFormat()->Type(), 1);
  EXPECT_EQ(Shape(u"Elbow")->ConnectorFormat()->Type(), 2);
  EXPECT_EQ(Shape(u"Curve")->ConnectorFormat()->Type(), 3);
  EXPECT_DOUBLE_EQ(Shape(u"Elbow")->Adjustments()->Item(1), 0.5);
  EXPECT_EQ(StatusOf([&] { Shape(u"Rect")->ConnectorFormat(); }), kInvalidArgument);
}

TEST_F(ShapesFixture, GroupsListTheirMembersPlacedOnTheSheet) {
  auto book = Book();
  book.AddGroup(u"Outer",
                {model::MakeShape("rect", u"A", {10, 10, 20, 20}),
                 model::MakeGroup(u"Inner", {model::MakeShape("ellipse", u"B", {50, 40, 10, 5}),
                                             model::MakeShape("rect", u"C", {70, 40, 10, 5})})});
  book.AddShape("rect", u"Alone", {0, 0, 5, 5});
  Open(book);

  EXPECT_EQ(Shapes()->Count(), 2);
  auto outer = Shape(u"Outer");
  EXPECT_DOUBLE_EQ(outer->Left(), 10);
  EXPECT_DOUBLE_EQ(outer->Width(), 70);
  auto members = outer->GroupItems();
  ASSERT_EQ(members->Count(), 2);
  auto inner = members->Item(Variant(2));
  EXPECT_EQ(inner->Type(), excel::msoGroup);
  auto oval = inner->GroupItems()->Item(Variant(u"b"));
  EXPECT_EQ(oval->AutoShapeType(), 9);
  EXPECT_DOUBLE_EQ(oval->Left(), 50);
  EXPECT_DOUBLE_EQ(oval->Top(), 40);
  EXPECT_EQ(StatusOf([&] { members->Item(Variant(3)); }), kInvalidArgument);
  EXPECT_EQ(StatusOf([&] { Shape(u"Alone")->GroupItems(); }), kInvalidArgument);
}

TEST_F(ShapesFixture, ATurnedAndFlippedGroupTurnsAndFlipsItsMembers) {
  auto book = Book();
  auto& group = book.AddGroup(u"Turned", {model::MakeShape("rect", u"A", {10, 10, 20, 20}),
                                          model::MakeShape("rect", u"B", {50, 10, 10, 10})});
  group.members[1].frame.rotation = 30;
  // Anchored to a cell, so that the sheet's layout places it: 50 x 20 at (10, 10).
  group.anchor.kind = model::AnchorKind::OneCell;
  group.anchor.from = {0, 12700 * 10, 0, 12700 * 10};
  group.frame.rotation = 180;
  group.frame.flipH = true;
  Open(book);

  auto members = Shape(u"Turned")->GroupItems();
  auto a = members->Item(Variant(1));
  auto b = members->Item(Variant(2));
  // Turned half round the group's centre (35, 20) after the horizontal flip: only the
  // vertical placement changes.
  EXPECT_DOUBLE_EQ(a->Left(), 10);
  EXPECT_DOUBLE_EQ(a->Top(), 10);
  EXPECT_DOUBLE_EQ(b->Left(), 50);
  EXPECT_DOUBLE_EQ(b->Top(), 20);
  EXPECT_DOUBLE_EQ(b->Width(), 10);
  EXPECT_DOUBLE_EQ(a->Rotation(), 180);
  EXPECT_DOUBLE_EQ(b->Rotation(), 150);  // one flip mirrors the member's own turn
  EXPECT_EQ(b->HorizontalFlip(), excel::msoTrue);
  EXPECT_EQ(b->VerticalFlip(), excel::msoFalse);
}

TEST_F(ShapesFixture, InjectedFailuresHitTheNamedShapeAndMember) {
  auto book = Book();
  book.AddShape("rect", u"First", {0, 0, 10, 10});
  book.AddShape("rect", u"Second", {0, 0, 20, 10});
  Open(book);
  const auto refused = static_cast<com::HRESULT>(0x800AC472);
  host.faults().Add({u"Shape", u"Second", u"Left", refused});
  host.faults().Add({u"LineFormat", u"*", u"Weight", com::E_FAIL, 1});
  host.faults().Add({u"Shapes", u"Sheet1", u"Count", com::E_FAIL, 1});

  EXPECT_EQ(StatusOf([&] { Shapes()->Count(); }), com::E_FAIL);
  EXPECT_EQ(Shapes()->Count(), 2);
  EXPECT_DOUBLE_EQ(Shape(u"First")->Left(), 0);
  EXPECT_EQ(StatusOf([&] { Shape(u"Second")->Left(); }), refused);
  EXPECT_DOUBLE_EQ(Shape(u"Second")->Width(), 20);
  EXPECT_EQ(StatusOf([&] { Shape(u"Second")->Line()->Weight(); }), com::E_FAIL);
  EXPECT_DOUBLE_EQ(Shape(u"Second")->Line()->Weight(), 1);  // counted down
}

}  // namespace
}  // namespace vx::testing
