/*
 * Assembles a WMF as a list of 16-bit words and emits it little-endian. Each drawing or state call
 * appends one record through Record: its size in words (low word first), the function, then its
 * parameters, many of them in reverse order as WMF keeps them. Create calls return the
 * object-table index from TakeSlot, and DeleteObject frees that index for reuse, so indexes stay
 * small. Finish appends the end record and puts the 9-word header in front, with the total size,
 * the table size and the largest record.
 */
#include "spreadsheet/render/wmf_writer.h"

#include <algorithm>
#include <array>

namespace vx::spreadsheet::render {
namespace {

// Keeps the two's-complement bits, so −1 becomes 0xFFFF.
std::uint16_t Word(std::int16_t value) {
  return static_cast<std::uint16_t>(value);
}

// A COLORREF: red, green, blue and a zero byte, little-endian.
std::array<std::uint16_t, 2> ColorRef(std::uint32_t rgb) {
  // 0x336699 becomes the words 0x6633 and 0x0099, which are the bytes 33 66 99 00 in order.
  const std::uint16_t red = (rgb >> 16) & 0xFF, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
  return {static_cast<std::uint16_t>(red | green << 8), blue};
}

void PutWord(std::vector<std::uint8_t>& bytes, std::uint16_t word) {
  bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(word >> 8));
}

// Bytes two by two into little-endian words, the last padded with 0.
void PackBytes(std::string_view bytes, std::vector<std::uint16_t>& words) {
  // The bytes 0x41 0x42 0x43 give the words 0x4241 and 0x0043; an empty view adds nothing.
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const auto low = static_cast<std::uint8_t>(bytes[i]);
    const auto high = i + 1 < bytes.size() ? static_cast<std::uint8_t>(bytes[i + 1]) : 0;
    words.push_back(static_cast<std::uint16_t>(low | high << 8));
  }
}

}  // namespace

void WmfWriter::Record(std::uint16_t function, std::span<const std::uint16_t> parameters) {
  // The size counts the three header words too, so a record with one parameter is 4 words long.
  const std::uint32_t size = static_cast<std::uint32_t>(3 + parameters.size());
  words_.push_back(static_cast<std::uint16_t>(size & 0xFFFF));
  words_.push_back(static_cast<std::uint16_t>(size >> 16));
  words_.push_back(function);
  words_.insert(words_.end(), parameters.begin(), parameters.end());
  // The header needs the size of the largest record.
  maxRecord_ = std::max(maxRecord_, size);
}

std::uint16_t WmfWriter::TakeSlot() {
  // A player puts each new object in the lowest empty table entry, and the lowest free index here
  // matches that; the table grows only when every entry is in use.
  auto free = std::find(slots_.begin(), slots_.end(), false);
  if (free == slots_.end()) free = slots_.insert(slots_.end(), false);
  *free = true;
  return static_cast<std::uint16_t>(free - slots_.begin());
}

void WmfWriter::SetMapMode(std::uint16_t mode) {
  const std::array<std::uint16_t, 1> parameters{mode};
  Record(wmf::kSetMapMode, parameters);
}

void WmfWriter::SetWindowOrg(std::int16_t x, std::int16_t y) {
  // WMF stores y before x.
  const std::array<std::uint16_t, 2> parameters{Word(y), Word(x)};
  Record(wmf::kSetWindowOrg, parameters);
}

void WmfWriter::SetWindowExt(std::int16_t width, std::int16_t height) {
  const std::array<std::uint16_t, 2> parameters{Word(height), Word(width)};
  Record(wmf::kSetWindowExt, parameters);
}

std::uint16_t WmfWriter::CreatePen(std::uint16_t style, std::int16_t width, std::uint32_t rgb) {
  const auto color = ColorRef(rgb);
  // Style, the width as a point (its y unused), the colour.
  const std::array<std::uint16_t, 5> parameters{style, Word(width), 0, color[0], color[1]};
  Record(wmf::kCreatePenIndirect, parameters);
  return TakeSlot();
}

std::uint16_t WmfWriter::CreateBrush(std::uint16_t style, std::uint32_t rgb) {
  const auto color = ColorRef(rgb);
  // Style, colour, hatch.
  const std::array<std::uint16_t, 4> parameters{style, color[0], color[1], 0};
  Record(wmf::kCreateBrushIndirect, parameters);
  return TakeSlot();
}

void WmfWriter::SelectObject(std::uint16_t slot) {
  const std::array<std::uint16_t, 1> parameters{slot};
  Record(wmf::kSelectObject, parameters);
}

void WmfWriter::DeleteObject(std::uint16_t slot) {
  const std::array<std::uint16_t, 1> parameters{slot};
  Record(wmf::kDeleteObject, parameters);
  // An out-of-range slot still writes the record but changes no bookkeeping.
  if (slot < slots_.size()) slots_[slot] = false;
}

void WmfWriter::Rectangle(std::int16_t left, std::int16_t top, std::int16_t right,
                          std::int16_t bottom) {
  // The corners are stored in reverse order: bottom, right, top, left.
  const std::array<std::uint16_t, 4> parameters{Word(bottom), Word(right), Word(top), Word(left)};
  Record(wmf::kRectangle, parameters);
}

