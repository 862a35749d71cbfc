// ActiveX controls: listed by the sheet, read from their parts (a property bag, or a stream
// in a binary part), placed by the sheet's anchor or the legacy drawing's picture of them.
// A missing part leaves the control out; a stream that does not follow its layout leaves
// the control unchecked and without a caption.
#include <gtest/gtest.h>

#include "spreadsheet/xlsx/activex_binary.h"
#include "spreadsheet/xlsx/load_error.h"
#include "tests/spreadsheet/xlsx_drawing/activex_book.h"

namespace vx::spreadsheet::xlsx {
namespace {

using namespace testing;

// Every control the sheet lists with a part comes back as an OLE control object. Its ActiveX data
// is filled from either of its two sources: the property bag of an XML part ("Bagged") or a stream
// in a binary part ("Streamed", "Broken").
TEST(ActiveXControls, PropertyBagsAndStreamsGiveClassValueAndCaption) {
  const auto book = LoadDrawingBook(ActiveXBook());
  const auto& drawing = book->sheets.at(0)->drawing;
  ASSERT_EQ(drawing.size(), 5u);  // "Lost" has no part
  for (const auto& object : drawing) {
    EXPECT_EQ(object.kind, model::ObjectKind::OleControl);
    // The Office numbers are the same for every control whatever its class: shape type 12 and auto
    // shape type -2.
    EXPECT_EQ(model::OfficeShapeType(object), 12);
    EXPECT_EQ(model::OfficeAutoShapeType(object), -2);
    ASSERT_TRUE(object.activeX.has_value());
  }

  const model::DrawingObject& bagged = drawing[0];
  EXPECT_EQ(bagged.name, u"Bagged");
  EXPECT_EQ(bagged.activeX->classId, kCheckBoxClass);
  EXPECT_EQ(bagged.activeX->caption, u"Subscribe");
  EXPECT_EQ(bagged.activeX->value, u"1");
  // Bounds are in points, and the default column is 48 pt wide and the default row 15 pt high. So
  // this anchor starts one column in and one row down, and it spans two columns (96) and one row
  // (15).
  EXPECT_DOUBLE_EQ(bagged.bounds.left, 48);
  EXPECT_DOUBLE_EQ(bagged.bounds.top, 15);
  EXPECT_DOUBLE_EQ(bagged.bounds.width, 96);
  EXPECT_DOUBLE_EQ(bagged.bounds.height, 15);

  // Placed by the legacy drawing alone.
  const model::DrawingObject& streamed = drawing[1];
  EXPECT_EQ(streamed.activeX->caption, u"Agree");
  EXPECT_EQ(streamed.activeX->value, u"1");
  // With no sheet anchor, the legacy drawing's picture gives the place: top 60 is four default
  // rows of 15 pt down.
  EXPECT_DOUBLE_EQ(streamed.bounds.left, 48);
  EXPECT_DOUBLE_EQ(streamed.bounds.top, 60);
  EXPECT_DOUBLE_EQ(streamed.bounds.width, 96);

  const model::DrawingObject& broken = drawing[2];
  // The class id still comes from the part even though its stream broke the layout. Only value and
  // caption stay empty.
  EXPECT_EQ(broken.activeX->classId, kCheckBoxClass);
  EXPECT_EQ(broken.activeX->value, u"");
  EXPECT_EQ(broken.activeX->caption, u"");

  // The fourth control is a text box: its value is the typed text, and the hidden flag carries
  // over from the sheet.
  EXPECT_EQ(drawing[3].activeX->classId, kTextBoxClass);
  EXPECT_EQ(drawing[3].activeX->value, u"typed");
  EXPECT_TRUE(drawing[3].hidden);
}

// Emptying the first part removes every picture the legacy drawing held.
TEST(ActiveXControls, WithoutAnyAnchorAControlIsLeftOut) {
  DrawingBook input = ActiveXBook();
  input.parts.front().text = "<xml/>";  // no pictures: "Streamed" has nothing to place it
  const auto book = LoadDrawingBook(input);
  const auto& drawing = book->sheets.at(0)->drawing;
  // Only "Streamed" depended on a picture, so it drops out and the controls after it move up one
  // index.
  ASSERT_EQ(drawing.size(), 4u);
  EXPECT_EQ(drawing[1].name, u"Broken");
}

TEST(ActiveXControls, APartThatIsNotAnActiveXControlFailsTheLoadNamingIt) {
  DrawingBook input = ActiveXBook();
  // The second part becomes a root element that is not a control. The loader must throw rather
  // than skip it, and LoadError::part() must name the control's XML part.
  input.parts[1].text = "<ax:notOcx xmlns:ax=\"urn:x\"/>";
  try {
    LoadDrawingBook(input);
    // Reached only if the load returned without throwing.
    FAIL() << "loaded";
  } catch (const LoadError& error) {
    EXPECT_EQ(error.part(), "xl/activeX/activeX1.xml");
  }
}

TEST(ActiveXBinary, StreamsThatBreakTheLayoutLeaveTheControlAlone) {
  // The first 16 bytes are the class id, so stream offset n sits at index 16 + n. Each case below
  // either uses these bytes whole or changes one byte of a copy.
  const std::string good = CheckBoxClassBytes() + CheckedStream();
  // Copies the good bytes and overwrites the single byte at `at`, so each case breaks exactly one
  // field.
  const auto with = [&](std::size_t at, std::uint8_t byte) {
    std::string bytes = good;
    bytes[at] = static_cast<char>(byte);
    return bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::string classId;
    bool read;
  };
  // `classId` is the class the part names, which the bytes must match. Offset 1 holds the major
  // version and offset 2 the size. Offset 24 holds the caption's length, and zeroing offset 27
  // turns the caption into UTF-16 (as the next test does) with an odd byte count.
  const Case cases[] = {
      {"the check box's stream", good, kCheckBoxClass, true},
      {"a class the part does not name", good, kTextBoxClass, false},
      {"a class id that differs from the part's", with(0, 0x41), kCheckBoxClass, false},
      {"another major version", with(16 + 1, 3), kCheckBoxClass, false},
      {"a size beyond the bytes", with(16 + 2, 0xF0), kCheckBoxClass, false},
      {"a size smaller than the mask", with(16 + 2, 4), kCheckBoxClass, false},
      {"a caption longer than its block", with(16 + 24, 0x7F), kCheckBoxClass, false},
      {"an odd count of UTF-16 bytes", with(16 + 27, 0x00), kCheckBoxClass, false},
      {"nothing after the class id", good.substr(0, 16), kCheckBoxClass, false},
      {"nothing at all", "", kCheckBoxClass, false},
  };
  for (const Case& c : cases) {
    // The control starts with caption "before" and value "0", so a rejected stream shows up as
    // both left untouched rather than cleared.
    model::ActiveXControl control{c.classId, u"before", u"0"};
    const bool read = ReadActiveXBinary(
        std::span(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()), control);
    // Each check carries the case's description, so a failing case is named in the output.
    EXPECT_EQ(read, c.read) << c.what;
    EXPECT_EQ(control.caption, c.read ? u"Agree" : u"before") << c.what;
    EXPECT_EQ(control.value, c.read ? u"1" : u"0") << c.what;
  }
}

TEST(ActiveXBinary, UncompressedStringsAreUtf16) {
  // Value "0" and caption "Ja\u00e9" as UTF-16: 2 and 6 bytes.
  std::string stream = CheckedStream();
  // Offsets 20 and 24 take the value's and caption's sizes, 2 and 6 bytes. Zeroing 23 and 27 makes
  // both strings UTF-16.
  stream[20] = 2;
  stream[23] = 0;
  stream[24] = 6;
  stream[27] = 0;
  // The 12 bytes at offset 40 hold the 2-byte value, two zero bytes, the 6-byte caption and two
  // more zero bytes.
  stream.replace(40, 12, Bytes({'0', 0, 0, 0, 'J', 0, 'a', 0, 0xE9, 0, 0, 0}));
  const std::string bytes = CheckBoxClassBytes() + stream;
  // Starting from an empty caption and value proves both came from the stream.
  model::ActiveXControl control{kCheckBoxClass, {}, {}};
  ASSERT_TRUE(ReadActiveXBinary(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), control));
  EXPECT_EQ(control.value, u"0");
  EXPECT_EQ(control.caption, u"Ja\u00e9");
}

}  // namespace
}  // namespace vx::spreadsheet::xlsx
