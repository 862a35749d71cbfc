#include "spreadsheet/formula/evaluate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/utf.h"
#include "spreadsheet/formula/errors.h"
#include "tests/spreadsheet/formula/memory_workbook.h"

namespace vx::spreadsheet::formula {
namespace {

using com::Variant;
using testing::MemoryWorkbook;

Variant N(double v) {
  return Variant(v);
}
Variant T(std::u16string_view v) {
  return Variant(v);
}
Variant B(bool v) {
  return Variant::FromBool(v);
}
Variant E(ErrorCode code) {
  return ErrorVariant(code);
}
Variant List(std::vector<Variant> elements) {
  return Variant(com::SafeArray{com::VT_VARIANT, 1, std::move(elements)});
}

std::string Show(const Variant& v) {
  switch (v.vt()) {
    case com::VT_EMPTY:
      return "<empty>";
    case com::VT_ERROR:
      return "error " + std::to_string(v.scode() & 0xFFFF);
    case com::VT_BOOL:
      return v.boolVal() ? "TRUE" : "FALSE";
    case com::VT_R8:
      return std::to_string(v.ToDouble());
    case com::VT_BSTR:
      return "\"" + Utf16ToUtf8(v.bstr()) + "\"";
    default:
      if (v.IsArray()) {
        std::string out = "{";
        const auto& elements = v.array().elements;
        for (std::size_t i = 0; i < elements.size() && i < 20; ++i)
          out += Show(elements[i]) + ",";
        return out + (elements.size() > 20 ? "...}" : "}");
      }
      return "vt " + std::to_string(v.vt());
  }
}

struct Case {
  std::u16string_view formula;
  Variant want;
};

// Cells and names that the tables below read:
//   Sheet1: A1 5, A2 "abcdef", A3 TRUE, A4 #DIV/0!, A5 empty, A6 "10", A7 2.5, A8 "", A9 "ABC",
//           B1:B3 1 2 3, C5 7; D1:D10 the COUNTIF column (see there)
//   'My Sheet': A1 100, B2 "x"
class Evaluation : public ::testing::Test {
 protected:
  Evaluation() {
    book.AddSheet(u"Sheet1").AddSheet(u"My Sheet").AddSheet(u"Long");
    book.Set(u"Sheet1", u"A1", N(5))
        .Set(u"Sheet1", u"A2", T(u"abcdef"))
        .Set(u"Sheet1", u"A3", B(true))
        .Set(u"Sheet1", u"A4", E(ErrorCode::Div0))
        .Set(u"Sheet1", u"A6", T(u"10"))
        .Set(u"Sheet1", u"A7", N(2.5))
        .Set(u"Sheet1", u"A8", T(u""))
        .Set(u"Sheet1", u"A9", T(u"ABC"))
        .Set(u"Sheet1", u"B1", N(1))
        .Set(u"Sheet1", u"B2", N(2))
        .Set(u"Sheet1", u"B3", N(3))
        .Set(u"Sheet1", u"C5", N(7))
        .Set(u"Sheet1", u"D1", N(5))
        .Set(u"Sheet1", u"D2", N(10))
        .Set(u"Sheet1", u"D3", T(u"10"))
        .Set(u"Sheet1", u"D4", T(u"apple"))
        .Set(u"Sheet1", u"D5", T(u"Apricot"))
        .Set(u"Sheet1", u"D7", B(true))
        .Set(u"Sheet1", u"D8", T(u""))
        .Set(u"Sheet1", u"D9", E(ErrorCode::NA))
        .Set(u"My Sheet", u"A1", N(100))
        .Set(u"My Sheet", u"B2", T(u"x"))
        .Set(u"Long", u"A1", T(std::u16string(30000, u'a')));
    book.Name(u"Prices", u"Sheet1!$B$1:$B$3")
        .Name(u"Rate", u"=0.25")
        .Name(u"Local", u"=1")
        .Name(u"Local", u"'My Sheet'!$A$1", u"My Sheet")
        .Name(u"Loop", u"Loop+1")
        .Name(u"Broken", u"=1+")
        .Name(u"Deleted", u"Sheet1!#REF!");
  }

