// The receiver's capture of object records: every field under its record name, and the
// size field telling object records from cell records and other payloads.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "link/cell_record.h"
#include "link/object_record.h"
#include "receiver/capture_writer.h"
#include "receiver/object_record_json.h"
#include "tests/support/temp_dir.h"

namespace vx {
namespace {

using Json = nlohmann::ordered_json;

ObjectRecord SampleRecord() {
  ObjectRecord record;
  ClearObjectRecord(record);
  record.left = -12.5;
  record.top = 30;
  record.width = 144;
  record.height = 72;
  record.rotation = -45;
  record.fontSize = 11;
  record.lineWeight = 0.75;
  record.fillTransparency = 0.5;
  record.adjustment1 = 0.16667;
  record.lineVisible = -1;
  record.lineColor = 0x0000FF;
  record.beginArrowStyle = 1;
  record.endArrowStyle = 2;
  record.fillColor = 0xFF0000;
  record.shapeType = 1;
  record.autoShapeType = 5;
  record.valueOrOrientation = 1;
  record.textHAlign = -4131;
  record.textVAlign = -4160;
  record.fontUnderline = -4142;
  record.fontBold = 1;
  CopyToBuffer(record.picturePath, u"/home/u/Pictures/Book_Sheet1_pic2.png");
  CopyToBuffer(record.fontName, u"Calibri");
  CopyToBuffer(record.text, u"\u0002{\\fCalibri|b1|i0|c1|p0;Total}");
  return record;
}

TEST(ObjectRecordCapture, EveryFieldUnderItsRecordNameInRecordOrder) {
  const ObjectRecord record = SampleRecord();
  ASSERT_TRUE(receiver::IsObjectRecord(RecordBytes(record)));
  std::string line;
  receiver::AppendObjectRecordJson(line, RecordBytes(record));
  const Json object = Json::parse(line);

  std::vector<std::string> keys;
  for (const auto& item : object.items())
    keys.push_back(item.key());
  const std::vector<std::string> expected{"msg",
                                          "size",
                                          "left",
                                          "top",
                                          "width",
                                          "height",
                                          "rotation",
                                          "fontSize",
                                          "lineWeight",
                                          "lineTransparency",
                                          "fillTransparency",
                                          "adjustment1",
                                          "adjustment2",
                                          "lineVisible",
                                          "lineColor",
                                          "lineDashStyle",
                                          "beginArrowStyle",
                                          "beginArrowLength",
                                          "beginArrowWidth",
                                          "endArrowStyle",
                                          "endArrowLength",
                                          "endArrowWidth",
                                          "fillColor",
                                          "fillVisible",
                                          "verticalFlip",
                                          "horizontalFlip",
                                          "shapeType",
                                          "autoShapeType",
                                          "controlKind",
                                          "valueOrOrientation",
                                          "controlMax",
                                          "controlMin",
                                          "textHAlign",
                                          "textVAlign",
                                          "fontUnderline",
                                          "fontColor",
                                          "isConnector",
                                          "connectorType",
                                          "fontBold",
                                          "fontItalic",
                                          "picturePath",
                                          "fontName",
                                          "text"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(object["msg"], "object");
  EXPECT_EQ(object["size"], 5072);
  EXPECT_EQ(object["left"], -12.5);
  EXPECT_EQ(object["rotation"], -45.0);
  EXPECT_EQ(object["adjustment1"], 0.16667);
  EXPECT_EQ(object["lineVisible"], -1);
  EXPECT_EQ(object["autoShapeType"], 5);
  EXPECT_EQ(object["fontBold"], 1);
  EXPECT_EQ(object["picturePath"], "/home/u/Pictures/Book_Sheet1_pic2.png");
  EXPECT_EQ(object["text"], "\u0002{\\fCalibri|b1|i0|c1|p0;Total}");
  EXPECT_NE(line.find(R"("text":"\u0002{)"), std::string::npos) << line;
}

TEST(ObjectRecordCapture, TheSizeFieldTellsTheKindsApart) {
  testing::TempDir dir;
  const auto path = dir.File("capture.jsonl");
  const ObjectRecord object = SampleRecord();
  CellRecord cell;
  ClearCellRecord(cell);
  std::vector<std::uint8_t> wrongSize(RecordBytes(object).begin(), RecordBytes(object).end());
  wrongSize[0] = 0;  // 5,072 bytes that do not say so
  {
    receiver::CaptureWriter capture(path);
    capture.CopyData(RecordBytes(cell));
    capture.CopyData(RecordBytes(object));
    capture.CopyData(wrongSize);
    capture.Status(1);
  }
  std::ifstream in(path);
  std::vector<std::string> kinds;
  for (std::string line; std::getline(in, line);)
    kinds.push_back(Json::parse(line)["msg"]);
  EXPECT_EQ(kinds, (std::vector<std::string>{"cell", "object", "copydata", "status"}));
}

}  // namespace
}  // namespace vx
