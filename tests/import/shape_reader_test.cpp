// The shape pass through the add-in: which shapes are sent and with what, groups, controls,
// unsupported kinds, failures, the zoom and the progress window; the text of shapes with
// their MText codes; picture and chart files.
#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "import/run_import.h"
#include "platform/base/utf.h"
#include "platform/com/com_error.h"
#include "platform/ui/controls.h"
#include "tests/import/import_fixture.h"

namespace vx::testing {
namespace {

namespace fs = std::filesystem;
namespace model = spreadsheet::model;
using model::WorkbookBuilder;
using K = model::ControlKind;

constexpr std::int32_t kMixed = -2;
constexpr std::int32_t kWithControls = 0x7F | 0x100;

WorkbookBuilder Book() {
  WorkbookBuilder book(u"Book.xlsx", u"/data/books");
  book.AddWorksheet(u"Sheet1");
  book.Text(u"A1", u"a").Text(u"A2", u"b").Text(u"A3", u"c");
  return book;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A real PNG image drawn by cairo.
std::vector<std::uint8_t> SmallPng() {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 6, 4);
  std::vector<std::uint8_t> bytes;
  cairo_surface_write_to_png_stream(
      surface,
      [](void* out, const unsigned char* data, unsigned int length) {
        auto* sink = static_cast<std::vector<std::uint8_t>*>(out);
        sink->insert(sink->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  cairo_surface_destroy(surface);
  return bytes;
}

class ShapePassFixture : public ImportFixture {
 protected:
  void SetUp() override {
    SetText(settings::PicturesFolder, Utf8ToUtf16(pictures.path().string()));
  }
  std::u16string Picture(const char* name) const {
    return Utf8ToUtf16((pictures.path() / name).string());
  }

  TempDir pictures;
};

TEST_F(ShapePassFixture, HiddenFlatAndDuplicateShapesSendNothing) {
  auto book = Book();
  book.AddShape("rect", u"Hidden", {10, 10, 40, 20}).hidden = true;
  book.AddShape("rect", u"Dot", {5, 5, 0, 0});
  book.AddShape("rect", u"First", {12, 30, 40, 20});
  book.AddShape("rect", u"Copy", {12, 30, 40, 20});
  Connect(book);
  EXPECT_EQ(RunImport(*addin, 0), 0);

  const auto records = ObjectRecords();
  ASSERT_EQ(records.size(), 1u);
  const ObjectRecord& r = records[0];
  EXPECT_EQ(r.size, kObjectRecordSize);
  EXPECT_DOUBLE_EQ(r.left, 12);
  EXPECT_DOUBLE_EQ(r.top, 30);
  EXPECT_DOUBLE_EQ(r.width, 40);
  EXPECT_EQ(r.shapeType, 1);
  EXPECT_EQ(r.autoShapeType, 1);
  EXPECT_EQ(r.fillColor, 0xC47244);  // 4472C4 as the application reports it
  EXPECT_EQ(r.lineColor, 0x8F522F);
  EXPECT_EQ(r.fillVisible, -1);
  EXPECT_DOUBLE_EQ(r.lineWeight, 1);
  // No text: the font fields stay 0.
  EXPECT_EQ(Text(r.text), u"");
  EXPECT_EQ(Text(r.fontName), u"");
  EXPECT_EQ(r.fontSize, 0);
  EXPECT_EQ(r.valueOrOrientation, 0);
  EXPECT_EQ(r.textHAlign, 0);
  // The records of shapes follow those of the cells.
  EXPECT_EQ(receiver.messages().back().message, link::WM_LINK_STATUS);
  EXPECT_EQ(Records().size(), 3u);
}

TEST_F(ShapePassFixture, ARangeImportSendsShapesEndingInsideIt) {
  auto book = Book();
  book.Select(u"B2:E10");
  book.AddShape("rect", u"Inside", {60, 20, 50, 30});
  book.AddShape("rect", u"StartsLeft", {10, 25, 60, 30});
  book.AddShape("rect", u"EndsBeyond", {100, 20, 400, 30});
  Connect(book);
  auto b2 = host.Application()->Range(com::Variant(u"B2"), com::Variant::Missing());
  EXPECT_EQ(RunImport(*addin, 1), 0);

  const auto records = ObjectRecords();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_DOUBLE_EQ(records[0].left, 60 - b2->Left());
  EXPECT_DOUBLE_EQ(records[0].top, 20 - b2->Top());
  EXPECT_DOUBLE_EQ(records[1].left, 10 - b2->Left());
  EXPECT_LT(records[1].left, 0);
}

TEST_F(ShapePassFixture, GroupMembersShareTheBufferWithoutZeroing) {
  auto book = Book();
  model::DrawingObject rounded = model::MakeShape("roundRect", u"Rounded", {10, 10, 40, 20});
  rounded.text.emplace();
  rounded.text->paragraphs.push_back(model::MakeParagraph(u"Hi"));
  book.AddGroup(u"Outer",
                {rounded, model::MakeShape("rect", u"Plain", {60, 10, 40, 20}),
                 model::MakeGroup(u"Inner", {model::MakeShape("flowChartConnector", u"Dot",
                                                              {110, 10, 20, 20})})});
  Connect(book);
  EXPECT_EQ(RunImport(*addin, 0), 0);

  const auto records = ObjectRecords();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].autoShapeType, 5);
  EXPECT_NEAR(records[0].adjustment1, 0.16667, 1e-9);
  EXPECT_EQ(Text(records[0].text), u"Hi");
  // The rectangle rewrites neither the adjustment nor the (empty) text.
  EXPECT_EQ(records[1].autoShapeType, 1);
  EXPECT_DOUBLE_EQ(records[1].left, 60);
  EXPECT_NEAR(records[1].adjustment1, 0.16667, 1e-9);
  EXPECT_EQ(Text(records[1].text), u"Hi");
  // A flowchart connector goes as an oval.
  EXPECT_EQ(records[2].shapeType, 1);
  EXPECT_EQ(records[2].autoShapeType, 9);
  EXPECT_DOUBLE_EQ(records[2].left, 110);
}

TEST_F(ShapePassFixture, FormControlsWithTheirValuesAndSelectedEntries) {
  auto book = Book();
  book.AddWorksheet(u"Lists").Text(u"B1", u"x").Text(u"B2", u"y").OnSheet(u"Sheet1");
  book.AddFormControl(
      u"Check", {10, 10, 60, 20},
      {.kind = K::CheckBox, .caption = u"Agree", .checked = model::CheckState::Checked});
  book.AddFormControl(u"List", {10, 40, 60, 20}, {.kind = K::ListBox});
  book.AddFormControl(u"Chosen", {10, 70, 60, 20},
                      {.kind = K::DropDown, .listFillRange = u"$A$1:$A$3", .selected = 2});
  book.AddFormControl(u"Unchosen", {10, 100, 60, 20},
                      {.kind = K::DropDown, .listFillRange = u"$A$1:$A$3"});
  book.AddFormControl(u"Bar", {10, 130, 60, 20},
                      {.kind = K::ScrollBar, .value = 30, .min = 10, .max = 70});
  book.AddFormControl(u"Elsewhere", {10, 160, 60, 20},
                      {.kind = K::DropDown, .listFillRange = u"Lists!$B$1:$B$2", .selected = 2});
  Connect(book);
  Set(settings::ImportObj, kWithControls);
  EXPECT_EQ(RunImport(*addin, 0), 0);

  const auto records = ObjectRecords();
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[0].controlKind, 1);
  EXPECT_EQ(records[0].valueOrOrientation, 1);
  EXPECT_EQ(Text(records[0].text), u"Agree");
  EXPECT_EQ(records[0].textHAlign, 0);  // not read for controls
  EXPECT_EQ(records[1].controlKind, 13);
  EXPECT_EQ(records[2].controlKind, 2);
  EXPECT_EQ(Text(records[2].text), u"b");
  EXPECT_EQ(Text(records[3].text), u"");
  EXPECT_EQ(records[4].controlKind, 8);
  EXPECT_EQ(records[4].valueOrOrientation, 30);
  EXPECT_EQ(records[4].controlMax, 70);
  EXPECT_EQ(records[4].controlMin, 10);
  EXPECT_EQ(Text(records[5].text), u"y");  // a list on another sheet
}

TEST_F(ShapePassFixture, PicturesAndChartsBecomeFilesWhileControlsWaitForTheirBit) {
  auto book = Book();
  book.AddFormControl(u"Check", {10, 10, 60, 20}, {.kind = K::CheckBox});
  const auto png = SmallPng();
  book.AddPicture(u"Picture", {10, 40, 60, 45}, png);
  model::Chart chart;
  chart.kind = model::ChartKind::Line;
  chart.series.push_back({.kind = model::ChartKind::Line, .name = u"s", .values = {1.0, 2.0}});
  book.AddChart(u"Chart", {80, 40, 150, 90}, chart);
  Connect(book);
  EXPECT_EQ(RunImport(*addin, 0), 0);

  const auto records = ObjectRecords();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].shapeType, 13);
  EXPECT_EQ(Text(records[0].picturePath), Picture("Book_Sheet1_pic2.png"));
  EXPECT_EQ(ReadBytes(pictures.path() / "Book_Sheet1_pic2.png"), png);
  EXPECT_EQ(records[1].shapeType, 3);
  EXPECT_EQ(Text(records[1].picturePath), Picture("Book_Sheet1_chart3.png"));
  cairo_surface_t* decoded =
      cairo_image_surface_create_from_png((pictures.path() / "Book_Sheet1_chart3.png").c_str());
  EXPECT_EQ(cairo_surface_status(decoded), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(decoded), 200);
  EXPECT_EQ(cairo_image_surface_get_height(decoded), 120);
  cairo_surface_destroy(decoded);
}