void WmfWriter::Ellipse(std::int16_t left, std::int16_t top, std::int16_t right,
                        std::int16_t bottom) {
  const std::array<std::uint16_t, 4> parameters{Word(bottom), Word(right), Word(top), Word(left)};
  Record(wmf::kEllipse, parameters);
}

void WmfWriter::RoundRect(std::int16_t left, std::int16_t top, std::int16_t right,
                          std::int16_t bottom, std::int16_t cornerWidth,
                          std::int16_t cornerHeight) {
  const std::array<std::uint16_t, 6> parameters{Word(cornerHeight), Word(cornerWidth), Word(bottom),
                                                Word(right),        Word(top),         Word(left)};
  Record(wmf::kRoundRect, parameters);
}

void WmfWriter::Points(std::uint16_t function, std::span<const WmfPoint> points) {
  // The count is a single word, so points past 32767 are dropped.
  points = points.first(std::min<std::size_t>(points.size(), 32767));
  std::vector<std::uint16_t> parameters;
  parameters.reserve(1 + 2 * points.size());
  parameters.push_back(static_cast<std::uint16_t>(points.size()));
  for (const WmfPoint& point : points) {
    parameters.push_back(Word(point.x));
    parameters.push_back(Word(point.y));
  }
  Record(function, parameters);
}

void WmfWriter::Polygon(std::span<const WmfPoint> points) {
  Points(wmf::kPolygon, points);
}

void WmfWriter::Polyline(std::span<const WmfPoint> points) {
  Points(wmf::kPolyline, points);
}

std::uint16_t WmfWriter::CreateFont(const WmfFont& font) {
  constexpr std::uint16_t kNormal = 400, kBold = 700;
  constexpr std::uint8_t kAnsiCharset = 0, kProofQuality = 2;
  // The fields follow the 16-bit LOGFONT layout, with two byte-sized fields to a word, low byte
  // first.
  std::vector<std::uint16_t> parameters{
      Word(font.height),
      0,  // width: from the height
      Word(font.escapement),
      Word(font.escapement),  // orientation of each character: along the text
      font.bold ? kBold : kNormal,
      static_cast<std::uint16_t>((font.italic ? 1 : 0) | (font.underline ? 1 : 0) << 8),
      static_cast<std::uint16_t>(0 | kAnsiCharset << 8),  // no strike-out
      0,                                                  // default precisions
      static_cast<std::uint16_t>(kProofQuality),          // default pitch and family
  };
  // The face in a 32-byte field, terminated.
  std::string face = font.face.substr(0, std::min(font.face.size(), wmf::kMaxFaceBytes));
  // After being cut to kMaxFaceBytes, the face is padded with zeros, or cut, to exactly 32 bytes.
  face.resize(32, '\0');
  PackBytes(face, parameters);
  Record(wmf::kCreateFontIndirect, parameters);
  return TakeSlot();
}

void WmfWriter::SetTextColor(std::uint32_t rgb) {
  const auto color = ColorRef(rgb);
  Record(wmf::kSetTextColor, color);
}

void WmfWriter::SetBkMode(std::uint16_t mode) {
  const std::array<std::uint16_t, 1> parameters{mode};
  Record(wmf::kSetBkMode, parameters);
}

void WmfWriter::SetTextAlign(std::uint16_t align) {
  const std::array<std::uint16_t, 1> parameters{align};
  Record(wmf::kSetTextAlign, parameters);
}

void WmfWriter::ExtTextOut(WmfPoint at, std::string_view text) {
  // Capped at 32767 bytes so that the count fits; PackBytes pads an odd count.
  text = text.substr(0, std::min<std::size_t>(text.size(), 32767));
  // y, x, the byte count, no options (no clipping or opaque rectangle), the bytes.
  std::vector<std::uint16_t> parameters{Word(at.y), Word(at.x),
                                        static_cast<std::uint16_t>(text.size()), 0};
  PackBytes(text, parameters);
  Record(wmf::kExtTextOut, parameters);
}

std::vector<std::uint8_t> WmfWriter::Finish() {
  Record(wmf::kEof, {});
  // The total counts the header and all records, including the end record just added.
  const std::uint32_t total = static_cast<std::uint32_t>(wmf::kHeaderBytes / 2 + words_.size());
  std::vector<std::uint8_t> bytes;
  bytes.reserve(total * 2);
  PutWord(bytes, 1);       // a metafile in memory
  PutWord(bytes, 9);       // header size in words
  PutWord(bytes, 0x0300);  // version
  PutWord(bytes, static_cast<std::uint16_t>(total & 0xFFFF));
  PutWord(bytes, static_cast<std::uint16_t>(total >> 16));
  // Slots are reused, so this is the largest number of objects alive at once.
  PutWord(bytes, static_cast<std::uint16_t>(slots_.size()));
  PutWord(bytes, static_cast<std::uint16_t>(maxRecord_ & 0xFFFF));
  PutWord(bytes, static_cast<std::uint16_t>(maxRecord_ >> 16));
  PutWord(bytes, 0);  // no members
  for (std::uint16_t word : words_)
    PutWord(bytes, word);
  return bytes;
}

}  // namespace vx::spreadsheet::render
