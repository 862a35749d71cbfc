/*
 * Turns the fixed-size cell record carried in a WM_COPYDATA payload into one JSON object, and
 * prepares copies of such records for that step. IsCellRecord tells a cell payload apart by its
 * length and its leading size field. AppendCellRecordJson reads the record, in place when it is
 * aligned or through a copy when not, and writes the scalars, then the four borders and two
 * diagonals as nested objects, then the texts. CopyCellRecordForJson copies only the bytes
 * AppendCellRecordJson reads, guided by the kTextFields table.
 */
#include "receiver/cell_record_json.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

#include "link/cell_record.h"
#include "receiver/json_writer.h"
#include "receiver/record_text.h"

namespace vx::receiver {
namespace {

// BeginObject sets the writer to treat the next member as the first, so lineStyle gets no leading
// comma; End then marks the outer object as having members again.
void Border(JsonObjectWriter& json, std::string_view key, const CellBorder& border) {
  json.BeginObject(key);
  json.Integer("lineStyle", border.lineStyle);
  json.Integer("weight", border.weight);
  json.Integer("color", border.color);
  json.Integer("fromCondition", border.fromCondition);
  json.End();
}

// Like Border, but a CellDiagonal is written with three members and no fromCondition.
void Diagonal(JsonObjectWriter& json, std::string_view key, const CellDiagonal& diagonal) {
  json.BeginObject(key);
  json.Integer("lineStyle", diagonal.lineStyle);
  json.Integer("weight", diagonal.weight);
  json.Integer("color", diagonal.color);
  json.End();
}

// The record's texts: where each starts and how many UTF-16 units it holds.
struct TextField {
  std::size_t offset;
  std::size_t units;
};
// The first entry must be the first text buffer in the record, because CopyCellRecordForJson
// copies every byte before kTextFields[0].offset in one piece as the non-text fields.
constexpr TextField kTextFields[] = {
    {offsetof(CellRecord, address), sizeof(CellRecord::address) / sizeof(char16_t)},
    {offsetof(CellRecord, mergeAddress), sizeof(CellRecord::mergeAddress) / sizeof(char16_t)},
    {offsetof(CellRecord, text), sizeof(CellRecord::text) / sizeof(char16_t)},
    {offsetof(CellRecord, formula), sizeof(CellRecord::formula) / sizeof(char16_t)},
    {offsetof(CellRecord, richTextRuns), sizeof(CellRecord::richTextRuns) / sizeof(char16_t)},
    {offsetof(CellRecord, fontName), sizeof(CellRecord::fontName) / sizeof(char16_t)},
    {offsetof(CellRecord, rangeAddress), sizeof(CellRecord::rangeAddress) / sizeof(char16_t)},
    {offsetof(CellRecord, sheetName), sizeof(CellRecord::sheetName) / sizeof(char16_t)},
    {offsetof(CellRecord, numberFormat), sizeof(CellRecord::numberFormat) / sizeof(char16_t)},
};

}  // namespace

bool IsCellRecord(std::span<const std::uint8_t> payload) {
  // The length is tested first, so the four bytes read below always lie inside the payload; memcpy
  // reads them because the payload need not be aligned for an int32.
  if (payload.size() != sizeof(CellRecord)) return false;
  std::int32_t size = 0;
  std::memcpy(&size, payload.data(), sizeof size);
  return size == kCellRecordSize;
}

void AppendCellRecordJson(std::string& out, std::span<const std::uint8_t> payload) {
  // A wrong length throws std::invalid_argument before the writer is made, so nothing is appended
  // to out.
  if (payload.size() != sizeof(CellRecord)) throw std::invalid_argument("not a cell record");
  // The record is read where it lies when it is aligned as a record (a buffer of its own
  // always is); a payload elsewhere is copied into an aligned record first.
  CellRecord copy;
  const CellRecord* record;
  // A zero remainder reads the record where it lies; any other remainder costs one copy of the
  // whole record into the local copy.
  if (reinterpret_cast<std::uintptr_t>(payload.data()) % alignof(CellRecord) == 0) {
    record = std::launder(reinterpret_cast<const CellRecord*>(payload.data()));
  } else {
    std::memcpy(&copy, payload.data(), sizeof copy);
    record = &copy;
  }
  const CellRecord& r = *record;
  // The writer appends after whatever out already holds, and the closing End cuts out back to what
  // was written, dropping the room reserved ahead.
  JsonObjectWriter json(out);
  json.Text("msg", "cell");
  json.Integer("recordSize", r.recordSize);
  json.Real("left", r.left);
  json.Real("top", r.top);
  json.Real("width", r.width);
  json.Real("height", r.height);
  json.Real("mergeWidth", r.mergeWidth);
  json.Real("mergeHeight", r.mergeHeight);
  json.Real("fontSize", r.fontSize);
  json.Integer("orientation", r.orientation);
  json.Integer("indentLevel", r.indentLevel);
  json.Integer("horizontalAlignment", r.horizontalAlignment);
  json.Integer("verticalAlignment", r.verticalAlignment);
  json.Integer("fillColor", r.fillColor);
  json.Integer("fillColorIndex", r.fillColorIndex);
  json.Integer("fillPattern", r.fillPattern);
  json.Integer("patternColor", r.patternColor);
  json.Integer("underline", r.underline);
  json.Integer("fontColor", r.fontColor);
  json.Integer("wrapText", r.wrapText);
  json.Integer("bold", r.bold);
  json.Integer("italic", r.italic);
  json.Integer("strikethrough", r.strikethrough);
  json.Integer("superscript", r.superscript);
  json.Integer("subscript", r.subscript);
  Border(json, "leftBorder", r.leftBorder);
  Border(json, "topBorder", r.topBorder);
  Border(json, "rightBorder", r.rightBorder);
  Border(json, "bottomBorder", r.bottomBorder);
  Diagonal(json, "diagonalDown", r.diagonalDown);
  Diagonal(json, "diagonalUp", r.diagonalUp);
  // Each text stops at its first NUL, or spans the whole buffer when it has none, and is written
  // as UTF-8.
  json.Text("address", RecordText(r.address));
  json.Text("mergeAddress", RecordText(r.mergeAddress));
  json.Text("text", RecordText(r.text));
  json.Text("formula", RecordText(r.formula));
  json.Text("richTextRuns", RecordText(r.richTextRuns));
  json.Text("fontName", RecordText(r.fontName));
  json.Text("rangeAddress", RecordText(r.rangeAddress));
  json.Text("sheetName", RecordText(r.sheetName));
  json.Text("numberFormat", RecordText(r.numberFormat));
  json.End();
}

void CopyCellRecordForJson(std::span<const std::uint8_t> payload, std::vector<std::uint8_t>& into) {
  if (payload.size() != sizeof(CellRecord)) throw std::invalid_argument("not a cell record");
  // resize keeps a reused buffer's contents, and only the ranges copied below change, so bytes
  // past each terminator keep what an earlier record left there.
  into.resize(sizeof(CellRecord));
  std::memcpy(into.data(), payload.data(), kTextFields[0].offset);
  for (const TextField& field : kTextFields) {
    const std::uint8_t* text = payload.data() + field.offset;
    std::size_t units = 0;
    // Counts units up to and including the first NUL, capped at the buffer's length. Example: a
    // 16-unit buffer holding "B2" and then NUL gives units 3 and a 6-byte copy; with no NUL all 16
    // units, 32 bytes, are copied.
    while (units < field.units) {
      char16_t unit;
      // memcpy reads each unit because the payload may not be aligned for char16_t.
      std::memcpy(&unit, text + units * sizeof unit, sizeof unit);
      ++units;
      if (unit == u'\0') break;
    }
    std::memcpy(into.data() + field.offset, text, units * sizeof(char16_t));
  }
}

// Same checks as AppendCellRecordJson, so a wrong length throws here too.
std::string CellRecordJson(std::span<const std::uint8_t> payload) {
  std::string out;
  AppendCellRecordJson(out, payload);
  return out;
}

}  // namespace vx::receiver
