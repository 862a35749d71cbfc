// Fonts, interiors, borders and conditional formats of cells as the object model reports
// them: raw enumeration numbers, RGB colours with red in the low byte, null where mixed.
#include "platform/base/utf.h"
#include "platform/com/com_error.h"
#include "platform/excel/constants.h"
#include "tests/spreadsheet/om/om_fixture.h"

namespace vx::testing {
namespace {

using com::Variant;
namespace model = spreadsheet::model;
using model::WorkbookBuilder;

model::Color Rgb(std::uint32_t rrggbb) {
  return model::Color{model::Color::Kind::Rgb, 0xFF000000u | rrggbb};
}

TEST_F(OmFixture, FontsOfCellsAndOfCharacters) {
  WorkbookBuilder book(u"Book1.xlsx");
  book.AddWorksheet(u"Sheet1");
  model::Font bold;
  bold.bold = true;
  bold.size = 14;
  bold.underline = model::Underline::Double;
  bold.color = Rgb(0x0000FF);  // blue
  const auto boldStyle = book.AddFormat({.font = book.AddFont(bold)});
  model::Font themed;
  themed.color = model::Color{model::Color::Kind::Theme, 0, 4};  // accent1
  themed.verticalAlign = model::VerticalAlign::Superscript;
  book.Text(u"A1", u"plain").Text(u"B1", u"bold").Style(u"B1", boldStyle);
  book.Rich(u"C1", model::RichString{u"abcd", {{0, model::Font{}}, {2, bold}}});
  book.Text(u"D1", u"up").Style(u"D1", book.AddFormat({.font = book.AddFont(themed)}));
  Open(book);

  auto plain = Range(u"A1")->Font();
  EXPECT_FALSE(plain->Bold().boolVal());
  EXPECT_EQ(plain->Name().bstr(), u"Calibri");
  EXPECT_DOUBLE_EQ(plain->Size().ToDouble(), 11);
  EXPECT_EQ(plain->Underline().ToInt32(), excel::xlUnderlineStyleNone);
  EXPECT_EQ(plain->Color().ToInt32(), 0);
  EXPECT_EQ(plain->ColorIndex().ToInt32(), excel::xlAutomatic);

  auto strong = Range(u"B1")->Font();
  EXPECT_TRUE(strong->Bold().boolVal());
  EXPECT_EQ(strong->Underline().ToInt32(), excel::xlUnderlineStyleDouble);
  EXPECT_EQ(strong->Color().ToInt32(), 0xFF0000);  // blue in the third byte
  EXPECT_EQ(strong->ColorIndex().ToInt32(), 5);

  auto rich = Range(u"C1");
  EXPECT_TRUE(rich->Font()->Bold().IsNull());
  EXPECT_TRUE(rich->Font()->Size().IsNull());
  EXPECT_FALSE(rich->Font()->Italic().IsNull());  // the same in every run
  EXPECT_FALSE(rich->Characters(Variant(1), Variant(2))->Font()->Bold().boolVal());
  EXPECT_TRUE(rich->Characters(Variant(3), Variant(1))->Font()->Bold().boolVal());
  EXPECT_EQ(rich->Characters(Variant(3), Variant(1))->Text(), u"c");
  EXPECT_EQ(rich->Characters(Variant(1), Variant::Missing())->Count(), 4);
  EXPECT_TRUE(Range(u"A1:B1")->Font()->Bold().IsNull());

  auto up = Range(u"D1")->Font();
  EXPECT_EQ(up->Color().ToInt32(), 0xC47244);  // 4472C4 as red + 256 green + 65536 blue
  EXPECT_TRUE(up->Superscript().boolVal());
  EXPECT_FALSE(up->Subscript().boolVal());
}

TEST_F(OmFixture, InteriorsReportNoFillAsWhiteAndNone) {
  WorkbookBuilder book(u"Book1.xlsx");
  book.AddWorksheet(u"Sheet1");
  const auto solid = book.AddFill({.pattern = model::Pattern::Solid, .foreground = Rgb(0xFF0000)});
  const auto hatched = book.AddFill({.pattern = model::Pattern::LightUp,
                                     .foreground = Rgb(0x00FF00),
                                     .background = Rgb(0xFFFF00)});
  book.Style(u"B1", book.AddFormat({.fill = solid}))
      .Style(u"C1", book.AddFormat({.fill = hatched}));
  Open(book);

  struct Case {
    const char16_t* cell;
    std::int32_t color, colorIndex, pattern, patternColor, patternColorIndex;
  };
  const Case cases[] = {
      {u"A1", 0xFFFFFF, excel::xlNone, excel::xlPatternNone, 0, excel::xlAutomatic},
      {u"B1", 0x0000FF, 3, excel::xlPatternSolid, 0, excel::xlAutomatic},
      {u"C1", 0x00FFFF, 6, 14, 0x00FF00, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cell, c.cell + 2));
    auto interior = Range(c.cell)->Interior();
    EXPECT_EQ(interior->Color().ToInt32(), c.color);
    EXPECT_EQ(interior->ColorIndex().ToInt32(), c.colorIndex);
    EXPECT_EQ(interior->Pattern().ToInt32(), c.pattern);
    EXPECT_EQ(interior->PatternColor().ToInt32(), c.patternColor);
    EXPECT_EQ(interior->PatternColorIndex().ToInt32(), c.patternColorIndex);
  }
  EXPECT_TRUE(Range(u"A1:B1")->Interior()->Color().IsNull());
}

TEST_F(OmFixture, BordersOfACellIncludeTheNeighboursFacingEdges) {
  WorkbookBuilder book(u"Book1.xlsx");
  book.AddWorksheet(u"Sheet1");
  model::Border box;
  box.bottom = {model::LineStyle::Medium, Rgb(0xFF0000)};
  box.diagonal = {model::LineStyle::Dashed, {}};
  box.diagonalUp = true;
  book.Style(u"B2", book.AddFormat({.border = book.AddBorder(box)}));
  Open(book);

  auto own = Range(u"B2")->Borders();
  EXPECT_EQ(own->Item(excel::xlEdgeBottom)->LineStyle().ToInt32(), excel::xlContinuous);
  EXPECT_EQ(own->Item(excel::xlEdgeBottom)->Weight().ToInt32(), excel::xlMedium);
  EXPECT_EQ(own->Item(excel::xlEdgeBottom)->Color().ToInt32(), 0x0000FF);
  EXPECT_EQ(own->Item(excel::xlEdgeTop)->LineStyle().ToInt32(), excel::xlLineStyleNone);
  EXPECT_EQ(own->Item(excel::xlDiagonalUp)->LineStyle().ToInt32(), excel::xlDash);
  EXPECT_EQ(own->Item(excel::xlDiagonalDown)->LineStyle().ToInt32(), excel::xlLineStyleNone);
  // B3's top edge is B2's bottom edge.
  EXPECT_EQ(Range(u"B3")->Borders()->Item(excel::xlEdgeTop)->Weight().ToInt32(), excel::xlMedium);
  EXPECT_THROW(own->Item(99), com::ComError);
}

TEST_F(OmFixture, FormatConditionsInPriorityOrderWithTheirDifferentialFormats) {
  WorkbookBuilder book(u"Book1.xlsx");
  book.AddWorksheet(u"Sheet1").Number(u"C5", 7);
  model::DifferentialFormat boldRule;
  boldRule.font = model::DifferentialFont{.bold = true};
  model::DifferentialFormat fillRule;
  fillRule.fill = model::DifferentialFill{.background = Rgb(0xFFC7CE)};
  fillRule.border =
      model::DifferentialBorder{.left = model::BorderEdge{model::LineStyle::Thin, {}}};
  const auto boldIndex = book.AddDifferentialFormat(boldRule);
  const auto fillIndex = book.AddDifferentialFormat(fillRule);
  book.ConditionalFormat(u"B2:D9", {.type = model::RuleType::Expression,
                                    .formulas = {u"B2>0"},
                                    .differentialFormat = fillIndex,
                                    .priority = 2});
  book.ConditionalFormat(u"C5", {.type = model::RuleType::CellIs,
                                 .op = model::RuleOperator::Between,
                                 .formulas = {u"1", u"10"},
                                 .differentialFormat = boldIndex,
                                 .priority = 1,
                                 .stopIfTrue = true});
  book.ConditionalFormat(u"C5", {.type = model::RuleType::DataBar, .priority = 3});
  Open(book);

  auto conditions = Range(u"C5")->FormatConditions();
  ASSERT_EQ(conditions->Count(), 3);
  auto first = conditions->Item(1).As<excel::FormatCondition>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Type(), excel::xlCellValue);
  EXPECT_EQ(first->Operator(), excel::xlBetween);
  EXPECT_EQ(first->Formula1(), u"=1");
  EXPECT_EQ(first->Formula2(), u"=10");
  EXPECT_TRUE(first->StopIfTrue());
  EXPECT_TRUE(first->Font()->Bold().boolVal());
  EXPECT_TRUE(first->Font()->Italic().IsNull());
  EXPECT_TRUE(first->Interior()->ColorIndex().IsNull());
  EXPECT_TRUE(first->Borders()->Item(excel::xlLeft)->LineStyle().IsNull());

