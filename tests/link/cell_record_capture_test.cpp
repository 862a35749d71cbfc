// The receiver's capture of cell records: every field under its record name, decoded from
// the bytes as they arrive, and one record through a real vornetrix-receiver process.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "link/cell_record.h"
#include "link/link_messages.h"
#include "platform/window/window.h"
#include "receiver/capture_writer.h"
#include "receiver/cell_record_json.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace vx {
namespace {

using Json = nlohmann::ordered_json;

CellRecord SampleRecord() {
  CellRecord record;
  ClearCellRecord(record);
  record.left = 48.0;
  record.top = 15.75;
  record.width = 48.0;
  record.height = 15.75;
  record.mergeWidth = 96.0;
  record.mergeHeight = 31.5;
  record.fontSize = 11.0;
  record.orientation = -4171;
  record.indentLevel = 2;
  record.horizontalAlignment = -4152;
  record.verticalAlignment = -4107;
  record.fillColor = 0x00FFFF;
  record.fillColorIndex = 6;
  record.fillPattern = 1;
  record.patternColor = 0x123456;
  record.underline = kUnderlineNone;
  record.fontColor = 255;
  record.wrapText = 1;
  record.bold = 1;
  record.strikethrough = 1;
  record.superscript = 1;
  record.topBorder = {1, 2, 0x0000FF, 1, {}};
  record.leftBorder = {-4142, 0, 0, 0, {}};
  record.diagonalUp = {-4118, 4, 0xFF0000};
  CopyToBuffer(record.address, u"$B$2");
  CopyToBuffer(record.mergeAddress, u"$B$2:$C$3");
  SetCellText(record, u"a{b} \u65E5\U0001F600");
  CopyToBuffer(record.formula, u"=A1&\"x\"");
  CopyToBuffer(record.richTextRuns, u"Arial|10|b1|i0|u0|s0|3:Arial|10|b0|i0|u0|s0|9");
  CopyToBuffer(record.fontName, u"Arial");
  CopyToBuffer(record.rangeAddress, u"$B$2:$D$9");
  CopyToBuffer(record.sheetName, u"Sheet \"1\"");
  CopyToBuffer(record.numberFormat, u"0.00");
  return record;
}

std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items())
    keys.push_back(item.key());
  return keys;
}

TEST(CellRecordCapture, EveryFieldUnderItsRecordName) {
  const CellRecord record = SampleRecord();
  // The payload as it may arrive: at an odd address.
  std::vector<std::uint8_t> storage(sizeof record + 1);
  std::memcpy(storage.data() + 1, &record, sizeof record);
  const std::span<const std::uint8_t> payload(storage.data() + 1, sizeof record);
  ASSERT_TRUE(receiver::IsCellRecord(payload));
  const Json cell = Json::parse(receiver::CellRecordJson(payload));

  EXPECT_EQ(Keys(cell), (std::vector<std::string>{"msg",
                                                  "recordSize",
                                                  "left",
                                                  "top",
                                                  "width",
                                                  "height",
                                                  "mergeWidth",
                                                  "mergeHeight",
                                                  "fontSize",
                                                  "orientation",
                                                  "indentLevel",
                                                  "horizontalAlignment",
                                                  "verticalAlignment",
                                                  "fillColor",
                                                  "fillColorIndex",
                                                  "fillPattern",
                                                  "patternColor",
                                                  "underline",
                                                  "fontColor",
                                                  "wrapText",
                                                  "bold",
                                                  "italic",
                                                  "strikethrough",
                                                  "superscript",
                                                  "subscript",
                                                  "leftBorder",
                                                  "topBorder",
                                                  "rightBorder",
                                                  "bottomBorder",
                                                  "diagonalDown",
                                                  "diagonalUp",
                                                  "address",
                                                  "mergeAddress",
                                                  "text",
                                                  "formula",
                                                  "richTextRuns",
                                                  "fontName",
                                                  "rangeAddress",
                                                  "sheetName",
                                                  "numberFormat"}));
  EXPECT_EQ(cell["msg"], "cell");
  EXPECT_EQ(cell["recordSize"], 13320);
  EXPECT_EQ(cell["left"], 48.0);
  EXPECT_TRUE(cell["left"].is_number_float());
  EXPECT_EQ(cell["top"], 15.75);
  EXPECT_EQ(cell["mergeHeight"], 31.5);
  EXPECT_EQ(cell["orientation"], -4171);
  EXPECT_EQ(cell["horizontalAlignment"], -4152);
  EXPECT_EQ(cell["patternColor"], 0x123456);
  EXPECT_EQ(cell["underline"], -4142);
  EXPECT_EQ(cell["bold"], 1);
  EXPECT_EQ(cell["italic"], 0);
  EXPECT_EQ(cell["superscript"], 1);
  EXPECT_EQ(cell["topBorder"].dump(),
            R"({"lineStyle":1,"weight":2,"color":255,"fromCondition":1})");
  EXPECT_EQ(cell["leftBorder"]["lineStyle"], -4142);
  EXPECT_EQ(cell["diagonalUp"].dump(), R"({"lineStyle":-4118,"weight":4,"color":16711680})");
  EXPECT_EQ(cell["address"], "$B$2");
  EXPECT_EQ(cell["mergeAddress"], "$B$2:$C$3");
  EXPECT_EQ(cell["text"], "a\\{b\\} \u65E5\U0001F600");
  EXPECT_EQ(cell["formula"], "=A1&\"x\"");
  EXPECT_EQ(cell["richTextRuns"], "Arial|10|b1|i0|u0|s0|3:Arial|10|b0|i0|u0|s0|9");
  EXPECT_EQ(cell["sheetName"], "Sheet \"1\"");
  EXPECT_EQ(cell["numberFormat"], "0.00");
}