  Variant Eval(std::u16string_view formula) { return Evaluate(formula, book).value; }

  void Check(std::span<const Case> cases) {
    for (const Case& c : cases) {
      const EvaluationResult result = Evaluate(c.formula, book);
      EXPECT_EQ(result.error, std::nullopt) << Utf16ToUtf8(c.formula);
      EXPECT_EQ(Show(result.value), Show(c.want)) << Utf16ToUtf8(c.formula);
    }
  }

  MemoryWorkbook book;
};

TEST_F(Evaluation, ConditionalFormatFormulas) {
  const Case cases[] = {
      {u"AND(1<=$C$5, $C$5<=10)", B(true)},
      {u"OR(1>$C$5, $C$5>10)", B(false)},
      {u"$C$5=$A$1", B(false)},
      {u"=$B$2>0", B(true)},
      {u"ISBLANK($A$5)", B(true)},
      {u"ISBLANK($A$8)", B(false)},
      {u"LEFT($A$2,3)=\"abc\"", B(true)},
      {u"NOT(ISERROR(SEARCH(\"CD\",$A$2)))", B(true)},
      {u"NOT(ISERROR(SEARCH(\"x\",$A$2)))", B(false)},
      {u"COUNTIF($B$1:$B$3,$B$2)>1", B(false)},
      {u"=LEN(TRIM($A$9))>0", B(true)},
  };
  Check(cases);
}

TEST_F(Evaluation, ReferencesComeBackAsReferencesWithTheirValues) {
  EvaluationResult one = Evaluate(u"A1", book);
  EXPECT_EQ(one.reference, (std::vector<SheetArea>{{u"Sheet1", {1, 1, 1, 1}}}));
  EXPECT_EQ(Show(one.value), Show(N(5)));

  EvaluationResult empty = Evaluate(u"=$A$5", book);
  EXPECT_TRUE(empty.IsReference());
  EXPECT_TRUE(empty.value.IsEmpty());

  EvaluationResult column = Evaluate(u"$B$1:B3", book);
  EXPECT_EQ(column.reference, (std::vector<SheetArea>{{u"Sheet1", {1, 2, 3, 2}}}));
  EXPECT_EQ(column.rows, 3u);
  EXPECT_EQ(column.columns, 1u);
  EXPECT_EQ(Show(column.value), Show(List({N(1), N(2), N(3)})));

  EXPECT_EQ(Evaluate(u"'my sheet'!A1", book).reference,
            (std::vector<SheetArea>{{u"My Sheet", {1, 1, 1, 1}}}));
  EXPECT_EQ(Evaluate(u"Prices", book).reference,
            (std::vector<SheetArea>{{u"Sheet1", {1, 2, 3, 2}}}));
  EXPECT_EQ(Evaluate(u"(A1,B2:B3)", book).reference,
            (std::vector<SheetArea>{{u"Sheet1", {1, 1, 1, 1}}, {u"Sheet1", {2, 2, 3, 2}}}));
  EXPECT_EQ(Evaluate(u"A1:B2 B2:C3", book).reference,
            (std::vector<SheetArea>{{u"Sheet1", {2, 2, 2, 2}}}));
  EXPECT_EQ(Evaluate(u"IF(TRUE,B1:B2)", book).reference,
            (std::vector<SheetArea>{{u"Sheet1", {1, 2, 2, 2}}}));
  EXPECT_FALSE(Evaluate(u"A1+0", book).IsReference());
}

TEST_F(Evaluation, ReferencesNamesAndSheets) {
  const Case cases[] = {
      {u"'My Sheet'!A1+1", N(101)},
      {u"SUM(Prices)", N(6)},
      {u"rate*4", N(1)},
      {u"Local", N(1)},               // the workbook's name from Sheet1
      {u"'My Sheet'!Local", N(100)},  // the sheet's own name
      {u"Sheet1!Local", N(1)},        // no name on Sheet1: the workbook's
      {u"Unknown", E(ErrorCode::Name)},
      {u"Loop", E(ErrorCode::Name)},    // defined through itself
      {u"Broken", E(ErrorCode::Name)},  // no formula
      {u"Deleted", E(ErrorCode::Ref)},
      {u"NoSuchSheet!A1", E(ErrorCode::Ref)},
      {u"XFE1", E(ErrorCode::Ref)},
      {u"A1048577", E(ErrorCode::Ref)},
      {u"ISERROR(XFD1048577)", B(true)},
      {u"XFD1048576", Variant()},
      {u"A1 C3", E(ErrorCode::Null)},
      {u"B1:B2:B3", List({N(1), N(2), N(3)})},
      {u"Sheet1!B1:'My Sheet'!B2", E(ErrorCode::Value)},
      {u"COUNTA(A:A)", N(8)},
      {u"SUM(1:3)", N(26)},  // rows 1-3: A1 5, B1:B3 6, D1 5, D2 10 ("10" in D3 is text)
  };
  Check(cases);

  book.Current(u"My Sheet");
  EXPECT_EQ(Show(Eval(u"Local")), Show(N(100)));
  EXPECT_EQ(Show(Eval(u"B2&A1")), Show(T(u"x100")));
}

TEST_F(Evaluation, WholeColumnsCostWhatTheyHold) {
  book.cellsRead = 0;
  EXPECT_EQ(Show(Eval(u"SUM(B:B)")), Show(N(6)));
  EXPECT_EQ(Show(Eval(u"COUNTIF(D:D,\"<>\")")), Show(N(8)));
  EXPECT_EQ(Show(Eval(u"COUNTIF(D:D,\"\")")), Show(N(kMaxRows - 8 + 1)));
  EXPECT_EQ(Show(Eval(u"AND(B:B<>\"zzz\")")), Show(B(true)));  // an array of a whole column
  EXPECT_LT(book.cellsRead, 100);
}

TEST_F(Evaluation, OperatorsAndPrecedence) {
  const Case cases[] = {
      {u"1+2*3", N(7)},
      {u"(1+2)*3", N(9)},
      {u"-2^2", N(4)},  // negation binds tighter than ^
      {u"2^3^2", N(64)},
      {u"2^-1", N(0.5)},
      {u"50%", N(0.5)},
      {u"-50%*2", N(-1)},
      {u"200%%", N(0.02)},
      {u"10-2-3", N(5)},
      {u"8/2/2", N(2)},
      {u"1+2&3", T(u"33")},
      {u"1&2=12", B(false)},  // "12" is text
      {u"1&2=\"12\"", B(true)},
      {u"\"a\"&TRUE", T(u"aTRUE")},
      {u"1/3&\"\"", T(u"0.333333333333333")},
      {u"--\"5\"", N(5)},
      {u"+\"abc\"", T(u"abc")},
      {u"\"5\"+1", N(6)},
      {u"\" 5 \"*2", N(10)},
      {u"\"1,000\"+1", N(1001)},
      {u"\"50%\"*2", N(1)},
      {u"\"2024-01-15\"+1", N(45307)},
      {u"TRUE+TRUE", N(2)},
      {u"A5+1", N(1)},
      {u"A5&\"x\"", T(u"x")},
      {u".5+1E3", N(1000.5)},
      {u"1e-2", N(0.01)},
      {u"1E-400+1", N(1)},  // too small to hold: zero
      {u" = 1 + 1 ", N(2)},
      {u"1=1=TRUE", B(true)},
      {u"1+2*3^2-8/2/2&1=\"171\"", B(true)},  // every level at once, each run left to right
      {u"2*3+4*5=26<>FALSE", B(true)},
      {u"sUm(1,2)", N(3)},  // function names in any case
      {u"0.0000000000000000000000000000000000000000000000000000000000000000000001*1E70", N(1)},
      {u"IF(TRUE,)", N(0)},  // an argument left out is blank, a result of 0
      {u"_xlfn.SUM(1,2)", N(3)},
      {u"{1,2;3,4}", List({N(1), N(2), N(3), N(4)})},
      {u"{1,2,3}*2", List({N(2), N(4), N(6)})},
      {u"{1;2}+{10,20}", List({N(11), N(21), N(12), N(22)})},
      {u"{1,2,3}+{1,2}", List({N(2), N(4), E(ErrorCode::NA)})},
      {u"B1:B3>1", List({B(false), B(true), B(true)})},
      {u"-B1:B2", List({N(-1), N(-2)})},
      {u"{-1,\"a\",TRUE,#N/A}", List({N(-1), T(u"a"), B(true), E(ErrorCode::NA)})},
  };
  Check(cases);
  EXPECT_EQ(Evaluate(u"{1;2}+{10,20}", book).rows, 2u);
  EXPECT_EQ(Evaluate(u"{1;2}+{10,20}", book).columns, 2u);
}

TEST_F(Evaluation, ArithmeticErrors) {
  const Case cases[] = {
      {u"1/0", E(ErrorCode::Div0)},
      {u"1/A5", E(ErrorCode::Div0)},
      {u"0^0", E(ErrorCode::Num)},
      {u"0^-1", E(ErrorCode::Div0)},
      {u"(-8)^(1/3)", E(ErrorCode::Num)},
      {u"1E308*10", E(ErrorCode::Num)},
      {u"\"abc\"+1", E(ErrorCode::Value)},
      {u"\"\"+1", E(ErrorCode::Value)},
      {u"A4+1", E(ErrorCode::Div0)},
      {u"#N/A+#DIV/0!", E(ErrorCode::NA)},  // the left error wins
      {u"1+#div/0!", E(ErrorCode::Div0)},
      {u"#NULL!", E(ErrorCode::Null)},
      {u"#NAME?", E(ErrorCode::Name)},
      {u"#NUM!&\"x\"", E(ErrorCode::Num)},
      {u"#REF!=1", E(ErrorCode::Ref)},
      {u"#VALUE!<1", E(ErrorCode::Value)},
      {u"NOSUCHFUNCTION(1)", E(ErrorCode::Name)},
      {u"_xlfn.NOSUCH(1)", E(ErrorCode::Name)},
      {u"(A1,B1)+1", E(ErrorCode::Value)},
      {u"A:B+1", E(ErrorCode::Num)},  // two whole columns are more than an array may hold
  };
  Check(cases);
}

TEST_F(Evaluation, ComparisonRules) {
  const Case cases[] = {
      {u"\"abc\"=\"ABC\"", B(true)},
      {u"\"a\"<\"B\"", B(true)},
      {u"\"abc\"<\"abcd\"", B(true)},
      {u"\"\u00e9t\u00e9\"=\"\u00c9T\u00c9\"", B(true)},
      {u"1<\"0\"", B(true)},     // numbers before text
      {u"\"z\"<TRUE", B(true)},  // text before logicals
      {u"FALSE>99", B(true)},
      {u"A6=10", B(false)},    // text "10" is not the number
      {u"A5=0", B(true)},      // a blank is 0 next to a number
      {u"A5=\"\"", B(true)},   // "" next to text
      {u"A5=FALSE", B(true)},  // FALSE next to a logical
      {u"A5<1", B(true)},
      {u"A5=A8", B(true)},
      {u"A5=B4", B(true)},  // two blanks
      {u"0.1+0.2=0.3", B(true)},
      {u"A1>=5", B(true)},
      {u"A1<>5", B(false)},
      {u"#N/A=1", E(ErrorCode::NA)},
      {u"OR(A1={1,5,9})", B(true)},
  };
  Check(cases);
}

TEST_F(Evaluation, TextFunctions) {
  const Case cases[] = {
      {u"LEN(\"abc\")", N(3)},
      {u"LEN(12.5)", N(4)},
      {u"LEN(A5)", N(0)},
      {u"LEN(A3)", N(4)},
      {u"TRIM(\"  a   b  \")", T(u"a b")},
      {u"LEFT(\"abc\")", T(u"a")},
      {u"LEFT(\"abc\",5)", T(u"abc")},
      {u"LEFT(\"abc\",1.9)", T(u"a")},
      {u"LEFT(\"abc\",)", T(u"")},
      {u"LEFT(\"abc\",-1)", E(ErrorCode::Value)},
      {u"RIGHT(\"abc\",2)", T(u"bc")},
      {u"RIGHT(12345,2)", T(u"45")},
      {u"MID(\"abcdef\",2,3)", T(u"bcd")},
      {u"MID(\"abc\",5,1)", T(u"")},
      {u"MID(\"abc\",0,1)", E(ErrorCode::Value)},
      {u"SEARCH(\"C\",\"abcabc\")", N(3)},
      {u"SEARCH(\"c\",\"abcabc\",4)", N(6)},
      {u"SEARCH(\"b?d\",\"abcd\")", N(2)},
      {u"SEARCH(\"a*d\",\"xxabcd\")", N(3)},
      {u"SEARCH(\"~*\",\"a*b\")", N(2)},
      {u"SEARCH(\"z\",\"abc\")", E(ErrorCode::Value)},
      {u"SEARCH(\"\",\"abc\")", N(1)},
      {u"SEARCH(\"a\",\"abc\",0)", E(ErrorCode::Value)},
      {u"SEARCH(\"a\",\"abc\",5)", E(ErrorCode::Value)},
      {u"FIND(\"C\",\"abc\")", E(ErrorCode::Value)},
      {u"FIND(\"c\",\"abcabc\",4)", N(6)},
      {u"FIND(\"?\",\"a?\")", N(2)},
      {u"UPPER(\"ab\u00e9\u03b1\")", T(u"AB\u00c9\u0391")},
      {u"LOWER(\"\u00c0B\u0416\")", T(u"\u00e0b\u0436")},
      {u"EXACT(\"a\",\"A\")", B(false)},
      {u"EXACT(1,\"1\")", B(true)},
      {u"CONCATENATE(\"a\",1,TRUE)", T(u"a1TRUE")},
      {u"VALUE(\"1e3\")", N(1000)},
      {u"VALUE(TRUE)", E(ErrorCode::Value)},
      {u"LEN(B1:B3&\"xy\")", List({N(3), N(3), N(3)})},
      {u"ISBLANK(A4:A5)", List({B(false), B(true)})},
      {u"ISNUMBER(A6)", B(false)},
      {u"ISTEXT(A6)", B(true)},
      {u"ISERROR(A4)", B(true)},
      {u"ISNA(A4)", B(false)},
      {u"IFERROR(A4,\"none\")", T(u"none")},
  };
  Check(cases);
}

TEST_F(Evaluation, AggregatesSkipTextAndLogicalsInAreasButNotInArguments) {
  const Case cases[] = {
      {u"SUM(B1:B3)", N(6)},
      {u"SUM(1,\"2\",TRUE)", N(4)},
      {u"SUM(A1,A3,A6)", N(5)},  // TRUE and "10" in cells are skipped
      {u"SUM({1,\"2\",TRUE})", N(1)},
      {u"SUM(\"abc\")", E(ErrorCode::Value)},
      {u"SUM(A1:A9)", E(ErrorCode::Div0)},
      {u"SUM(1,,2)", N(3)},
      {u"AVERAGE(B1:B3)", N(2)},
      {u"AVERAGE(A5)", E(ErrorCode::Div0)},
      {u"MIN(B1:B3,0.5)", N(0.5)},
      {u"MAX(B1:B3)", N(3)},
      {u"MAX(A5:A5)", N(0)},
      {u"COUNT(A1:A9)", N(2)},
      {u"COUNT(1,\"2\",\"x\",TRUE,#N/A)", N(3)},
      {u"COUNTA(A1:A9)", N(8)},
      {u"AND(B1:B3)", B(true)},
      {u"AND(A2,A9)", E(ErrorCode::Value)},  // nothing to count
      {u"OR(A5,FALSE)", B(false)},
      {u"AND(\"x\")", E(ErrorCode::Value)},
      {u"AND(\"true\",1)", B(true)},
      {u"ABS(-2)", N(2)},
      {u"ROUND(2.675,2)", N(2.68)},
      {u"ROUND(-2.5,0)", N(-3)},
      {u"ROUND(1234.5,-2)", N(1200)},
      {u"ROUND(0.04,0)", N(0)},
      {u"ROUND(1E300,2)", N(1e300)},
      {u"INT(-1.5)", N(-2)},
      {u"MOD(-3,2)", N(1)},
      {u"MOD(3,-2)", N(-1)},
      {u"MOD(1,0)", E(ErrorCode::Div0)},
  };
  Check(cases);
}

// D1:D10 holds 5, 10, "10", "apple", "Apricot", (blank), TRUE, "", #N/A, (blank).
TEST_F(Evaluation, CountIfCriteria) {
  const Case cases[] = {
      {u"COUNTIF(D1:D10,10)", N(2)},  // the number and the text that reads as it
      {u"COUNTIF(D1:D10,\"10\")", N(2)},
      {u"COUNTIF(D1:D10,\">5\")", N(1)},
      {u"COUNTIF(D1:D10,\">=5\")", N(2)},
      {u"COUNTIF(D1:D10,\"<>10\")", N(8)},
      {u"COUNTIF(D1:D10,\"ap*\")", N(2)},
      {u"COUNTIF(D1:D10,\"A?PLE\")", N(1)},
      {u"COUNTIF(D1:D10,\"<>apple\")", N(9)},
      {u"COUNTIF(D1:D10,\"\")", N(3)},   // two blanks and the empty text
      {u"COUNTIF(D1:D10,\"=\")", N(2)},  // blanks only
      {u"COUNTIF(D1:D10,\"<>\")", N(8)},
      {u"COUNTIF(D1:D10,TRUE)", N(1)},
      {u"COUNTIF(D1:D10,\"#N/A\")", N(1)},
      {u"COUNTIF(D1:D10,A5)", N(0)},  // a blank criterion is 0
      {u"COUNTIF(D1:D10,\"<1/1/2000\")", N(2)},
      {u"COUNTIF(D1:D10,{5,10})", List({N(1), N(2)})},
      {u"COUNTIF({1,2},1)", E(ErrorCode::Value)},
      {u"COUNTIF((D1,D2),1)", E(ErrorCode::Value)},
  };
  Check(cases);
}

TEST_F(Evaluation, DatesIn1900And1904Systems) {
  const Case cases[] = {
      {u"DATE(2024,1,15)", N(45306)},
      {u"DATE(1900,2,29)", N(60)},
      {u"DATE(1900,3,1)", N(61)},
      {u"DATE(99,1,1)", N(36161)},
      {u"DATE(2024,14,1)", N(45689)},
      {u"DATE(2024,3,0)", N(45351)},
      {u"DATE(2024.9,1,1)", N(45292)},
      {u"DATE(-1,1,1)", E(ErrorCode::Num)},
      {u"DATE(10000,1,1)", E(ErrorCode::Num)},
      {u"DATE(1900,1,-1)", E(ErrorCode::Num)},
      {u"YEAR(45306)", N(2024)},
      {u"MONTH(60)", N(2)},
      {u"DAY(60)", N(29)},
      {u"DAY(0)", N(0)},
      {u"YEAR(-1)", E(ErrorCode::Num)},
      {u"YEAR(\"2024-01-15\")", N(2024)},
      {u"MONTH(\"1/15/2024\")", N(1)},
      {u"YEAR(\"soon\")", E(ErrorCode::Value)},
      {u"WEEKDAY(45306)", N(2)},
      {u"WEEKDAY(45306,2)", N(1)},
      {u"WEEKDAY(45306,3)", N(0)},
      {u"WEEKDAY(45306,16)", N(3)},
      {u"WEEKDAY(1)", N(1)},
      {u"WEEKDAY(45306,5)", E(ErrorCode::Num)},
      {u"TODAY()", N(45366)},
      {u"NOW()", N(45366.5625)},
      {u"TODAY()-DATE(2024,1,1)", N(74)},
  };
  Check(cases);

  book.dates = DateSystem::Excel1904;
  const Case cases1904[] = {
      {u"DATE(1904,1,1)", N(0)},     {u"DATE(2024,1,15)", N(45306 - 1462)},
      {u"YEAR(0)", N(1904)},         {u"WEEKDAY(0)", N(6)},  // a Friday
      {u"TODAY()", N(45366 - 1462)}, {u"DATE(1903,12,31)", E(ErrorCode::Num)},
  };
  Check(cases1904);
}

TEST_F(Evaluation, TextThatIsNoFormulaIsValueErrorWithWhereItStopped) {
  const struct {
    std::u16string_view formula;
    std::size_t position;
  } cases[] = {
      {u"", 0},
      {u"=", 1},
      {u"  ", 2},
      {u"1+", 2},
      {u"(1", 2},
      {u"1)", 1},
      {u"\"abc", 0},
      {u"=#FOO!", 1},
      {u"SUM(1", 5},
      {u"1 2", 2},
      {u"{1,2;3}", 6},
      {u"{A1}", 1},
      {u"{1+1}", 2},
      {u"IF(1)", 0},
      {u"NOT()", 0},
      {u"'abc", 0},
      {u"A1:", 3},
      {u"Sheet1!", 7},
      {u"Sheet1!SUM(1)", 7},
      {u"1E", 0},
      {u"1A", 0},
      {u"$A", 0},
      {u"@A1", 0},
      {u"1;2", 1},
      {u"==1", 1},
      {u"1E999", 0},
      {u"1)+\"abc", 3},  // text that cannot be read wins over an earlier mistake
  };
  for (const auto& c : cases) {
    const EvaluationResult result = Evaluate(c.formula, book);
    ASSERT_TRUE(result.error) << Utf16ToUtf8(c.formula);
    EXPECT_EQ(result.error->position, c.position) << Utf16ToUtf8(c.formula);
    EXPECT_FALSE(result.error->message.empty());
    EXPECT_EQ(Show(result.value), Show(E(ErrorCode::Value))) << Utf16ToUtf8(c.formula);
    EXPECT_EQ(CheckFormula(c.formula), result.error);
  }
  EXPECT_EQ(CheckFormula(u"=SUM(A1:B2)"), std::nullopt);
}

std::u16string Repeat(std::u16string_view piece, std::size_t times) {
  std::u16string out;
  for (std::size_t i = 0; i < times; ++i)
    out += piece;
  return out;
}

TEST_F(Evaluation, LimitsOnLengthNestingAndWork) {
  const std::u16string longest = u"1" + Repeat(u"+1", 4095);  // 8191 characters
  EXPECT_EQ(Show(Eval(longest)), Show(N(4096)));
  EXPECT_TRUE(Evaluate(std::u16string(8193, u'1'), book).error);

  const auto nested = [](std::size_t levels) {
    return Repeat(u"(", levels) + u"1" + Repeat(u")", levels);
  };
  EXPECT_EQ(Show(Eval(nested(64))), Show(N(1)));
  EXPECT_TRUE(Evaluate(nested(65), book).error);
  const auto calls = [](std::size_t levels) {
    return Repeat(u"ABS(", levels) + u"-1" + Repeat(u")", levels);
  };
  EXPECT_EQ(Show(Eval(calls(64))), Show(N(1)));
  EXPECT_TRUE(Evaluate(calls(65), book).error);
  EXPECT_EQ(Show(Eval(Repeat(u"-", 4000) + u"1")), Show(N(1)));

  // Each search of a 255-character target through 30,000 characters counts its full cost;
  // a dozen of them go past what one evaluation may spend.
  const std::u16string target = u"\"" + std::u16string(255, u'b') + u"\"";
  const std::u16string searches = u"SEARCH({" + target + Repeat(u"," + target, 15) + u"},Long!A1)";
  const EvaluationResult tooMuch = Evaluate(searches, book);
  ASSERT_TRUE(tooMuch.error);
  EXPECT_EQ(Show(tooMuch.value), Show(E(ErrorCode::Value)));
}

}  // namespace
}  // namespace vx::spreadsheet::formula