WorkbookBuilder UnsupportedShapes() {
  auto book = Book();
  book.AddShape("star5", u"Star", {10, 10, 40, 30});
  book.AddShape("star5", u"Flat", {10, 60, 40, 0});
  return book;
}

TEST_F(ShapePassFixture, UnsupportedShapesGoAsMetafilesOrFlatAsLines) {
  auto book = UnsupportedShapes();
  Connect(book);
  EXPECT_EQ(RunImport(*addin, 0), 0);

  const auto records = ObjectRecords();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].shapeType, 1);
  EXPECT_EQ(records[0].autoShapeType, 92);
  EXPECT_EQ(Text(records[0].picturePath), Picture("Book_Sheet1_wmf1.wmf"));
  const auto wmf = ReadBytes(pictures.path() / "Book_Sheet1_wmf1.wmf");
  ASSERT_GE(wmf.size(), 18u);
  EXPECT_EQ((std::vector<std::uint8_t>(wmf.begin(), wmf.begin() + 4)),
            (std::vector<std::uint8_t>{1, 0, 9, 0}));
  EXPECT_EQ(records[0].fillColor, 0);  // only geometry, kind and picture

  const ObjectRecord& flat = records[1];
  EXPECT_EQ(flat.shapeType, 9);
  EXPECT_EQ(flat.autoShapeType, kMixed);
  EXPECT_EQ(flat.beginArrowStyle, 1);
  EXPECT_EQ(flat.endArrowStyle, 1);
  EXPECT_EQ(flat.beginArrowLength, 2);
  EXPECT_EQ(flat.endArrowWidth, 2);
  EXPECT_EQ(Text(flat.picturePath), u"");
}

