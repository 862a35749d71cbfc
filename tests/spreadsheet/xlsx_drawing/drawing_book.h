// Packages with a drawing written by hand, for what python3-xlsxwriter cannot write.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "spreadsheet/xlsx/loader.h"
#include "tests/spreadsheet/xlsx/zip_builder.h"

namespace vx::spreadsheet::xlsx::testing {

inline constexpr const char* kDrawingPart = "xl/drawings/drawing1.xml";

// A drawing part around anchors.
inline std::string DrawingXml(const std::string& anchors) {
  return "<?xml version=\"1.0\"?><xdr:wsDr "
         "xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
         "xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\">" +
         anchors + "</xdr:wsDr>";
}

// A two-cell anchor around one object: from (column, row) to (column, row), no offsets.
inline std::string TwoCell(int fromColumn, int fromRow, int toColumn, int toRow,
                           const std::string& object) {
  const auto marker = [](const char* name, int column, int row) {
    return std::string("<xdr:") + name + "><xdr:col>" + std::to_string(column) +
           "</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" + std::to_string(row) +
           "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:" + name + ">";
  };
  return "<xdr:twoCellAnchor>" + marker("from", fromColumn, fromRow) +
         marker("to", toColumn, toRow) + object + "<xdr:clientData/></xdr:twoCellAnchor>";
}

inline std::string RelationshipsXml(const std::string& relationships) {
  return "<?xml version=\"1.0\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
         relationships + "</Relationships>";
}

// The sheet's reference to its VML drawing (relationship "rIdVml") and its list of controls.
inline std::string LegacyDrawingWithControls(const std::string& controls) {
  return "<legacyDrawing r:id=\"rIdVml\"/><mc:AlternateContent "
         "xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
         "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"><mc:Choice "
         "Requires=\"x14\"><controls>" +
         controls + "</controls></mc:Choice></mc:AlternateContent>";
}

// A VML drawing part holding `shapes`, with the namespaces its shapes use.
inline std::string VmlDocument(const std::string& shapes) {
  return "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" "
         "xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
         "xmlns:x=\"urn:schemas-microsoft-com:office:excel\">" +
         shapes + "</xml>";
}

inline std::string Rel(const std::string& id, const std::string& type, const std::string& target) {
  return "<Relationship Id=\"" + id +
         "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" + type +
         "\" Target=\"" + target + "\"/>";
}

struct DrawingBook {
  std::string drawing;               // the drawing part; empty: none
  std::string drawingRelationships;  // Relationship elements of the drawing part
  std::string sheetExtra;            // XML after <drawing/> in the worksheet
  std::string sheetRelationships;    // further Relationship elements of the worksheet
  std::vector<PartText> parts;       // media, charts, legacy drawings...
};

inline std::vector<std::uint8_t> BuildDrawingBook(const DrawingBook& input) {
  MinimalBook book;
  book.sheets = {{"Sheet1", SheetXml("", "", "<drawing r:id=\"rIdDrawing\"/>" + input.sheetExtra)}};
  book.replace.push_back(
      {"xl/worksheets/_rels/sheet1.xml.rels",
       RelationshipsXml(Rel("rIdDrawing", "drawing", "../drawings/drawing1.xml") +
                        input.sheetRelationships)});
  if (!input.drawing.empty()) book.replace.push_back({kDrawingPart, input.drawing});
  if (!input.drawingRelationships.empty()) {
    book.replace.push_back(
        {"xl/drawings/_rels/drawing1.xml.rels", RelationshipsXml(input.drawingRelationships)});
  }
  for (const PartText& part : input.parts)
    book.replace.push_back(part);
  return BuildBook(book);
}

inline std::unique_ptr<model::Workbook> LoadDrawingBook(const DrawingBook& input) {
  const auto bytes = BuildDrawingBook(input);
  return LoadWorkbookFromBytes(bytes);
}

}  // namespace vx::spreadsheet::xlsx::testing
