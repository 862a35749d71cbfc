// What cells show and hold: Text under the number format and fitted to the column, Value as
// a date or currency where the format says so, Formula, NumberFormat and the alignment
// properties.
#include "platform/base/utf.h"
#include "platform/excel/constants.h"
#include "tests/spreadsheet/om/om_fixture.h"

namespace vx::testing {
namespace {

using com::Variant;
namespace model = spreadsheet::model;
using model::WorkbookBuilder;

TEST_F(OmFixture, TextValueFormulaAndNumberFormat) {
  WorkbookBuilder book(u"Book1.xlsx");
  book.AddWorksheet(u"Sheet1");
  const auto date = book.AddFormat({.numberFormat = 14});
  const auto money = book.AddFormat({.numberFormat = 7});
  const auto percent = book.AddFormat({.numberFormat = book.AddNumberFormat(u"0.0%")});
  book.Number(u"A1", 1234.5)
      .Number(u"A2", 44928)
      .Style(u"A2", date)
      .Number(u"A3", 12.5)
      .Style(u"A3", money)
      .Number(u"A4", 0.256)
      .Style(u"A4", percent)
      .Text(u"A5", u"text")
      .Boolean(u"A6", true)
      .Error(u"A7", model::ErrorCode::Div0)
      .Number(u"A8", 3)
      .Formula(u"A8", u"1+2")
      .Number(u"A9", 123456789012345.0);
  Open(book);

  struct Case {
    const char16_t* cell;
    const char16_t* text;
    com::VARTYPE valueType;
    const char16_t* formula;
    const char16_t* numberFormat;
  };
  const Case cases[] = {
      {u"A1", u"1234.5", com::VT_R8, u"1234.5", u"General"},
      {u"A2", u"1/2/2023", com::VT_DATE, u"44928", u"m/d/yyyy"},
      {u"A3", u"$12.50 ", com::VT_CY, u"12.5", nullptr},  // "_)" leaves a space
      {u"A4", u"25.6%", com::VT_R8, u"0.256", u"0.0%"},
      {u"A5", u"text", com::VT_BSTR, u"text", u"General"},
      {u"A6", u"TRUE", com::VT_BOOL, u"TRUE", u"General"},
      {u"A7", u"#DIV/0!", com::VT_ERROR, u"#DIV/0!", u"General"},
      {u"A8", u"3", com::VT_R8, u"=1+2", u"General"},
      {u"A9", u"1.23E+14", com::VT_R8, u"123456789012345", u"General"},  // fitted to 64 pixels
      {u"B1", u"", com::VT_EMPTY, u"", u"General"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cell, c.cell + 2));
    auto cell = Range(c.cell);
    EXPECT_EQ(cell->Text().ToString(), c.text);
    EXPECT_EQ(cell->Value().vt(), c.valueType);
    EXPECT_EQ(cell->Formula().ToString(), c.formula);
    if (c.numberFormat) EXPECT_EQ(cell->NumberFormat().ToString(), c.numberFormat);
  }
  EXPECT_EQ(Range(u"A3")->Value().currency().scaled, 125000);
  EXPECT_EQ(Range(u"A7")->Value().scode(), static_cast<com::SCODE>(0x800A07D7));
  EXPECT_TRUE(Range(u"A1:A2")->Text().IsNull());
}

TEST_F(OmFixture, NumbersTooWideForTheirColumnShowHashes) {
  WorkbookBuilder book(u"Book1.xlsx");
  book.AddWorksheet(u"Sheet1").ColumnWidth(1, 3).ColumnWidth(2, 3);
  const auto fixed = book.AddFormat({.numberFormat = 2});  // 0.00
  book.Number(u"A1", 12345.678).Style(u"A1", fixed).Text(u"B1", u"a long text stays");
  Open(book);
  const std::u16string text = Range(u"A1")->Text().ToString();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find_first_not_of(u'#'), std::u16string::npos) << "got a number";
  EXPECT_EQ(Range(u"B1")->Text().ToString(), u"a long text stays");
}

