// The cell record: its bytes on the wire, the text written into its fixed buffers (escaping,
// cutting), the hidden-cell record and the run list that never overflows.
#include "link/cell_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

namespace vx {
namespace {

template <typename T>
T ReadAt(const CellRecord& record, std::size_t offset) {
  T value;
  std::memcpy(&value, RecordBytes(record).data() + offset, sizeof value);
  return value;
}

TEST(CellRecord, FieldsLandAtTheirWireOffsets) {
  CellRecord record;
  std::memset(&record, 0xAB, sizeof record);
  ClearCellRecord(record);
  const auto bytes = RecordBytes(record);
  ASSERT_EQ(bytes.size(), 13320u);
  EXPECT_EQ(bytes[0], 0x08);  // 13320 = 0x3408, little-endian
  EXPECT_EQ(bytes[1], 0x34);
  for (std::size_t i = 4; i < bytes.size(); ++i)
    ASSERT_EQ(bytes[i], 0) << "byte " << i;

  record.left = 1.5;
  record.fontSize = 11.0;
  record.underline = kUnderlineNone;
  record.subscript = 1;
  record.topBorder.fromCondition = 1;
  record.diagonalUp.color = 0x00FF00;
  CopyToBuffer(record.text, u"a");
  CopyToBuffer(record.richTextRuns, u"r");
  CopyToBuffer(record.numberFormat, u"0%");
  EXPECT_EQ(ReadAt<double>(record, 8), 1.5);
  EXPECT_EQ(ReadAt<double>(record, 56), 11.0);
  EXPECT_EQ(ReadAt<std::int32_t>(record, 96), -4142);
  EXPECT_EQ(ReadAt<std::uint8_t>(record, 109), 1);
  EXPECT_EQ(ReadAt<std::uint8_t>(record, 128 + 12), 1);
  EXPECT_EQ(ReadAt<std::int32_t>(record, 188 + 8), 0x00FF00);
  EXPECT_EQ(ReadAt<char16_t>(record, 392), u'a');
  EXPECT_EQ(ReadAt<char16_t>(record, 10120), u'r');
  EXPECT_EQ(ReadAt<char16_t>(record, 13064 + 2), u'%');
  EXPECT_EQ(ReadAt<char16_t>(record, 13318), 0);  // the last unit is always a terminator
}

TEST(CellRecord, CopyingIntoABufferCutsOnWholeCharactersAndClearsTheRest) {
  const std::u16string pair = u"\U0001F600";  // two UTF-16 units
  struct Case {
    std::u16string text;
    std::u16string stored;
    bool whole;
  } cases[] = {
      {u"ABCDEFG", u"ABCDEFG", true},                    // exactly 7 units before the terminator
      {u"ABCDEFGH", u"ABCDEFG", false},                  // overlong: cut, terminator kept
      {u"ABCDEF" + pair, u"ABCDEF", false},              // the pair would straddle the cut
      {u"ABCDE" + pair + u"Z", u"ABCDE" + pair, false},  // the pair fits whole
      {u"", u"", true},
  };
  for (const auto& c : cases) {
    char16_t buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), u'#');  // what an earlier value left
    EXPECT_EQ(CopyToBuffer(buffer, c.text), c.whole);
    EXPECT_EQ(BufferText(buffer), c.stored);
    for (std::size_t i = c.stored.size(); i < 8; ++i)
      EXPECT_EQ(buffer[i], 0) << "unit " << i;
  }
}