TEST_F(ShapePassFixture, WithoutMetafilesUnsupportedShapesCarryTheirKindOnly) {
  Set(settings::SupportWMF, 0);
  auto book = UnsupportedShapes();
  Connect(book);
  EXPECT_EQ(RunImport(*addin, 0), 0);

  const auto records = ObjectRecords();
  ASSERT_EQ(records.size(), 2u);
  for (const ObjectRecord& r : records) {
    EXPECT_EQ(r.shapeType, 1);
    EXPECT_EQ(r.autoShapeType, 92);
    EXPECT_EQ(r.beginArrowStyle, 0);
    EXPECT_EQ(Text(r.picturePath), u"");
  }
  EXPECT_TRUE(fs::is_empty(pictures.path()));
}

TEST_F(ShapePassFixture, AFailingShapeIsReportedUnlessFuncStateIsTwo) {
  auto book = Book();
  book.AddShape("rect", u"A", {10, 10, 40, 20});
  book.AddShape("rect", u"Bad", {10, 40, 40, 20});
  book.AddShape("rect", u"C", {10, 70, 40, 20});
  Connect(book);
  host.faults().Add({u"Shape", u"Bad", u"Left", com::E_FAIL});

  Set(settings::FuncState, 2);
  EXPECT_EQ(RunImport(*addin, 0), 0);
  EXPECT_EQ(ObjectRecords().size(), 2u);
  EXPECT_TRUE(Boxes().empty());

  Set(settings::FuncState, 0);
  EXPECT_EQ(RunImport(*addin, 0), 0);
  const auto records = ObjectRecords();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_DOUBLE_EQ(records[3].top, 70);
  ASSERT_EQ(Boxes().size(), 1u);
  const std::u16string box = Boxes()[0];
  EXPECT_EQ(box.rfind(u"Vornetrix - AutoShapes Error: ", 0), 0u);
  EXPECT_TRUE(box.ends_with(u", 2. Throw COM error ...")) << Utf16ToUtf8(box);
}

