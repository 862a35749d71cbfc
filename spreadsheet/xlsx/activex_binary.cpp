#include "spreadsheet/xlsx/activex_binary.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace vx::spreadsheet::xlsx {
namespace {

constexpr std::size_t kClassIdBytes = 16;

// The classes that persist the value-holding layout.
constexpr std::array<std::string_view, 6> kValueControls = {
    "{8BD21D40-EC42-11CE-9E0D-00AA006002F3}",  // check box
    "{8BD21D50-EC42-11CE-9E0D-00AA006002F3}",  // option button
    "{8BD21D60-EC42-11CE-9E0D-00AA006002F3}",  // toggle button
    "{8BD21D10-EC42-11CE-9E0D-00AA006002F3}",  // text box
    "{8BD21D20-EC42-11CE-9E0D-00AA006002F3}",  // list box
    "{8BD21D30-EC42-11CE-9E0D-00AA006002F3}",  // combo box
};

// The properties of the mask, bit by bit, and the bytes each takes in the data block (0: not
// in the data block). Bit 8, the size, is in the block of extra data that follows.
constexpr std::array<std::uint8_t, 33> kFieldBytes = {
    4, 4, 4, 4, 1, 1, 1, 1,  // various bits, back colour, fore colour, max length, border
                             // style, scroll bars, display style, mouse pointer
    0, 2, 4, 2, 2, 2, 2, 2,  // size, password char, list width, bound column, text column,
                             // column count, list rows, column info count
    1, 1, 1, 0, 1, 1, 4, 4,  // match entry, list style, show drop button, unused, drop button
                             // style, multi select, value, caption
    4, 4, 1, 2, 2, 2, 0, 0,  // picture position, border colour, 3-D effect, mouse icon,
                             // picture, accelerator, unused, reserved
    4};                      // group name
constexpr int kValueBit = 22;
constexpr int kCaptionBit = 23;
constexpr int kGroupNameBit = 32;
constexpr int kSizeBit = 8;
constexpr std::uint32_t kCompressed = 0x80000000u;

std::string ClassIdOf(std::span<const std::uint8_t> bytes) {
  const auto word = [&](std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
      value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
  };
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", word(0, 4),
                word(4, 2), word(6, 2), bytes[8], bytes[9], bytes[10], bytes[11], bytes[12],
                bytes[13], bytes[14], bytes[15]);
  return text;
}

// Little-endian reads within [0, end) of the stream, aligned as the layout aligns them: to
// the field's own size, counted from the start of the stream.
class StreamReader {
 public:
  explicit StreamReader(std::span<const std::uint8_t> stream) : stream_(stream) {}

  void Limit(std::size_t end) { end_ = std::clamp(end, position_, stream_.size()); }
  bool Align(std::size_t to) {
    const std::size_t rest = position_ % to;
    return rest == 0 || Skip(to - rest);
  }
  bool Skip(std::size_t count) {
    if (count > end_ - position_) return false;
    position_ += count;
    return true;
  }
  std::optional<std::uint64_t> Read(std::size_t count) {
    if (!Align(count) || count > end_ - position_) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;)
      value = value << 8 | stream_[position_ + i];
    position_ += count;
    return value;
  }
  // A string of `count` bytes: one byte a character when compressed, else UTF-16.
  std::optional<std::u16string> String(std::uint32_t sizeAndFlag) {
    const bool compressed = (sizeAndFlag & kCompressed) != 0;
    const std::size_t count = sizeAndFlag & ~kCompressed;
    if (count == 0) return std::u16string();
    if (!Align(4) || count > end_ - position_ || (!compressed && count % 2 != 0)) {
      return std::nullopt;
    }
    std::u16string text;
    for (std::size_t i = 0; i < count; i += compressed ? 1 : 2) {
      const std::uint8_t low = stream_[position_ + i];
      text.push_back(compressed ? char16_t{low}
                                : static_cast<char16_t>(low | stream_[position_ + i + 1] << 8));
    }
    position_ += count;
    return text;
  }

 private:
  std::span<const std::uint8_t> stream_;
  std::size_t position_ = 0;
  std::size_t end_ = 0;
};

}  // namespace

bool ReadActiveXBinary(std::span<const std::uint8_t> bytes, model::ActiveXControl& control) {
  bool known = false;
  for (std::string_view id : kValueControls)
    known = known || id == control.classId;
  if (!known || bytes.size() < kClassIdBytes || ClassIdOf(bytes) != control.classId) return false;

  const std::span<const std::uint8_t> stream = bytes.subspan(kClassIdBytes);
  StreamReader reader(stream);
  reader.Limit(12);
  const auto minor = reader.Read(1), major = reader.Read(1), size = reader.Read(2);
  const auto maskLow = reader.Read(4), maskHigh = reader.Read(4);
  if (!minor || !major || !size || !maskLow || !maskHigh || *minor != 0 || *major != 2 ||
      *size < 8 || 4 + *size > stream.size()) {
    return false;
  }
  // The data and extra-data blocks end `size` bytes after the size field.
  reader.Limit(4 + *size);
  const std::uint64_t mask = *maskHigh << 32 | *maskLow;
  const auto has = [&](int bit) { return (mask >> bit & 1) != 0; };

  std::uint32_t value = 0, caption = 0, groupName = 0;
  for (int bit = 0; bit < static_cast<int>(kFieldBytes.size()); ++bit) {
    if (!has(bit) || kFieldBytes[static_cast<std::size_t>(bit)] == 0) continue;
    const auto field = reader.Read(kFieldBytes[static_cast<std::size_t>(bit)]);
    if (!field) return false;
    if (bit == kValueBit) value = static_cast<std::uint32_t>(*field);
    if (bit == kCaptionBit) caption = static_cast<std::uint32_t>(*field);
    if (bit == kGroupNameBit) groupName = static_cast<std::uint32_t>(*field);
  }
  if (!reader.Align(4) || (has(kSizeBit) && !reader.Skip(8))) return false;
  const auto valueText = reader.String(value);
  const auto captionText = valueText ? reader.String(caption) : std::nullopt;
  if (!valueText || !captionText || (groupName != 0 && !reader.String(groupName))) return false;
  control.value = *valueText;
  control.caption = *captionText;
  return true;
}

}  // namespace vx::spreadsheet::xlsx