TEST(CellRecord, TextIsEscapedAndCutWithoutSplittingAPair) {
  const std::u16string pair = u"\U00020000";
  struct Case {
    const char* what;
    std::u16string displayed;
    std::u16string expected;
    bool whole;
  } cases[] = {
      {"braces and backslash", u"a{b}\\", u"a\\{b\\}\\\\", true},
      {"longest plain text", std::u16string(4095, u'x'), std::u16string(4095, u'x'), true},
      {"4096 characters are not sent", std::u16string(4096, u'x'), u"", false},
      {"escape that ends exactly at the limit", std::u16string(4093, u'x') + u"}",
       std::u16string(4093, u'x') + u"\\}", true},
      {"escape pair at the cut", std::u16string(4094, u'x') + u"{", std::u16string(4094, u'x'),
       false},
      {"surrogate pair at the cut", u"{" + std::u16string(4092, u'x') + pair,
       u"\\{" + std::u16string(4092, u'x'), false},
      {"all backslashes", std::u16string(3000, u'\\'), std::u16string(4094, u'\\'), false},
  };
  for (const auto& c : cases) {
    CellRecord record;
    ClearCellRecord(record);
    CopyToBuffer(record.text, std::u16string(4095, u'#'));
    EXPECT_EQ(SetCellText(record, c.displayed), c.whole) << c.what;
    EXPECT_EQ(BufferText(record.text), c.expected) << c.what;
    const auto rest = std::span(record.text).subspan(BufferText(record.text).size());
    EXPECT_TRUE(std::ranges::all_of(rest, [](char16_t unit) { return unit == 0; })) << c.what;
  }
  EXPECT_EQ(EscapeCellText(u"a{b}"), u"a\\{b\\}");  // six characters
}

TEST(CellRecord, CheckBoxGlyphsReplaceTheText) {
  CellRecord record;
  ClearCellRecord(record);
  SetCellText(record, u"TRUE");
  SetCheckBoxGlyph(record, true);
  EXPECT_EQ(BufferText(record.text), u"\u00FE");
  SetCheckBoxGlyph(record, false);
  EXPECT_EQ(BufferText(record.text), u"o");
  EXPECT_EQ(record.text[2], 0);
}

TEST(CellRecord, HiddenCellRecordHoldsOnlyItsFewFields) {
  CellRecord hidden;
  std::memset(&hidden, 0x5A, sizeof hidden);  // whatever the previous cell left
  MakeHiddenCellRecord(hidden, 0.0, 15.0, u"$A$1:$C$9", u"Sheet1");

  CellRecord expected;
  std::memset(&expected, 0, sizeof expected);
  expected.recordSize = 13320;
  expected.height = 15.0;
  expected.underline = -4142;
  std::u16string_view range = u"$A$1:$C$9", sheet = u"Sheet1";
  std::ranges::copy(range, expected.rangeAddress);
  std::ranges::copy(sheet, expected.sheetName);
  EXPECT_EQ(std::memcmp(&hidden, &expected, sizeof hidden), 0);
  EXPECT_EQ(BufferText(hidden.address), u"");
  EXPECT_TRUE(IsHiddenExtent(hidden.width, hidden.height));
  EXPECT_TRUE(IsHiddenExtent(20.0, 0.0000009));
  EXPECT_FALSE(IsHiddenExtent(0.000001, 0.000001));
}

TEST(CellRecord, RunListTakesOnlyWholeRunsAndStopsAtTheFirstThatDoesNotFit) {
  CellRecord record;
  ClearCellRecord(record);
  RichTextRunWriter runs(record);
  EXPECT_TRUE(runs.Append(u"Arial|10|b1|i0|u0|s0|3"));
  EXPECT_TRUE(runs.Append(u"Arial|10|b0|i0|u0|s0|9"));
  EXPECT_EQ(BufferText(record.richTextRuns), u"Arial|10|b1|i0|u0|s0|3:Arial|10|b0|i0|u0|s0|9");

  // 45 units are used; a run that fills the list to exactly 1023 goes in with its separator.
  const std::u16string filler(1023 - 45 - 1, u'f');
  EXPECT_TRUE(runs.Append(filler));
  EXPECT_EQ(BufferText(record.richTextRuns).size(), 1023u);
  EXPECT_FALSE(runs.Append(u"x"));
  EXPECT_TRUE(runs.closed());

  ClearCellRecord(record);
  RichTextRunWriter longRuns(record);
  const std::u16string run(400, u'r');
  EXPECT_TRUE(longRuns.Append(run));
  EXPECT_TRUE(longRuns.Append(run));
  EXPECT_FALSE(longRuns.Append(run));         // 1203 units: dropped whole
  EXPECT_FALSE(longRuns.Append(u"Arial|1"));  // would fit, but the list is closed
  EXPECT_EQ(BufferText(record.richTextRuns), run + u":" + run);
  EXPECT_EQ(record.richTextRuns[801], 0);
}

}  // namespace
}  // namespace vx