TEST_F(ShapePassFixture, TheZoomReturnsToItsValueEvenWhenTheApplicationRefuses) {
  auto book = Book();
  book.sheet().view.zoomScale = 75;
  book.AddShape("rect", u"A", {10, 10, 40, 20});
  book.AddShape("rect", u"Refused", {10, 40, 40, 20});
  book.AddShape("rect", u"C", {10, 70, 40, 20});
  Connect(book);
  const auto zoom = [&] { return host.Application()->ActiveWindow()->Zoom().ToDouble(); };

  EXPECT_EQ(RunImport(*addin, 0), 0);
  EXPECT_EQ(ObjectRecords().size(), 3u);
  EXPECT_DOUBLE_EQ(zoom(), 75);

  const auto refused = static_cast<com::HRESULT>(0x800AC472);
  host.faults().Add({u"Shape", u"Refused", u"Top", refused});
  EXPECT_EQ(RunImport(*addin, 0), static_cast<std::int32_t>(refused));
  EXPECT_EQ(ObjectRecords().size(), 4u);  // the first shape only; the rest of the pass is left
  EXPECT_DOUBLE_EQ(zoom(), 75);
  EXPECT_TRUE(Boxes().empty());
}

// Keeps what the shape pass's progress window showed when it went away.
class ProgressWatcher : public ui::RecordingPresenter {
 public:
  void DialogDestroyed(ui::Dialog& dialog) override {
    auto* label = dialog.GetDlgItem(219);
    auto* bar = dialog.Item<ui::ProgressBar>(201);
    if (label && bar && label->text().ends_with(u"shapes.")) {
      labels.push_back(label->text());
      ends.emplace_back(bar->pos(), bar->high());
    }
    RecordingPresenter::DialogDestroyed(dialog);
  }
  std::vector<std::u16string> labels;
  std::vector<std::pair<int, int>> ends;
};

