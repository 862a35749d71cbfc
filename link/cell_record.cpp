#include "link/cell_record.h"

#include <algorithm>
#include <cstring>

namespace vx {
namespace {

constexpr bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// How many units of `text`, from the start, fit in `room` units without splitting a
// surrogate pair.
std::size_t WholeCharactersThatFit(std::u16string_view text, std::size_t room) {
  if (text.size() <= room) return text.size();
  std::size_t length = room;
  if (length > 0 && IsHighSurrogate(text[length - 1]) && IsLowSurrogate(text[length])) --length;
  return length;
}

// Zeroes a buffer from `length` to its end. A buffer holds its text and zeros after it, as
// ClearCellRecord leaves it and the writers here keep it, so only what an earlier, longer
// text left is written over: up to the first unit that is already zero. Zeroing the whole
// rest of the 4,096-unit text buffer for every cell cost more than filling it.
void ZeroFrom(std::span<char16_t> buffer, std::size_t length) {
  for (std::size_t i = length; i < buffer.size() && buffer[i] != u'\0'; ++i)
    buffer[i] = u'\0';
}

}  // namespace

void ClearCellRecord(CellRecord& record) {
  std::memset(&record, 0, sizeof record);
  record.recordSize = kCellRecordSize;
}

std::span<const std::uint8_t, sizeof(CellRecord)> RecordBytes(const CellRecord& record) {
  return std::span<const std::uint8_t, sizeof(CellRecord)>(
      reinterpret_cast<const std::uint8_t*>(&record), sizeof(CellRecord));
}

bool CopyToBuffer(std::span<char16_t> buffer, std::u16string_view text) {
  if (buffer.empty()) return text.empty();
  const auto length = WholeCharactersThatFit(text, buffer.size() - 1);
  std::copy_n(text.begin(), length, buffer.begin());
  ZeroFrom(buffer, length);
  return length == text.size();
}

std::u16string_view BufferText(std::span<const char16_t> buffer) {
  const auto end = std::find(buffer.begin(), buffer.end(), u'\0');
  return std::u16string_view(buffer.data(), static_cast<std::size_t>(end - buffer.begin()));
}

std::u16string EscapeCellText(std::u16string_view text) {
  std::u16string escaped;
  escaped.reserve(text.size());
  for (const char16_t c : text) {
    if (IsEscapedInCellText(c)) escaped.push_back(u'\\');
    escaped.push_back(c);
  }
  return escaped;
}

bool SetCellText(CellRecord& record, std::u16string_view displayedText) {
  std::span<char16_t> buffer(record.text);
  if (displayedText.size() >= kMaxSentTextLength) {
    ZeroFrom(buffer, 0);
    return false;
  }
  // Whole characters go in while they fit: an escape pair or a surrogate pair counts as one.
  const std::size_t room = buffer.size() - 1;
  std::size_t length = 0;
  std::size_t i = 0;
  while (i < displayedText.size()) {
    const char16_t c = displayedText[i];
    std::size_t units = 1;
    if (IsHighSurrogate(c) && i + 1 < displayedText.size() && IsLowSurrogate(displayedText[i + 1]))
      units = 2;
    const std::size_t width = IsEscapedInCellText(c) ? 2 : units;
    if (length + width > room) break;
    if (IsEscapedInCellText(c)) buffer[length++] = u'\\';
    for (std::size_t k = 0; k < units; ++k)
      buffer[length++] = displayedText[i + k];
    i += units;
  }
  ZeroFrom(buffer, length);
  return i == displayedText.size();
}

void SetCheckBoxGlyph(CellRecord& record, bool value) {
  const char16_t glyph = value ? kCheckBoxTrueGlyph : kCheckBoxFalseGlyph;
  CopyToBuffer(record.text, std::u16string_view(&glyph, 1));
}

void MakeHiddenCellRecord(CellRecord& record, double width, double height,
                          std::u16string_view rangeAddress, std::u16string_view sheetName) {
  ClearCellRecord(record);
  record.width = width;
  record.height = height;
  record.underline = kUnderlineNone;
  CopyToBuffer(record.rangeAddress, rangeAddress);
  CopyToBuffer(record.sheetName, sheetName);
}

RichTextRunWriter::RichTextRunWriter(CellRecord& record)
    : buffer_(record.richTextRuns), length_(BufferText(buffer_).size()) {
  // A list that already fills the buffer has no room for another run.
  closed_ = length_ == buffer_.size();
}

bool RichTextRunWriter::Append(std::u16string_view run) {
  if (closed_) return false;
  const std::size_t separator = length_ > 0 ? 1 : 0;
  if (length_ + separator + run.size() > buffer_.size() - 1) {
    closed_ = true;
    return false;
  }
  if (separator) buffer_[length_++] = u':';
  std::ranges::copy(run, buffer_.begin() + length_);
  length_ += run.size();
  buffer_[length_] = u'\0';
  return true;
}

}  // namespace vx