TEST(CellRecordCapture, ForeignBytesStillGiveValidJson) {
  CellRecord record = SampleRecord();
  std::fill(std::begin(record.fontName), std::end(record.fontName), u'F');  // no terminator
  record.sheetName[0] = 0xD800;                                             // lone surrogate
  record.sheetName[1] = 0;
  CopyToBuffer(record.formula, u"=\"a\"\n\t\\\x01\x1F\x7F");
  record.left = std::numeric_limits<double>::quiet_NaN();
  record.top = -std::numeric_limits<double>::infinity();
  record.width = 1e300;
  record.height = 0.1;
  const auto cell = Json::parse(receiver::CellRecordJson(RecordBytes(record)));
  EXPECT_EQ(cell["fontName"], std::string(256, 'F'));
  EXPECT_EQ(cell["sheetName"], "\uFFFD");
  EXPECT_EQ(cell["formula"], "=\"a\"\n\t\\\x01\x1F\x7F");
  EXPECT_TRUE(cell["left"].is_null());
  EXPECT_TRUE(cell["top"].is_null());
  EXPECT_EQ(cell["width"], 1e300);
  EXPECT_EQ(cell["height"], 0.1);
}

TEST(CellRecordCapture, RealsAreWrittenInTheirShortestForm) {
  CellRecord record = SampleRecord();
  record.left = 48;
  record.top = -0.0;
  record.width = 99999;
  record.height = 100000;  // shorter with an exponent
  record.mergeWidth = 12.75;
  record.mergeHeight = -0.25;
  record.fontSize = 8.43;
  const std::string line = receiver::CellRecordJson(RecordBytes(record));
  for (const char* member :
       {"\"left\":48.0,", "\"top\":-0.0,", "\"width\":99999.0,", "\"height\":1e+05,",
        "\"mergeWidth\":12.75,", "\"mergeHeight\":-0.25,", "\"fontSize\":8.43,"}) {
    EXPECT_NE(line.find(member), std::string::npos) << member << " in " << line;
  }
}

