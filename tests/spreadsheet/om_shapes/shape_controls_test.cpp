// Form controls' values as the spreadsheet application reports them, embedded objects without
// automation, chart export to PNG, and what Copy puts on the clipboard.
#include <cairo.h>

#include <fstream>
#include <iterator>

#include "platform/base/utf.h"
#include "platform/clipboard/clipboard.h"
#include "platform/com/com_error.h"
#include "tests/spreadsheet/om_shapes/shapes_fixture.h"
#include "tests/support/temp_dir.h"

namespace vx::testing {
namespace {

using com::Variant;
namespace model = spreadsheet::model;
using model::WorkbookBuilder;
using K = model::ControlKind;

constexpr com::HRESULT kNoValue = static_cast<com::HRESULT>(0x800A03EC);
constexpr com::HRESULT kNotHere = static_cast<com::HRESULT>(0x80070057);

const std::vector<std::uint8_t> kPngBytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3};

TEST_F(ShapesFixture, ControlValuesAreThoseExcelReports) {
  WorkbookBuilder book(u"Book1.xlsx");
  book.AddWorksheet(u"Sheet1");
  const model::Rect box{0, 0, 60, 20};
  book.AddFormControl(u"On", box, {.kind = K::CheckBox, .checked = model::CheckState::Checked});
  book.AddFormControl(u"Off", box, {.kind = K::CheckBox});
  book.AddFormControl(u"Mixed", box, {.kind = K::CheckBox, .checked = model::CheckState::Mixed});
  book.AddFormControl(u"Option", box,
                      {.kind = K::OptionButton, .checked = model::CheckState::Checked});
  book.AddFormControl(u"Bar", box, {.kind = K::ScrollBar, .value = 40, .min = 5, .max = 90});
  book.AddFormControl(u"Spin", box, {.kind = K::Spinner, .value = 7});
  book.AddFormControl(u"Drop", box,
                      {.kind = K::DropDown, .listFillRange = u"$A$1:$A$3", .selected = 2});
  book.AddFormControl(u"List", box, {.kind = K::ListBox});
  book.AddFormControl(u"Button", box, {.kind = K::Button, .caption = u"Go"});
  book.AddShape("rect", u"Rect", box);
  Open(book);

  EXPECT_EQ(Shape(u"On")->ControlFormat()->Value(), 1);
  EXPECT_EQ(Shape(u"Off")->ControlFormat()->Value(), -4146);
  EXPECT_EQ(Shape(u"Mixed")->ControlFormat()->Value(), 2);
  EXPECT_EQ(Shape(u"Option")->ControlFormat()->Value(), 1);
  EXPECT_EQ(Shape(u"Option")->FormControlType(), excel::xlOptionButton);
  auto bar = Shape(u"Bar")->ControlFormat();
  EXPECT_EQ(bar->Value(), 40);
  EXPECT_EQ(bar->Min(), 5);
  EXPECT_EQ(bar->Max(), 90);
  EXPECT_EQ(Shape(u"Spin")->ControlFormat()->Max(), 100);
  auto drop = Shape(u"Drop")->ControlFormat();
  EXPECT_EQ(drop->ListIndex(), 2);
  EXPECT_EQ(drop->ListFillRange(), u"$A$1:$A$3");
  EXPECT_EQ(Shape(u"List")->ControlFormat()->ListIndex(), 0);
  EXPECT_EQ(Shape(u"List")->FormControlType(), excel::xlListBox);

  auto button = Shape(u"Button")->ControlFormat();
  EXPECT_EQ(StatusOf([&] { button->Value(); }), kNoValue);
  EXPECT_EQ(StatusOf([&] { button->ListIndex(); }), kNoValue);
  EXPECT_EQ(StatusOf([&] { bar->ListFillRange(); }), kNoValue);
  EXPECT_EQ(StatusOf([&] { drop->Max(); }), kNoValue);
  EXPECT_EQ(StatusOf([&] { Shape(u"Rect")->ControlFormat(); }), kNotHere);
  EXPECT_EQ(StatusOf([&] { Shape(u"Rect")->FormControlType(); }), kNoValue);
  EXPECT_EQ(StatusOf([&] { Shape(u"Rect")->OLEFormat(); }), kNotHere);
  EXPECT_EQ(StatusOf([&] { Shape(u"Rect")->Chart(); }), kNotHere);
}

TEST_F(ShapesFixture, CaptionsReportTheFontTheirControlGives) {
  WorkbookBuilder book(u"Book1.xlsx");
  book.AddWorksheet(u"Sheet1");
  model::ShapeFont tahoma;
  tahoma.name = u"Tahoma";
  tahoma.size = 8;
  tahoma.bold = true;
  tahoma.color = 0xFF0000;
  book.AddFormControl(u"Styled", {0, 0, 60, 20},
                      {.kind = K::CheckBox, .caption = u"Agree", .captionFont = tahoma});
  book.AddFormControl(u"Plain", {0, 30, 60, 20}, {.kind = K::Button, .caption = u"Go"});
  Open(book);

  const auto fontOf = [&](std::u16string_view name) {
    return Shape(name)->TextFrame()->Characters(Variant(1), Variant(1))->Font();
  };
  auto styled = fontOf(u"Styled");
  EXPECT_EQ(styled->Name().bstr(), u"Tahoma");
  EXPECT_EQ(styled->Size().ToDouble(), 8);
  EXPECT_TRUE(styled->Bold().ToBool());
  EXPECT_EQ(styled->Color().ToDouble(), 0x0000FF);  // red as the application reports it
  // Without a font of its own a caption is in the default font.
  EXPECT_EQ(fontOf(u"Plain")->Name().bstr(), u"Calibri");
  EXPECT_EQ(fontOf(u"Plain")->Size().ToDouble(), 11);
}

// Decodes a PNG file; its width and height, or {0, 0} when it does not decode.
std::pair<int, int> DecodedSize(const std::string& path) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  std::pair<int, int> size{0, 0};
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    size = {cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
  }
  cairo_surface_destroy(image);
  return size;
}

