// `vornetrix import --capture` on a workbook written by python3-xlsxwriter with a text box,
// three pictures, two charts and a button: object records follow the cell records with
// the fields of each kind, and the picture and chart files open as images.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Width and height of a PNG file decoded by cairo; {0, 0} when it does not decode.
std::pair<int, int> PngSize(const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  std::pair<int, int> size{0, 0};
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    size = {cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
  }
  cairo_surface_destroy(surface);
  return size;
}

class ObjectsCommand : public ::testing::Test {
 protected:
  int Vornetrix(std::vector<std::string> arguments) {
    testing::ChildProcess child(
        testing::BuiltProgram("vornetrix"), std::move(arguments),
        {"VORNETRIX_REGISTRY=" + dir_.File("registry.sqlite3"), "HOME=" + dir_.path().string()});
    const int code = child.Wait().value_or(-1);
    err_ = child.Stderr();
    return code;
  }
  void SetUp() override {
    fs::copy_file(VX_SHAPES_WORKBOOK, book_);
    ASSERT_EQ(Vornetrix({"settings", "set", "PicturesFolder", pictures_ + "/", "--string"}), 0)
        << err_;
  }
  std::vector<json> Capture() const {
    std::vector<json> messages;
    std::ifstream in(capture_);
    for (std::string line; std::getline(in, line);)
      messages.push_back(json::parse(line));
    return messages;
  }
  static std::vector<json> Objects(const std::vector<json>& messages) {
    std::vector<json> objects;
    for (const auto& m : messages) {
      if (m["msg"] == "object") objects.push_back(m);
    }
    return objects;
  }

  testing::TempDir dir_;
  std::string book_ = dir_.File("shapes.xlsx");
  std::string pictures_ = dir_.File("pictures");
  std::string capture_ = dir_.File("capture.jsonl");
  std::string err_;
};

TEST_F(ObjectsCommand, ObjectRecordsFollowTheCellRecordsWithTheirFiles) {
  ASSERT_EQ(Vornetrix({"import", book_, "--capture", capture_}), 0) << err_;
  const auto messages = Capture();
  // Every object record comes after the last cell record and before the end of the transfer.
  std::size_t lastCell = 0, firstObject = messages.size(), status = 0;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    if (messages[i]["msg"] == "cell") lastCell = i;
    if (messages[i]["msg"] == "object" && firstObject == messages.size()) firstObject = i;
    if (messages[i]["msg"] == "status" && messages[i]["code"] == 1) status = i;
  }
  EXPECT_LT(lastCell, firstObject);
  EXPECT_LT(firstObject, status);

  // The default object kinds (127) leave the button out: three pictures, two charts and a
  // text box, in the drawing's order (python3-xlsxwriter writes shapes last).
  const auto objects = Objects(messages);
  ASSERT_EQ(objects.size(), 6u) << capture_;
  const json& box = objects[5];
  EXPECT_EQ(box["shapeType"], 17);
  EXPECT_EQ(box["autoShapeType"], 1);
  EXPECT_EQ(box["fontName"], "Arial");
  EXPECT_EQ(box["fontSize"], 12.0);
  EXPECT_EQ(box["fontBold"], 1);
  EXPECT_EQ(box["fontColor"], 0x0000C0);  // red C0 in the low byte
  EXPECT_EQ(box["textHAlign"], -4131);    // the block is centred, its paragraphs are not
  EXPECT_EQ(box["textVAlign"], -4108);
  EXPECT_EQ(box["text"],
            "\u0002{\\fArial|b1|i0|c1|p0;Summary}\\P{\\fArial|b1|i0|c1|p0;Sales grew in April}"
            "\\P{\\fArial|b1|i0|c1|p0;Costs stayed flat}");

  const std::vector<std::pair<std::string, std::string>> pictures{
      {"shapes_Sheet1_pic1.png", "red.png"},
      {"shapes_Sheet1_pic2.jpg", "photo.jpg"},
      {"shapes_Sheet1_pic3.gif", "dot.gif"}};
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const json& picture = objects[i];
    EXPECT_EQ(picture["shapeType"], 13);
    const std::string path = picture["picturePath"];
    EXPECT_EQ(path, pictures_ + "/" + pictures[i].first);
    EXPECT_EQ(ReadBytes(path), ReadBytes(fs::path(VX_SHAPES_IMAGES) / pictures[i].second))
        << "the media bytes, unchanged";
  }
  EXPECT_EQ(PngSize(pictures_ + "/shapes_Sheet1_pic1.png"), (std::pair<int, int>{40, 30}));

  for (const std::size_t i : {4u, 5u}) {
    const json& chart = objects[i - 1];
    EXPECT_EQ(chart["shapeType"], 3);
    const std::string path = chart["picturePath"];
    EXPECT_EQ(path, pictures_ + "/shapes_Sheet1_chart" + std::to_string(i) + ".png");
    const auto [width, height] = PngSize(path);
    EXPECT_GT(width, 100) << path;
    EXPECT_GT(height, 50) << path;
  }
}

TEST_F(ObjectsCommand, FormControlsWithTheirBitAndOnlyShapesWithoutAutoShapesBit) {
  ASSERT_EQ(Vornetrix({"settings", "set", "ImportObj", "0x17F", "--section", "global"}), 0) << err_;
  ASSERT_EQ(Vornetrix({"import", book_, "--capture", capture_}), 0) << err_;
  auto objects = Objects(Capture());
  ASSERT_EQ(objects.size(), 7u);
  const json& button = objects.back();
  EXPECT_EQ(button["shapeType"], 8);
  EXPECT_EQ(button["controlKind"], 0);
  EXPECT_EQ(button["text"], "Refresh");

  ASSERT_EQ(Vornetrix({"settings", "set", "ImportObj", "0x6F", "--section", "global"}), 0);
  ASSERT_EQ(Vornetrix({"import", book_, "--capture", capture_}), 0) << err_;
  EXPECT_TRUE(Objects(Capture()).empty()) << "no shape pass without bit 0x10";
}

}  // namespace
}  // namespace vx
