// A package with ActiveX controls as the application writes them: listed by the sheet among
// its controls, each with its part under xl/activeX; check boxes persisted as a property bag
// and as a stream in a binary part, one whose stream is cut short, a text box, and one whose
// part is missing. Shared by the loader's tests and the shape pass's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/spreadsheet/xlsx_drawing/drawing_book.h"

namespace vx::spreadsheet::xlsx::testing {

inline constexpr const char* kCheckBoxClass = "{8BD21D40-EC42-11CE-9E0D-00AA006002F3}";
inline constexpr const char* kTextBoxClass = "{8BD21D10-EC42-11CE-9E0D-00AA006002F3}";
inline constexpr const char* kScrollBarClass = "{DFD181E0-5E2F-11CE-A449-00AA004A803D}";

inline std::string Bytes(std::initializer_list<std::uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The class id of a check box as the binary part starts with it.
inline std::string CheckBoxClassBytes() {
  return Bytes({0x40, 0x1D, 0xD2, 0x8B, 0x42, 0xEC, 0xCE, 0x11, 0x9E, 0x0D, 0x00, 0xAA, 0x00, 0x60,
                0x02, 0xF3});
}

// A check box's stream: checked, caption "Agree", with fields of 1, 2 and 4 bytes so that
// their alignment counts. Offsets from the start of the stream.
inline std::string CheckedStream() {
  return Bytes({
      0x00, 0x02,              // 0: minor and major version
      0x30, 0x00,              // 2: 48 bytes of data and extra data follow
      0x41, 0x01, 0xC0, 0x24,  // 4: mask: various bits, display style, size, value, caption,
      0x00, 0x00, 0x00, 0x00,  //    3-D effect, accelerator
      0x1B, 0x08, 0x80, 0x2C,  // 12: various bits
      0x04, 0x00, 0x00, 0x00,  // 16: display style (1 byte), padding to 4
      0x01, 0x00, 0x00, 0x80,  // 20: value: 1 byte, compressed
      0x05, 0x00, 0x00, 0x80,  // 24: caption: 5 bytes, compressed
      0x02, 0x00, 0x41, 0x00,  // 28: 3-D effect (1 byte), padding to 2, accelerator "A"
      0xEC, 0x09, 0x00, 0x00,  // 32: size: 2540 x 635
      0x7B, 0x02, 0x00, 0x00,  //
      '1',  0x00, 0x00, 0x00,  // 40: the value, padded to 4
      'A',  'g',  'r',  'e',   // 44: the caption
      'e',  0x00, 0x00, 0x00,  //
      0x00, 0x02, 0x04, 0x00,  // 52: text properties (not read)
      0x00, 0x00, 0x00, 0x00,
  });
}

inline std::string OcxXml(const std::string& classId, const std::string& persistence,
                          const std::string& content) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ax:ocx ax:classid=\"" + classId +
         "\" ax:persistence=\"" + persistence +
         "\" xmlns:ax=\"http://schemas.microsoft.com/office/2006/activeX\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"" +
         content + "</ax:ocx>";
}

inline std::string BagXml(const std::string& classId, const std::string& caption,
                          const std::string& value) {
  return OcxXml(classId, "persistPropertyBag",
                "><ax:ocxPr ax:name=\"Caption\" ax:value=\"" + caption +
                    "\"/><ax:ocxPr ax:name=\"Value\" ax:value=\"" + value + "\"/>");
}

inline std::string StreamXml(const std::string& classId) {
  return OcxXml(classId, "persistStreamInit", " r:id=\"rIdBin\">");
}

inline std::string BinaryRelationship(const std::string& target) {
  return RelationshipsXml(
      "<Relationship Id=\"rIdBin\" Type=\"http://schemas.microsoft.com/office/2006/relationships/"
      "activeXControlBinary\" Target=\"" +
      target + "\"/>");
}

// A control listed by the sheet; with `anchored`, its anchor from (column, row) to (column + 2,
// row + 1), else only the legacy drawing places it.
inline std::string ListedControl(int shapeId, const std::string& id, const std::string& name,
                                 bool anchored, int column, int row) {
  const auto marker = [](const char* tag, int c, int r) {
    return std::string("<") + tag + "><xdr:col>" + std::to_string(c) +
           "</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" + std::to_string(r) +
           "</xdr:row><xdr:rowOff>0</xdr:rowOff></" + tag + ">";
  };
  const std::string base = "<control shapeId=\"" + std::to_string(shapeId) + "\" r:id=\"" + id +
                           "\" name=\"" + name + "\"";
  if (!anchored) return base + "/>";
  return base + "><controlPr defaultSize=\"0\" autoLine=\"0\" r:id=\"rIdImage\"><anchor>" +
         marker("from", column, row) + marker("to", column + 2, row + 1) +
         "</anchor></controlPr></control>";
}

// The legacy drawing's picture of an ActiveX control: anchored from (column, row) to
// (column + 2, row + 1).
inline std::string PictShape(int shapeId, const std::string& name, int column, int row,
                             bool hidden = false) {
  return "<v:shape id=\"" + name + "\" o:spid=\"_x0000_s" + std::to_string(shapeId) +
         "\" type=\"#_x0000_t201\" style=\"position:absolute" +
         (hidden ? ";visibility:hidden" : "") +
         "\" stroked=\"f\"><v:imagedata o:relid=\"rId1\" o:title=\"\"/><x:ClientData "
         "ObjectType=\"Pict\"><x:SizeWithCells/><x:Anchor>" +
         std::to_string(column) + ", 0, " + std::to_string(row) + ", 0, " +
         std::to_string(column + 2) + ", 0, " + std::to_string(row + 1) +
         ", 0</x:Anchor><x:CF>Pict</x:CF><x:AutoPict/></x:ClientData></v:shape>";
}

// Sheet controls: "Bagged" (property bag, checked, at B2), "Streamed" (stream, checked, placed
// by the legacy drawing at B5), "Broken" (a stream cut short, at B8), "Text" (a text box, hidden,
// at E2), "Lost" (its part missing) and "Scroll" (a scroll bar at -5, at E5).
inline DrawingBook ActiveXBook() {
  DrawingBook book;
  book.drawing = DrawingXml("");
  const std::string controls = ListedControl(1025, "rIdX1", "Bagged", true, 1, 1) +
                               ListedControl(1026, "rIdX2", "Streamed", false, 0, 0) +
                               ListedControl(1027, "rIdX3", "Broken", true, 1, 7) +
                               ListedControl(1028, "rIdX4", "Text", true, 4, 1) +
                               ListedControl(1029, "rIdX5", "Lost", true, 4, 7) +
                               ListedControl(1030, "rIdX6", "Scroll", true, 4, 4);
  book.sheetExtra = LegacyDrawingWithControls(controls);
  book.sheetRelationships = Rel("rIdVml", "vmlDrawing", "../drawings/vmlDrawing1.vml") +
                            Rel("rIdX1", "control", "../activeX/activeX1.xml") +
                            Rel("rIdX2", "control", "../activeX/activeX2.xml") +
                            Rel("rIdX3", "control", "../activeX/activeX3.xml") +
                            Rel("rIdX4", "control", "../activeX/activeX4.xml") +
                            Rel("rIdX5", "control", "../activeX/activeX5.xml") +
                            Rel("rIdX6", "control", "../activeX/activeX6.xml");
  const std::string vml =
      VmlDocument(PictShape(1025, "Bagged", 1, 1) + PictShape(1026, "Streamed", 1, 4) +
                  PictShape(1027, "Broken", 1, 7) + PictShape(1028, "Text", 4, 1, true));
  const std::string stream = CheckBoxClassBytes() + CheckedStream();
  book.parts = {
      {"xl/drawings/vmlDrawing1.vml", vml},
      {"xl/activeX/activeX1.xml", BagXml(kCheckBoxClass, "Subscribe", "1")},
      {"xl/activeX/activeX2.xml", StreamXml(kCheckBoxClass)},
      {"xl/activeX/_rels/activeX2.xml.rels", BinaryRelationship("activeX2.bin")},
      {"xl/activeX/activeX2.bin", stream},
      {"xl/activeX/activeX3.xml", StreamXml(kCheckBoxClass)},
      {"xl/activeX/_rels/activeX3.xml.rels", BinaryRelationship("activeX3.bin")},
      {"xl/activeX/activeX3.bin", stream.substr(0, 50)},
      {"xl/activeX/activeX4.xml", BagXml(kTextBoxClass, "", "typed")},
      {"xl/activeX/activeX6.xml", BagXml(kScrollBarClass, "", "-5")},
  };
  return book;
}

}  // namespace vx::spreadsheet::xlsx::testing