TEST_F(ShapesFixture, ChartsExportAsPngAtTheirSizeInPixels) {
  WorkbookBuilder book(u"Book1.xlsx");
  book.AddWorksheet(u"Sheet1");
  model::Chart chart;
  chart.kind = model::ChartKind::Column;
  chart.title = u"Sales";
  chart.series.push_back({.name = u"2024", .categories = {u"a", u"b"}, .values = {1.0, 3.0}});
  book.AddChart(u"Chart", {0, 0, 360, 216}, chart);
  auto& missing = book.AddChart(u"NoPart", {0, 0, 30, 15}, {});
  missing.chart.reset();
  Open(book);
  TempDir dir;

  const std::string path = dir.File("chart.png");
  EXPECT_TRUE(
      Shape(u"Chart")->Chart()->Export(Utf8ToUtf16(path), Variant(u"PNG"), Variant::Missing()));
  EXPECT_EQ(DecodedSize(path), (std::pair{480, 288}));
  const std::string empty = dir.File("empty.png");
  EXPECT_TRUE(Shape(u"NoPart")->Chart()->Export(Utf8ToUtf16(empty), Variant::Missing(),
                                                Variant::Missing()));
  EXPECT_EQ(DecodedSize(empty), (std::pair{40, 20}));
  EXPECT_FALSE(Shape(u"Chart")->Chart()->Export(Utf8ToUtf16(dir.File("no/such/dir.png")),
                                                Variant(u"png"), Variant::Missing()));
  EXPECT_EQ(StatusOf([&] {
              Shape(u"Chart")->Chart()->Export(Utf8ToUtf16(path), Variant(u"bmp"),
                                               Variant::Missing());
            }),
            kNoValue);
}

// The clipboard's formats as names ("#3" for the metafile picture) and the named one's bytes.
struct ClipboardContents {
  std::vector<std::u16string> formats;
  std::vector<std::uint8_t> image;
  bool metafile = false;
};
ClipboardContents ReadClipboard() {
  ClipboardContents contents;
  const auto data = clip::OleGetClipboard();
  if (!data) return contents;
  for (const auto format : data->EnumFormats()) {
    const auto name = clip::GetClipboardFormatNameW(format);
    contents.formats.push_back(name ? *name : u"#" + Utf8ToUtf16(std::to_string(format)));
    if (name) {
      const auto block = data->GetData(format);
      const auto bytes = block->Lock();
      contents.image.assign(bytes.begin(), bytes.end());
    }
  }
  if (clip::OpenClipboard()) {
    const auto picture = clip::GetClipboardMetafile();
    contents.metafile = picture && !picture->metafile.empty() && picture->xExtent > 0;
    clip::CloseClipboard();
  }
  return contents;
}

TEST_F(ShapesFixture, CopyPutsTheImageUnderItsFormatNameThenAMetafile) {
  struct Case {
    std::u16string shape;
    std::vector<std::uint8_t> bytes;
    std::u16string format;
  };
  const std::vector<Case> cases = {
      {u"Png", kPngBytes, u"PNG"},
      {u"Jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 9}, u"JFIF"},
      {u"Gif", {'G', 'I', 'F', '8', '9', 'a'}, u"GIF"},
  };
  WorkbookBuilder book(u"Book1.xlsx");
  book.AddWorksheet(u"Sheet1");
  for (const Case& c : cases)
    book.AddPicture(c.shape, {0, 0, 40, 30}, c.bytes);
  book.AddShape("star5", u"Star", {0, 0, 40, 30});
  Open(book);

  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format.begin(), c.format.end()));
    Shape(c.shape)->Copy();
    const auto contents = ReadClipboard();
    ASSERT_FALSE(contents.formats.empty());
    EXPECT_EQ(contents.formats.front(), c.format);
    EXPECT_EQ(contents.image, c.bytes);
    EXPECT_TRUE(contents.metafile);
  }
  Shape(u"Star")->Copy();
  const auto star = ReadClipboard();
  EXPECT_EQ(star.formats, std::vector<std::u16string>{u"#3"});  // the earlier image is gone
  EXPECT_TRUE(star.metafile);
}

}  // namespace
}  // namespace vx::testing