TEST_F(ShapePassFixture, NinetyNineShapesShowNoProgressWindow) {
  ProgressWatcher watcher;
  ui::ScopedPresenter scope(watcher);
  auto book = Book();
  for (int i = 0; i < 99; ++i)
    book.AddShape("rect", u"R", {static_cast<double>(i), 10, 5, 5});
  Connect(book);
  EXPECT_EQ(RunImport(*addin, 0), 0);
  EXPECT_EQ(ObjectRecords().size(), 99u);
  EXPECT_TRUE(watcher.labels.empty());
}

TEST_F(ShapePassFixture, AHundredShapesShowAProgressWindowThatEndsFull) {
  ProgressWatcher watcher;
  ui::ScopedPresenter scope(watcher);
  auto book = Book();
  for (int i = 0; i < 100; ++i)
    book.AddShape("rect", u"R", {static_cast<double>(i), 10, 5, 5});
  Connect(book);
  EXPECT_EQ(RunImport(*addin, 0), 0);
  EXPECT_EQ(ObjectRecords().size(), 100u);
  EXPECT_EQ(watcher.labels, std::vector<std::u16string>{u"Reading 100 shapes."});
  EXPECT_EQ(watcher.ends, (std::vector<std::pair<int, int>>{{100, 100}}));
}

TEST_F(ShapePassFixture, TextFontAlignmentFallbacksAndMText) {
  auto book = Book();
  model::ShapeFont arial;
  arial.name = u"Arial";
  model::ShapeFont styled = arial;
  styled.size = 14;
  styled.bold = styled.italic = true;
  styled.underline = model::Underline::Single;
  styled.color = 0xFF0000;
  auto& hello =
      book.AddTextBox(u"Hello", {10, 10, 80, 30}, {model::MakeParagraph(u"Hello", styled)});
  hello.text->paragraphs[0].alignment = model::ParagraphAlignment::Center;
  hello.text->anchor = model::TextAnchor::Middle;
  auto text = hello.text;
  text->orientation = model::TextOrientation::Vertical;
  book.AddShape("ellipse", u"Failing", {10, 50, 80, 30}).text = text;
  book.AddTextBox(u"Three", {10, 90, 80, 60},
                  {model::MakeParagraph(u"One", arial), model::MakeParagraph(u"Two", arial),
                   model::MakeParagraph(u"Three", arial)});
  Connect(book);
  for (const char16_t* member : {u"HorizontalAlignment", u"VerticalAlignment", u"Orientation"}) {
    host.faults().Add({u"TextFrame", u"Failing", member, com::E_FAIL});
  }
  EXPECT_EQ(RunImport(*addin, 0), 0);

  const auto records = ObjectRecords();
  ASSERT_EQ(records.size(), 3u);
  const ObjectRecord& r = records[0];
  EXPECT_EQ(Text(r.text), u"Hello");
  EXPECT_EQ(Text(r.fontName), u"Arial");
  EXPECT_DOUBLE_EQ(r.fontSize, 14);
  EXPECT_EQ(r.fontBold, 1);
  EXPECT_EQ(r.fontItalic, 1);
  EXPECT_EQ(r.fontUnderline, 2);
  EXPECT_EQ(r.fontColor, 0x0000FF);
  EXPECT_EQ(r.textHAlign, -4108);
  EXPECT_EQ(r.textVAlign, -4108);
  EXPECT_EQ(r.valueOrOrientation, 1);

  EXPECT_EQ(records[1].autoShapeType, 9);
  EXPECT_EQ(Text(records[1].text), u"Hello");
  EXPECT_EQ(records[1].textHAlign, -4131);
  EXPECT_EQ(records[1].textVAlign, -4160);
  EXPECT_EQ(records[1].valueOrOrientation, 1);

  EXPECT_EQ(Text(records[2].text),
            u"\u0002{\\fArial|b0|i0|c1|p0;One}\\P{\\fArial|b0|i0|c1|p0;Two}"
            u"\\P{\\fArial|b0|i0|c1|p0;Three}");
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace vx::testing
