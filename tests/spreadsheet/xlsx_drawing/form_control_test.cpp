// Form controls as the application writes them: listed by the sheet inside alternate
// content with their anchors, their state in control-properties parts, their captions and
// the captions' fonts in the legacy drawing (whose <br> tags are not closed), and controls
// that only an older writer's legacy drawing holds. Comment notes of the same drawing are not
// controls.
#include <gtest/gtest.h>

#include "spreadsheet/xlsx/control_parts.h"
#include "tests/spreadsheet/xlsx_drawing/drawing_book.h"

namespace vx::spreadsheet::xlsx {
namespace {

using testing::DrawingBook;
using testing::DrawingXml;
using testing::LegacyDrawingWithControls;
using testing::LoadDrawingBook;
using testing::Rel;
using testing::VmlDocument;

std::string Control(int shapeId, const std::string& id, const std::string& name, int fromColumn,
                    int fromRow, int toColumn, int toRow) {
  const auto marker = [](const char* tag, int column, int row) {
    return std::string("<") + tag + "><xdr:col>" + std::to_string(column) +
           "</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" + std::to_string(row) +
           "</xdr:row><xdr:rowOff>0</xdr:rowOff></" + tag + ">";
  };
  const std::string base = "<control shapeId=\"" + std::to_string(shapeId) + "\" r:id=\"" + id +
                           "\" name=\"" + name + "\"";
  return "<mc:AlternateContent><mc:Choice Requires=\"x14\">" + base +
         "><controlPr defaultSize=\"0\" autoFill=\"0\"><anchor moveWithCells=\"1\">" +
         marker("from", fromColumn, fromRow) + marker("to", toColumn, toRow) +
         "</anchor></controlPr></control></mc:Choice><mc:Fallback>" + base +
         "/></mc:Fallback></mc:AlternateContent>";
}

std::string VmlShape(int shapeId, const std::string& type, const std::string& caption,
                     const std::string& data, const std::string& style = "") {
  return "<v:shape id=\"_x0000_s" + std::to_string(shapeId) + "\" type=\"#_x0000_t201\" style=\"" +
         style + "\"><v:textbox><div style='text-align:left'><font face=\"Segoe UI\">" + caption +
         "</font></div></v:textbox><x:ClientData ObjectType=\"" + type + "\">" + data +
         "</x:ClientData></v:shape>";
}

std::string Properties(const std::string& attributes) {
  return "<?xml version=\"1.0\"?><formControlPr "
         "xmlns=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/main\" " +
         attributes + "/>";
}

DrawingBook ControlsBook() {
  DrawingBook book;
  book.drawing = DrawingXml("");
  const std::string controls = Control(1025, "rIdC1", "Check Box 1", 1, 1, 3, 2) +
                               Control(1026, "rIdC2", "Drop Down 2", 1, 3, 3, 4) +
                               Control(1027, "rIdC3", "Scroll Bar 3", 1, 5, 2, 10) +
                               Control(1028, "rIdC4", "List Box 4", 4, 1, 6, 6) +
                               Control(1029, "rIdC5", "Button 5", 4, 7, 6, 8);
  book.sheetExtra = LegacyDrawingWithControls(controls);
  book.sheetRelationships = Rel("rIdVml", "vmlDrawing", "../drawings/vmlDrawing1.vml") +
                            Rel("rIdC1", "ctrlProp", "../ctrlProps/ctrlProp1.xml") +
                            Rel("rIdC2", "ctrlProp", "../ctrlProps/ctrlProp2.xml") +
                            Rel("rIdC3", "ctrlProp", "../ctrlProps/ctrlProp3.xml") +
                            Rel("rIdC4", "ctrlProp", "../ctrlProps/ctrlProp4.xml") +
                            Rel("rIdC5", "ctrlProp", "../ctrlProps/ctrlProp5.xml");
  const std::string vml = VmlDocument(
      VmlShape(1025, "Checkbox", "Agree<br>to terms", "<x:Checked>1</x:Checked>") +
      VmlShape(1026, "Drop", "", "") + VmlShape(1027, "Scroll", "", "") +
      VmlShape(1028, "List", "", "") + VmlShape(1029, "Button", "Go", "", "visibility:hidden") +
      VmlShape(1030, "Note", "a comment", "<x:Anchor>1, 15, 0, 2, 3, 15, 4, 4</x:Anchor>") +
      // Only in the legacy drawing, as older writers leave it.
      VmlShape(1031, "Radio", "Yes",
               "<x:Anchor>7, 10, 1, 0, 9, 0, 2, 5</x:Anchor><x:Checked>1</x:Checked>"));
  book.parts = {
      {"xl/drawings/vmlDrawing1.vml", vml},
      {"xl/ctrlProps/ctrlProp1.xml", Properties("objectType=\"CheckBox\" checked=\"Mixed\"")},
      {"xl/ctrlProps/ctrlProp2.xml",
       Properties("objectType=\"Drop\" dropStyle=\"combo\" fmlaRange=\"$H$1:$H$4\" sel=\"2\" "
                  "dropLines=\"4\"")},
      {"xl/ctrlProps/ctrlProp3.xml",
       Properties("objectType=\"Scroll\" val=\"30\" min=\"5\" max=\"200\" inc=\"2\" page=\"20\" "
                  "fmlaLink=\"$A$1\"")},
      {"xl/ctrlProps/ctrlProp4.xml",
       Properties("objectType=\"List\" fmlaRange=\"Lists!$A$1:$A$9\" sel=\"0\"")},
      {"xl/ctrlProps/ctrlProp5.xml", Properties("objectType=\"Button\" lockText=\"1\"")},
  };
  return book;
}

TEST(FormControls, SheetListingControlPropertiesAndLegacyDrawingCombine) {
  const auto book = LoadDrawingBook(ControlsBook());
  const auto& drawing = book->sheets.at(0)->drawing;
  ASSERT_EQ(drawing.size(), 6u);
  for (const auto& object : drawing) {
    EXPECT_EQ(object.kind, model::ObjectKind::FormControl);
    EXPECT_EQ(model::OfficeShapeType(object), 8);
    EXPECT_EQ(model::OfficeAutoShapeType(object), -2);
  }

  const model::DrawingObject& check = drawing[0];
  EXPECT_EQ(check.name, u"Check Box 1");
  EXPECT_EQ(check.control->kind, model::ControlKind::CheckBox);
  EXPECT_EQ(check.control->checked, model::CheckState::Mixed);  // the properties part wins
  EXPECT_EQ(check.control->caption, u"Agree\nto terms");
  EXPECT_DOUBLE_EQ(check.bounds.left, 48);
  EXPECT_DOUBLE_EQ(check.bounds.top, 15);
  EXPECT_DOUBLE_EQ(check.bounds.width, 96);
  EXPECT_DOUBLE_EQ(check.bounds.height, 15);

  const model::FormControl& drop = *drawing[1].control;
  EXPECT_EQ(drop.kind, model::ControlKind::DropDown);
  EXPECT_EQ(drop.listFillRange, u"$H$1:$H$4");
  EXPECT_EQ(drop.selected, 2u);
  EXPECT_EQ(drop.dropLines, 4u);

  const model::FormControl& scroll = *drawing[2].control;
  EXPECT_EQ(scroll.kind, model::ControlKind::ScrollBar);
  EXPECT_EQ(scroll.value, 30);
  EXPECT_EQ(scroll.min, 5);
  EXPECT_EQ(scroll.max, 200);
  EXPECT_EQ(scroll.increment, 2);
  EXPECT_EQ(scroll.page, 20);
  EXPECT_EQ(scroll.linkedCell, u"$A$1");

  EXPECT_EQ(drawing[3].control->kind, model::ControlKind::ListBox);
  EXPECT_EQ(drawing[3].control->listFillRange, u"Lists!$A$1:$A$9");
  EXPECT_EQ(drawing[3].control->selected, 0u);

  EXPECT_EQ(drawing[4].control->kind, model::ControlKind::Button);
  EXPECT_EQ(drawing[4].control->caption, u"Go");
  EXPECT_TRUE(drawing[4].hidden);

  // The option button only the legacy drawing holds: anchored by its pixel offsets.
  const model::DrawingObject& radio = drawing[5];
  EXPECT_EQ(radio.control->kind, model::ControlKind::OptionButton);
  EXPECT_EQ(radio.control->checked, model::CheckState::Checked);
  EXPECT_EQ(radio.control->caption, u"Yes");
  EXPECT_EQ(radio.name, u"Option Button 7");
  EXPECT_DOUBLE_EQ(radio.bounds.left, 7 * 48 + 7.5);
  EXPECT_DOUBLE_EQ(radio.bounds.width, 2 * 48 - 7.5);
  EXPECT_DOUBLE_EQ(radio.bounds.height, 15 + 3.75);
}

TEST(FormControls, ControlsWithoutTheirPartsAreLeftOutOrKeepTheLegacyState) {
  DrawingBook book = ControlsBook();
  // No legacy drawing: the listed controls keep their properties; captions are empty.
  book.parts.erase(book.parts.begin());
  auto loaded = LoadDrawingBook(book);
  auto& drawing = loaded->sheets.at(0)->drawing;
  ASSERT_EQ(drawing.size(), 5u);
  EXPECT_EQ(drawing[0].control->caption, u"");
  EXPECT_EQ(drawing[2].control->value, 30);

  // No properties parts: the legacy drawing's state stands.
  book = ControlsBook();
  book.parts.resize(1);
  loaded = LoadDrawingBook(book);
  ASSERT_EQ(loaded->sheets.at(0)->drawing.size(), 6u);
  EXPECT_EQ(loaded->sheets.at(0)->drawing[0].control->checked, model::CheckState::Checked);
}

TEST(FormControls, CaptionFontsComeFromTheLegacyDrawingsText) {
  struct Case {
    const char* textbox;
    std::optional<model::ShapeFont> font;
  };
  const auto font = [](std::u16string name, double size, bool bold = false, bool italic = false,
                       std::uint32_t color = 0) {
    model::ShapeFont f;
    f.name = std::move(name);
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    f.color = color;
    return std::optional<model::ShapeFont>(f);
  };
  auto underlined = font(u"Arial", 11);
  underlined->underline = model::Underline::Single;
  const Case cases[] = {
      {"<div><font face=\"Tahoma\" size=\"160\" color=\"auto\">Go</font></div>",
       font(u"Tahoma", 8)},
      {"<div><b><i><font face=\"Arial\" size=\"240\" color=\"#FF0000\">Big</font></i></b></div>",
       font(u"Arial", 12, true, true, 0xFF0000)},
      // The inner font overrides the outer one for what it gives.
      {"<div><font face=\"Arial\" size=\"200\"><font face=\"Courier New\">X</font></font></div>",
       font(u"Courier New", 10)},
      // The first character decides: blank text before it does not.
      {"<div><font face=\"A\"> </font><font face=\"B\">x</font></div>", font(u"B", 11)},
      // A size that is not a number and a colour that is not #RRGGBB are left at the default.
      {"<div><u><font face=\"Arial\" size=\"big\" color=\"red\">U</font></u></div>", underlined},
      {"<div>plain</div>", std::nullopt},
      {"", std::nullopt},
  };
  std::string shapes;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    shapes += "<v:shape id=\"_x0000_s" + std::to_string(1025 + i) + "\"><v:textbox>" +
              cases[i].textbox + "</v:textbox><x:ClientData ObjectType=\"Button\"/></v:shape>";
  }
  const std::string vml = VmlDocument(shapes);
  const LegacyDrawing drawing = ReadVmlDrawingPart("xl/drawings/vmlDrawing1.vml", vml, {});
  ASSERT_EQ(drawing.controls.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].textbox);
    const auto& got = drawing.controls[i].control.captionFont;
    ASSERT_EQ(got.has_value(), cases[i].font.has_value());
    if (!got) continue;
    EXPECT_EQ(got->name, cases[i].font->name);
    EXPECT_DOUBLE_EQ(got->size, cases[i].font->size);
    EXPECT_EQ(got->bold, cases[i].font->bold);
    EXPECT_EQ(got->italic, cases[i].font->italic);
    EXPECT_EQ(got->underline, cases[i].font->underline);
    EXPECT_EQ(got->color, cases[i].font->color);
  }
}

}  // namespace
}  // namespace vx::spreadsheet::xlsx
