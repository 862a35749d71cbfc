// values.xlsx (python3-xlsxwriter): every kind of cell value, shared and rich strings,
// escapes, formulas with their cached results, dates and a styled blank cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "spreadsheet/xlsx/cell_reference.h"
#include "spreadsheet/xlsx/loader.h"

namespace vx::spreadsheet::xlsx {
namespace {

class ValuesBook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    book_ = LoadWorkbook(std::filesystem::path(VX_XLSX_FIXTURES) / "values.xlsx").release();
  }
  static void TearDownTestSuite() { delete book_; }

  const model::Sheet& sheet() const { return *book_->sheets.at(0); }
  const model::Cell& At(const char* name) const {
    const model::Cell* cell = sheet().cells.Find(*ParseCellRef(name));
    EXPECT_NE(cell, nullptr) << name;
    static const model::Cell empty;
    return cell ? *cell : empty;
  }
  const model::RichString& StringAt(const char* name) const {
    const model::Cell& cell = At(name);
    EXPECT_EQ(cell.type, model::CellType::String) << name;
    return book_->strings.at(cell.string);
  }
  std::u16string FormulaAt(const char* name) const {
    const model::Cell& cell = At(name);
    return cell.formula == model::kNoIndex ? u"" : sheet().cells.FormulaText(cell.formula);
  }

  static model::Workbook* book_;
};
model::Workbook* ValuesBook::book_ = nullptr;

TEST_F(ValuesBook, NamesTheWorkbookAfterItsFile) {
  EXPECT_EQ(book_->name, u"values.xlsx");
  const std::string folder =
      std::filesystem::absolute(VX_XLSX_FIXTURES).lexically_normal().string();
  EXPECT_EQ(book_->folder, std::u16string(folder.begin(), folder.end()));
  ASSERT_EQ(book_->sheets.size(), 1u);
  EXPECT_EQ(sheet().name, u"Values");
  EXPECT_EQ(sheet().kind, model::SheetKind::Worksheet);
}

TEST_F(ValuesBook, ReadsNumbersBooleansAndErrors) {
  struct Case {
    const char* cell;
    model::CellType type;
    double number;
  };
  for (const Case& c :
       {Case{"A1", model::CellType::Number, 42.5}, Case{"A2", model::CellType::Number, -1.25e-5},
        Case{"A3", model::CellType::Number, 1.5e300}, Case{"E1", model::CellType::Number, 45351.5},
        Case{"E2", model::CellType::Number, 61}}) {
    EXPECT_EQ(At(c.cell).type, c.type) << c.cell;
    EXPECT_EQ(At(c.cell).number, c.number) << c.cell;
  }
  EXPECT_EQ(At("C1").type, model::CellType::Boolean);
  EXPECT_TRUE(At("C1").boolean);
  EXPECT_FALSE(At("C2").boolean);
  EXPECT_EQ(At("D1").type, model::CellType::Error);
  EXPECT_EQ(At("D1").error, model::ErrorCode::Div0);
  EXPECT_EQ(At("D2").error, model::ErrorCode::NA);
}

TEST_F(ValuesBook, ReadsSharedStringsWithEscapesAndSurrogates) {
  EXPECT_EQ(StringAt("B1").text, u"hello");
  EXPECT_EQ(StringAt("B2").text, u"Gr\u00fc\u00dfe \u2713 \U0001F600");
  EXPECT_EQ(StringAt("B3").text,
            u"tab\there\x01"
            u"ctl");
  EXPECT_EQ(StringAt("B4").text, u"_x0041_ stays");
  EXPECT_EQ(At("B5").string, At("B1").string);
  EXPECT_TRUE(StringAt("B1").runs.empty());
}

TEST_F(ValuesBook, ReadsRichStringRunsWithTheirFonts) {
  const model::RichString& rich = StringAt("F1");
  EXPECT_EQ(rich.text, u"plain bold and red");
  // The leading run has no properties: the cell's font shows it, so it has no run.
  ASSERT_EQ(rich.runs.size(), 3u);
  EXPECT_EQ(rich.runs[0].start, 6u);
  EXPECT_TRUE(rich.runs[0].font.bold);
  EXPECT_EQ(rich.runs[0].font.name, u"Calibri");
  EXPECT_EQ(rich.runs[0].font.color.kind, model::Color::Kind::Theme);
  EXPECT_EQ(rich.runs[0].font.color.index, 1u);
  EXPECT_EQ(rich.runs[1].start, 10u);
  EXPECT_FALSE(rich.runs[1].font.bold);
  EXPECT_EQ(rich.runs[2].start, 15u);
  EXPECT_TRUE(rich.runs[2].font.italic);
  EXPECT_EQ(rich.runs[2].font.name, u"Arial");
  EXPECT_EQ(rich.runs[2].font.size, 14);
  EXPECT_EQ(rich.runs[2].font.color.kind, model::Color::Kind::Rgb);
  EXPECT_EQ(rich.runs[2].font.color.argb, 0xFFFF0000u);
}

TEST_F(ValuesBook, KeepsFormulasBesideTheirCachedValues) {
  EXPECT_EQ(FormulaAt("D1"), u"1/0");
  EXPECT_EQ(FormulaAt("D2"), u"NA()");
  EXPECT_EQ(FormulaAt("D3"), u"A1*2");
  EXPECT_EQ(At("D3").number, 85);
  EXPECT_EQ(FormulaAt("D4"), u"\"a\"&\"b\"");
  EXPECT_EQ(StringAt("D4").text, u"ab");
  // An array formula keeps its text in its first cell; the others hold their values only.
  EXPECT_EQ(FormulaAt("H1"), u"A1:A3*2");
  EXPECT_EQ(FormulaAt("H2"), u"");
  EXPECT_EQ(At("H2").type, model::CellType::Number);
  EXPECT_EQ(FormulaAt("A1"), u"");
}

TEST_F(ValuesBook, KeepsStylesOfValuesAndOfBlankCells) {
  const model::Styles& styles = book_->styles;
  const model::CellFormat& date = styles.Format(At("E1").style);
  EXPECT_EQ(styles.numberFormats.at(date.numberFormat), u"yyyy-mm-dd hh:mm");
  const model::Cell& blank = At("G1");
  EXPECT_EQ(blank.type, model::CellType::Empty);
  const model::Font& font = styles.FontOf(styles.Format(blank.style));
  EXPECT_TRUE(font.bold);
  EXPECT_EQ(font.color.argb, 0xFF0000FFu);
}

TEST_F(ValuesBook, StoresCellsInRowMajorOrderWithinTheDeclaredDimension) {
  const auto cells = sheet().cells.All();
  EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
    return a.row < b.row || (a.row == b.row && a.column < b.column);
  }));
  ASSERT_TRUE(sheet().dimension);
  EXPECT_EQ(*sheet().dimension, *ParseArea("A1:H5"));
  EXPECT_EQ(sheet().UsedArea(), sheet().dimension);
}

}  // namespace
}  // namespace vx::spreadsheet::xlsx