TEST(CellRecordCapture, ACopyIntoAUsedBufferReadsAsTheRecord) {
  CellRecord longer = SampleRecord();
  std::fill(std::begin(longer.text), std::end(longer.text) - 1, u'x');
  std::fill(std::begin(longer.numberFormat), std::end(longer.numberFormat), u'y');
  CellRecord shorter = SampleRecord();
  CopyToBuffer(shorter.text, u"ab");
  std::fill(std::begin(shorter.fontName), std::end(shorter.fontName), u'F');  // no terminator
  shorter.numberFormat[0] = 0;
  shorter.bold = 0;
  std::vector<std::uint8_t> buffer;
  receiver::CopyCellRecordForJson(RecordBytes(longer), buffer);
  EXPECT_EQ(receiver::CellRecordJson(buffer), receiver::CellRecordJson(RecordBytes(longer)));
  receiver::CopyCellRecordForJson(RecordBytes(shorter), buffer);
  EXPECT_EQ(receiver::CellRecordJson(buffer), receiver::CellRecordJson(RecordBytes(shorter)));
}

TEST(CellRecordCapture, OnlyFullSizedRecordsThatSaySoAreCells) {
  testing::TempDir dir;
  const auto path = dir.File("capture.jsonl");
  CellRecord record = SampleRecord();
  std::vector<std::uint8_t> bytes(RecordBytes(record).begin(), RecordBytes(record).end());
  {
    receiver::CaptureWriter capture(path);
    capture.CopyData(bytes);
    bytes[0] = 0;  // the right size, but no cell record
    capture.CopyData(bytes);
    bytes.push_back(0);
    std::memcpy(bytes.data(), &record.recordSize, 4);  // says 13320, is one byte longer
    capture.CopyData(bytes);
  }
  std::ifstream in(path);
  std::vector<Json> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(Json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["msg"], "cell");
  EXPECT_EQ(lines[1].dump(), R"({"msg":"copydata","size":13320})");
  EXPECT_EQ(lines[2].dump(), R"({"msg":"copydata","size":13321})");
}

TEST(CellRecordCapture, AStatusReturnsOnceEverythingBeforeItIsInTheFile) {
  // Records are written on the writer's own thread; more of them than it queues at once,
  // then a status, and the file is read while the writer still lives.
  testing::TempDir dir;
  const auto path = dir.File("capture.jsonl");
  receiver::CaptureWriter capture(path);
  CellRecord record = SampleRecord();
  constexpr int kRecords = 1000;
  capture.TableSize(kRecords, 1);
  for (int i = 0; i < kRecords; ++i) {
    record.left = i;
    capture.CopyData(RecordBytes(record));
  }
  capture.Status(1);
  std::ifstream in(path);
  std::vector<Json> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(Json::parse(line));
  ASSERT_EQ(lines.size(), kRecords + 2u);
  EXPECT_EQ(lines.front()["msg"], "tablesize");
  for (int i = 0; i < kRecords; ++i)
    ASSERT_EQ(lines[i + 1]["left"], static_cast<double>(i)) << i;
  EXPECT_EQ(lines.back().dump(), R"({"msg":"status","code":1})");
}

TEST(CellRecordCapture, ARecordSentToTheReceiverProgramIsCapturedWhole) {
  testing::TempRegistry registry;
  testing::TempDir dir;
  const auto path = dir.File("capture.jsonl");
  testing::ChildProcess receiver(testing::BuiltProgram("vornetrix-receiver"), {"--capture", path},
                                 {"VORNETRIX_REGISTRY=" + registry.storePath()});
  win::HWND window = nullptr;
  ASSERT_TRUE(testing::WaitUntil([&] {
    window = win::FindWindowW({}, link::kReceiverWindowTitle);
    return window != nullptr;
  })) << receiver.Stderr();

  const CellRecord record = SampleRecord();
  win::COPYDATASTRUCT data;
  data.cbData = sizeof record;
  data.lpData = &record;
  win::SendMessageW(window, win::WM_COPYDATA, 0, reinterpret_cast<win::LPARAM>(&data));
  EXPECT_EQ(win::GetLastError(), 0u);
  receiver.Signal(SIGTERM);
  ASSERT_EQ(receiver.Wait(), 0) << receiver.Stderr();

  std::ifstream in(path);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, receiver::CellRecordJson(RecordBytes(record)));
  EXPECT_FALSE(std::getline(in, line));
}

}  // namespace
}  // namespace vx
