// Binary archives as the dialog framework writes them: little-endian integers and reals,
// and archive strings (an optional Unicode tag, a length in one of its forms, then the
// characters). The reader never trusts a length: a string longer than what remains of the
// input stops the read before anything is allocated for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// Why a read stopped.
class ArchiveError : public std::runtime_error {
 public:
  enum class Kind { kEndOfFile, kBadString };
  ArchiveError(Kind kind, const char* what) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

class ArchiveReader {
 public:
  explicit ArchiveReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::int32_t ReadInt32();
  double ReadDouble();
  // A string with or without the Unicode tag; without it, the characters are single bytes
  // of the Windows-1252 code page.
  std::u16string ReadString();

  std::size_t remaining() const { return bytes_.size() - position_; }

 private:
  std::span<const std::uint8_t> Take(std::size_t count);
  std::uint64_t ReadLength(bool* wide);

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

class ArchiveWriter {
 public:
  void WriteInt32(std::int32_t value);
  void WriteDouble(double value);
  // Always with the Unicode tag, the length in its shortest form.
  void WriteString(std::u16string_view text);

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  void Put(std::uint64_t value, int size);

  std::vector<std::uint8_t> bytes_;
};

// One byte of the Windows-1252 code page as UTF-16 (the five unassigned bytes map to
// themselves, as Windows does).
char16_t Windows1252ToUtf16(std::uint8_t byte);

}  // namespace vx
