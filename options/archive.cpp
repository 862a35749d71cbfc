// Archive integers, reals and strings, read and written little-endian.
#include "options/archive.h"

#include <array>
#include <bit>
#include <cstring>

namespace vx {
namespace {

constexpr std::uint8_t kByteEscape = 0xFF;
constexpr std::uint16_t kUnicodeTag = 0xFFFE;
constexpr std::uint16_t kWordEscape = 0xFFFF;
constexpr std::uint32_t kDwordEscape = 0xFFFFFFFF;

// Builds the value from the last byte down, so the first byte ends lowest; for example, {0x34,
// 0x12} gives 0x1234. At most 8 bytes fit.
std::uint64_t LittleEndian(std::span<const std::uint8_t> bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = bytes.size(); i-- > 0;)
    value = (value << 8) | bytes[i];
  return value;
}

}  // namespace

// Bytes 0x80 to 0x9F go through the 32-entry table, and every other byte keeps its own value as
// the code unit.
char16_t Windows1252ToUtf16(std::uint8_t byte) {
  static constexpr std::array<char16_t, 32> kHigh = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
  return byte;
}

// A short read moves the position to the end, so later reads fail too, before throwing kEndOfFile.
std::span<const std::uint8_t> ArchiveReader::Take(std::size_t count) {
  if (count > remaining()) {
    position_ = bytes_.size();
    throw ArchiveError(ArchiveError::Kind::kEndOfFile, "unexpected end of file");
  }
  const auto taken = bytes_.subspan(position_, count);
  position_ += count;
  return taken;
}

std::int32_t ArchiveReader::ReadInt32() {
  // The four bytes are taken as a two's-complement value, so FF FF FF FF reads as -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(LittleEndian(Take(4))));
}

double ArchiveReader::ReadDouble() {
  // The eight bytes are reinterpreted bit for bit as a double.
  return std::bit_cast<double>(LittleEndian(Take(8)));
}

// A byte below 255 is the length; else a word, which may be the Unicode tag (then the
// length follows in the same forms), below 0xFFFF the length, else a dword, and past
// 0xFFFFFFFF a quad word.
std::uint64_t ArchiveReader::ReadLength(bool* wide) {
  *wide = false;
  std::uint8_t byteLength = Take(1)[0];
  if (byteLength < kByteEscape) return byteLength;
  auto wordLength = static_cast<std::uint16_t>(LittleEndian(Take(2)));
  // For example, the bytes FF FE FF 05 mark a wide string of 5 units.
  if (wordLength == kUnicodeTag) {
    *wide = true;
    byteLength = Take(1)[0];
    if (byteLength < kByteEscape) return byteLength;
    wordLength = static_cast<std::uint16_t>(LittleEndian(Take(2)));
  }
  if (wordLength < kWordEscape) return wordLength;
  const auto dwordLength = static_cast<std::uint32_t>(LittleEndian(Take(4)));
  if (dwordLength < kDwordEscape) return dwordLength;
  return LittleEndian(Take(8));
}

std::u16string ArchiveReader::ReadString() {
  bool wide = false;
  const std::uint64_t length = ReadLength(&wide);
  const std::uint64_t unit = wide ? 2 : 1;
  // The length is compared with remaining() divided by the unit size, so a huge length cannot
  // overflow the product. A wide length of 10 with 15 bytes left fails, since 10 is more than 7.
  if (length > remaining() / unit) {
    position_ = bytes_.size();
    throw ArchiveError(ArchiveError::Kind::kBadString, "string longer than the file");
  }
  const auto characters = Take(static_cast<std::size_t>(length * unit));
  std::u16string text;
  text.reserve(static_cast<std::size_t>(length));
  for (std::size_t i = 0; i < characters.size(); i += unit) {
    // Wide units are read low byte first; surrogate pairs pass through as two units.
    text.push_back(wide ? static_cast<char16_t>(characters[i] | (characters[i + 1] << 8))
                        : Windows1252ToUtf16(characters[i]));
  }
  return text;
}

// Writes the low `size` bytes of the value, least significant first.
void ArchiveWriter::Put(std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i)
    bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void ArchiveWriter::WriteInt32(std::int32_t value) {
  Put(static_cast<std::uint32_t>(value), 4);
}

void ArchiveWriter::WriteDouble(double value) {
  Put(std::bit_cast<std::uint64_t>(value), 8);
}

// Every string is written in the wide form with the tag, however short. "ab" becomes FF, FE FF,
// 02, then 61 00 62 00.
void ArchiveWriter::WriteString(std::u16string_view text) {
  Put(kByteEscape, 1);
  Put(kUnicodeTag, 2);
  const std::uint64_t length = text.size();
  if (length < kByteEscape) {
    Put(length, 1);
  } else if (length < kUnicodeTag) {
    Put(kByteEscape, 1);
    Put(length, 2);
  } else if (length < kDwordEscape) {
    Put(kByteEscape, 1);
    Put(kWordEscape, 2);
    Put(length, 4);
  } else {
    Put(kByteEscape, 1);
    Put(kWordEscape, 2);
    Put(kDwordEscape, 4);
    Put(length, 8);
  }
  for (const char16_t c : text)
    Put(c, 2);
}

}  // namespace vx