TEST_F(OmFixture, AlignmentPropertiesAsTheirEnumerationNumbers) {
  WorkbookBuilder book(u"Book1.xlsx");
  book.AddWorksheet(u"Sheet1");
  model::CellFormat up;
  up.alignment = {.horizontal = model::HorizontalAlignment::Center,
                  .vertical = model::VerticalAlignment::Top,
                  .textRotation = 90,
                  .wrapText = true,
                  .indent = 2};
  model::CellFormat down;
  down.alignment.textRotation = 180;
  model::CellFormat stacked;
  stacked.alignment.textRotation = 255;
  model::CellFormat tilted;
  tilted.alignment.textRotation = 135;
  book.Style(u"A1", book.AddFormat(up)).Style(u"A2", book.AddFormat(down));
  book.Style(u"A3", book.AddFormat(stacked)).Style(u"A4", book.AddFormat(tilted));
  book.Merge(u"B2:C4");
  Open(book);

  auto a1 = Range(u"A1");
  EXPECT_EQ(a1->HorizontalAlignment().ToInt32(), excel::xlCenter);
  EXPECT_EQ(a1->VerticalAlignment().ToInt32(), excel::xlTop);
  EXPECT_EQ(a1->Orientation().ToInt32(), excel::xlUpward);
  EXPECT_TRUE(a1->WrapText().boolVal());
  EXPECT_EQ(a1->IndentLevel().ToInt32(), 2);
  EXPECT_EQ(Range(u"A2")->Orientation().ToInt32(), excel::xlDownward);
  EXPECT_EQ(Range(u"A3")->Orientation().ToInt32(), excel::xlVertical);
  EXPECT_EQ(Range(u"A4")->Orientation().ToInt32(), -45);
  EXPECT_EQ(Range(u"A5")->HorizontalAlignment().ToInt32(), excel::xlGeneral);
  EXPECT_EQ(Range(u"A5")->VerticalAlignment().ToInt32(), excel::xlBottom);

  auto merge = Range(u"C3")->MergeArea();
  EXPECT_EQ(Address(*merge), u"$B$2:$C$4");
  EXPECT_DOUBLE_EQ(merge->Width(), 96);
  EXPECT_DOUBLE_EQ(merge->Height(), 45);
  EXPECT_EQ(Address(*Range(u"D4")->MergeArea()), u"$D$4");
}

// A tall merge beside many short ones, asked about out of row order.
TEST_F(OmFixture, MergeAreasBesideATallMerge) {
  WorkbookBuilder book(u"Book1.xlsx");
  book.AddWorksheet(u"Sheet1");
  book.Merge(u"A1:A500").Merge(u"C2:D2").Merge(u"C4:D5").Merge(u"B600:C601");
  for (int row = 10; row < 400; row += 2)
    book.Merge(u"E" + Utf8ToUtf16(std::to_string(row)) + u":F" + Utf8ToUtf16(std::to_string(row)));
  Open(book);

  // Each jump, up or down, must still find the tall merge from its first row to its last.
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"D5", u"$C$4:$D$5"},       {u"A499", u"$A$1:$A$500"},   {u"C5", u"$C$4:$D$5"},
      {u"F398", u"$E$398:$F$398"}, {u"F399", u"$F$399"},        {u"C3", u"$C$3"},
      {u"A1", u"$A$1:$A$500"},     {u"D2", u"$C$2:$D$2"},       {u"A501", u"$A$501"},
      {u"C601", u"$B$600:$C$601"}, {u"B600", u"$B$600:$C$601"}, {u"A500", u"$A$1:$A$500"},
      {u"E10", u"$E$10:$F$10"},
  };
  for (const auto& [cell, merge] : cases)
    EXPECT_EQ(Address(*Range(cell)->MergeArea()), merge) << Utf16ToUtf8(cell);
}

}  // namespace
}  // namespace vx::testing