  auto second = conditions->Item(2).As<excel::FormatCondition>();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Type(), excel::xlExpression);
  EXPECT_THROW(second->Operator(), com::ComError);
  EXPECT_EQ(Address(*second->AppliesTo()), u"$B$2:$D$9");
  EXPECT_EQ(second->Interior()->Color().ToInt32(), 0xCEC7FF);
  EXPECT_EQ(second->Interior()->Pattern().ToInt32(), excel::xlPatternSolid);
  EXPECT_EQ(second->Borders()->Item(excel::xlLeft)->LineStyle().ToInt32(), excel::xlContinuous);
  EXPECT_TRUE(second->Font()->Bold().IsNull());

  EXPECT_FALSE(conditions->Item(3).As<excel::FormatCondition>());  // a data bar
  EXPECT_EQ(Range(u"A1")->FormatConditions()->Count(), 0);
}

// The rules of formattings split into fragments, asked for out of row order: each formatting
// counts once even where two of its areas overlap.
TEST_F(OmFixture, FormatConditionsOfFragmentedFormattings) {
  WorkbookBuilder book(u"Book1.xlsx");
  book.AddWorksheet(u"Sheet1");
  auto rule = [](std::u16string formula, std::int32_t priority) {
    return model::ConditionalRule{
        .type = model::RuleType::Expression, .formulas = {formula}, .priority = priority};
  };
  book.ConditionalFormat(u"B2:B3,B5:B6", rule(u"1", 3));
  book.ConditionalFormat(u"A1:D10", rule(u"2", 1));
  book.ConditionalFormat(u"C2,C2:D3", rule(u"3", 2));
  book.ConditionalFormat(u"B100:B101", rule(u"4", 4));
  Open(book);

  const std::pair<const char16_t*, std::u16string> cases[] = {
      {u"C2", u"=2 =3"}, {u"B5", u"=2 =1"}, {u"B4", u"=2"},    {u"B101", u"=4"},
      {u"C2", u"=2 =3"}, {u"D3", u"=2 =3"}, {u"B3", u"=2 =1"}, {u"E5", u""},
      {u"A1", u"=2"},    {u"B2", u"=2 =1"}, {u"B100", u"=4"},  {u"C4", u"=2"},
  };
  for (const auto& [cell, expected] : cases) {
    auto conditions = Range(cell)->FormatConditions();
    std::u16string formulas;
    for (std::int32_t i = 1; i <= conditions->Count(); ++i) {
      if (i > 1) formulas += u" ";
      formulas += conditions->Item(i).As<excel::FormatCondition>()->Formula1();
    }
    EXPECT_EQ(formulas, expected) << Utf16ToUtf8(cell);
  }
}

}  // namespace
}  // namespace vx::testing
