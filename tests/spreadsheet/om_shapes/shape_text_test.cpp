// Text of shapes: TextFrame's characters, their font and the alignment numbers; TextFrame2's
// paragraphs with bold, underline, indent levels, bullets and their numbers.
#include "platform/com/com_error.h"
#include "platform/excel/constants.h"
#include "tests/spreadsheet/om_shapes/shapes_fixture.h"

namespace vx::testing {
namespace {

using com::Variant;
namespace model = spreadsheet::model;
using model::WorkbookBuilder;

const Variant kMissing = Variant::Missing();

model::ShapeFont Font(std::u16string name, double size, bool bold = false) {
  model::ShapeFont font;
  font.name = std::move(name);
  font.size = size;
  font.bold = bold;
  return font;
}

model::ShapeParagraph Numbered(std::u16string_view text, std::uint32_t level,
                               std::uint32_t startAt = 1, std::string scheme = "arabicPeriod") {
  model::ShapeParagraph paragraph = model::MakeParagraph(text, Font(u"Arial", 11));
  paragraph.level = level;
  paragraph.bullet.kind = model::BulletKind::Number;
  paragraph.bullet.style = model::NumberedBulletStyleOf(scheme);
  paragraph.bullet.scheme = std::move(scheme);
  paragraph.bullet.startAt = startAt;
  return paragraph;
}

TEST_F(ShapesFixture, CharactersGiveTheTextAndTheFontOfAnyStretch) {
  WorkbookBuilder book(u"Book1.xlsx");
  book.AddWorksheet(u"Sheet1");
  model::ShapeFont red = Font(u"Arial", 14, true);
  red.italic = true;
  red.underline = model::Underline::Double;
  red.color = 0xFF0000;
  model::ShapeParagraph first = model::MakeParagraph(u"Bo", red);
  first.runs.push_back({u"ld", Font(u"Arial", 14)});
  book.AddTextBox(u"Box", {0, 0, 100, 50},
                  {first, model::MakeParagraph(u"", Font(u"Arial", 14)),
                   model::MakeParagraph(u"end", Font(u"Arial", 14))});
  Open(book);

  auto frame = Shape(u"Box")->TextFrame();
  auto all = frame->Characters(kMissing, kMissing);
  EXPECT_EQ(all->Text(), u"Bold\n\nend");
  EXPECT_EQ(all->Count(), 9);
  EXPECT_TRUE(all->Font()->Bold().IsNull());        // bold, then not
  EXPECT_EQ(all->Font()->Name().bstr(), u"Arial");  // the same throughout

  auto head = frame->Characters(Variant(1), Variant(1))->Font();
  EXPECT_TRUE(head->Bold().boolVal());
  EXPECT_TRUE(head->Italic().boolVal());
  EXPECT_EQ(head->Underline().ToInt32(), excel::xlUnderlineStyleDouble);
  EXPECT_DOUBLE_EQ(head->Size().ToDouble(), 14);
  EXPECT_EQ(head->Color().ToInt32(), 0x0000FF);  // red in the low byte
  EXPECT_EQ(head->ColorIndex().ToInt32(), 3);
  EXPECT_FALSE(frame->Characters(Variant(3), Variant(2))->Font()->Bold().boolVal());
  EXPECT_EQ(frame->Characters(Variant(7), kMissing)->Text(), u"end");
  EXPECT_EQ(frame->Characters(Variant(20), Variant(1))->Text(), u"");
  EXPECT_EQ(StatusOf([&] { frame->Characters(Variant(0), Variant(1)); }),
            static_cast<com::HRESULT>(0x800A03EC));
}

TEST_F(ShapesFixture, AlignmentAnchorAndOrientationNumbers) {
  struct Case {
    model::ParagraphAlignment alignment;
    model::TextAnchor anchor;
    model::TextOrientation orientation;
    std::int32_t horizontal, vertical, orientationNumber;
  };
  using A = model::ParagraphAlignment;
  using V = model::TextAnchor;
  using O = model::TextOrientation;
  const std::vector<Case> cases = {
      {A::Left, V::Top, O::Horizontal, excel::xlLeft, excel::xlTop, 1},
      {A::Center, V::Middle, O::Vertical270, excel::xlCenter, excel::xlCenter, 2},
      {A::Right, V::Bottom, O::Vertical, excel::xlRight, excel::xlBottom, 3},
      {A::Justify, V::Justified, O::EastAsian, excel::xlJustify, excel::xlJustify, 4},
      {A::Distributed, V::Distributed, O::Stacked, excel::xlDistributed, excel::xlDistributed, 5},
  };
  WorkbookBuilder book(u"Book1.xlsx");
  book.AddWorksheet(u"Sheet1");
  for (const Case& c : cases) {
    auto& shape = book.AddShape("rect", u"Shape", {0, 0, 10, 10});
    shape.text.emplace();
    shape.text->paragraphs.push_back(model::MakeParagraph(u"x"));
    shape.text->paragraphs.back().alignment = c.alignment;
    shape.text->anchor = c.anchor;
    shape.text->orientation = c.orientation;
  }
  book.AddShape("rect", u"Empty", {0, 0, 10, 10});
  Open(book);

  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    auto frame = Shapes()->Item(Variant(static_cast<std::int32_t>(i + 1)))->TextFrame();
    EXPECT_EQ(frame->HorizontalAlignment(), cases[i].horizontal);
    EXPECT_EQ(frame->VerticalAlignment(), cases[i].vertical);
    EXPECT_EQ(frame->Orientation(), cases[i].orientationNumber);
  }
  auto empty = Shape(u"Empty")->TextFrame();
  EXPECT_EQ(empty->Characters(kMissing, kMissing)->Text(), u"");
  EXPECT_EQ(empty->HorizontalAlignment(), excel::xlLeft);
  EXPECT_EQ(empty->Orientation(), 1);
}

TEST_F(ShapesFixture, ParagraphsReportBoldUnderlineAndNames) {
  WorkbookBuilder book(u"Book1.xlsx");
  book.AddWorksheet(u"Sheet1");
  model::ShapeFont underlined = Font(u"Arial", 11);
  underlined.underline = model::Underline::Single;
  model::ShapeParagraph mixed = model::MakeParagraph(u"half ", Font(u"Arial", 11, true));
  mixed.runs.push_back({u"bold", Font(u"Times", 11)});
  book.AddTextBox(u"Box", {0, 0, 100, 50},
                  {model::MakeParagraph(u" One ", Font(u"Arial", 11, true)), mixed,
                   model::MakeParagraph(u"Three", underlined)});
  Open(book);

  auto text = Shape(u"Box")->TextFrame2()->TextRange();
  EXPECT_EQ(text->Count(), 1);
  EXPECT_EQ(text->Text(), u" One \rhalf bold\rThree");
  auto paragraphs = text->Paragraphs(-1, -1);
  ASSERT_EQ(paragraphs->Count(), 3);
  auto one = text->Paragraphs(1, 1);
  EXPECT_EQ(one->Text(), u" One \r");
  EXPECT_EQ(one->Font()->Bold(), excel::msoTrue);
  EXPECT_EQ(one->Font()->UnderlineStyle(), 0);
  auto two = text->Paragraphs(2, 1);
  EXPECT_EQ(two->Font()->Bold(), excel::msoTriStateMixed);
  EXPECT_EQ(two->Font()->Name(), u"");  // two names
  auto three = text->Paragraphs(3, 1);
  EXPECT_EQ(three->Text(), u"Three");
  EXPECT_EQ(three->Font()->Bold(), excel::msoFalse);
  EXPECT_EQ(three->Font()->UnderlineStyle(), 2);
  EXPECT_EQ(three->Font()->Name(), u"Arial");
  EXPECT_EQ(text->Paragraphs(4, 1)->Count(), 0);
  EXPECT_EQ(text->Paragraphs(2, -1)->Text(), u"half bold\r");
  EXPECT_EQ(paragraphs->Paragraphs(2, 5)->Count(), 2);
}

TEST_F(ShapesFixture, BulletsAndNumbersFollowTheirLists) {
  WorkbookBuilder book(u"Book1.xlsx");
  book.AddWorksheet(u"Sheet1");
  model::ShapeParagraph dot = model::MakeParagraph(u"Dot", Font(u"Arial", 11));
  dot.bullet = {.kind = model::BulletKind::Character, .character = u'\u2022', .font = u"Symbol"};
  model::ShapeParagraph plainBullet = dot;
  plainBullet.bullet.font.clear();
  book.AddTextBox(u"List", {0, 0, 100, 100},
                  {Numbered(u"First", 0, 3), Numbered(u"Sub a", 1), Numbered(u"Sub b", 1),
                   Numbered(u"Second", 0, 3), Numbered(u"Paren", 0, 3, "arabicParenR"), dot,
                   Numbered(u"Again", 0), plainBullet});
  Open(book);

  struct Expected {
    std::int32_t type, indentLevel, style, number;
  };
  const std::vector<Expected> expected = {
      {2, 1, 3, 3}, {2, 2, 3, 1}, {2, 2, 3, 2}, {2, 1, 3, 4},
      {2, 1, 2, 3}, {1, 1, 0, 0}, {2, 1, 3, 1}, {1, 1, 0, 0},
  };
  auto text = Shape(u"List")->TextFrame2()->TextRange();
  ASSERT_EQ(text->Paragraphs(-1, -1)->Count(), static_cast<std::int32_t>(expected.size()));
  for (std::size_t p = 0; p < expected.size(); ++p) {
    SCOPED_TRACE(p + 1);
    auto format = text->Paragraphs(static_cast<std::int32_t>(p + 1), 1)->ParagraphFormat();
    auto bullet = format->Bullet();
    EXPECT_EQ(bullet->Type(), expected[p].type);
    EXPECT_EQ(format->IndentLevel(), expected[p].indentLevel);
    if (expected[p].type == 2) {
      EXPECT_EQ(bullet->Style(), expected[p].style);
      EXPECT_EQ(bullet->Number(), expected[p].number);
    }
  }
  auto symbol = text->Paragraphs(6, 1)->ParagraphFormat()->Bullet();
  EXPECT_EQ(symbol->Character(), 0x2022);
  EXPECT_EQ(symbol->Font()->Name(), u"Symbol");
  EXPECT_EQ(text->Paragraphs(8, 1)->ParagraphFormat()->Bullet()->Font()->Name(), u"Arial");
  EXPECT_EQ(text->ParagraphFormat()->Bullet()->Type(), excel::msoTriStateMixed);
  EXPECT_EQ(text->ParagraphFormat()->IndentLevel(), excel::msoTriStateMixed);
}

TEST_F(ShapesFixture, TextFramesOfControlsPicturesAndLines) {
  WorkbookBuilder book(u"Book1.xlsx");
  book.AddWorksheet(u"Sheet1");
  book.AddFormControl(u"Button", {0, 0, 60, 20},
                      {.kind = model::ControlKind::Button, .caption = u"Run"});
  book.AddFormControl(u"Bar", {0, 0, 60, 20}, {.kind = model::ControlKind::ScrollBar});
  book.AddPicture(u"Picture", {0, 0, 10, 10}, {0xFF, 0xD8, 0xFF, 0xE0});
  book.AddLine(u"Line", {0, 0, 10, 0});
  Open(book);

  auto caption = Shape(u"Button")->TextFrame()->Characters(kMissing, kMissing);
  EXPECT_EQ(caption->Text(), u"Run");
  EXPECT_FALSE(caption->Font()->Name().bstr().empty());
  const auto notHere = static_cast<com::HRESULT>(0x80070057);
  EXPECT_EQ(StatusOf([&] { Shape(u"Button")->TextFrame2(); }), notHere);
  EXPECT_EQ(StatusOf([&] { Shape(u"Bar")->TextFrame(); }), notHere);
  EXPECT_EQ(StatusOf([&] { Shape(u"Picture")->TextFrame(); }), notHere);
  EXPECT_EQ(Shape(u"Line")->TextFrame()->Characters(kMissing, kMissing)->Text(), u"");
  EXPECT_EQ(Shape(u"Line")->TextFrame2()->TextRange()->Paragraphs(-1, -1)->Count(), 0);
}

}  // namespace
}  // namespace vx::testing
