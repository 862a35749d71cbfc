/*
 * Reads a UTF-8 text file and returns it as UTF-16LE bytes ending in a two-byte NUL. The size is
 * checked before any byte is read, and each failure fills error with the path and a reason and
 * returns nothing.
 */
#include "receiver/layer_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/base/utf.h"

namespace vx::receiver {

std::optional<std::vector<std::uint8_t>> ReadLayerFile(const std::string& path,
                                                       std::string& error) {
  std::error_code status;
  const auto size = std::filesystem::file_size(path, status);
  if (status) {
    error = path + ": " + status.message();
    return std::nullopt;
  }
  if (size > kMaxLayerFileBytes) {
    error = path + ": larger than " + std::to_string(kMaxLayerFileBytes) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  if (!in.good() && !in.eof()) {
    error = path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  // Two bytes for each UTF-16 unit, plus the terminator: UTF-8 text never gives more units than it
  // has bytes, so this reservation is enough.
  bytes.reserve(2 * text.size() + 2);
  for (const char16_t unit : Utf8ToUtf16(text)) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

}  // namespace vx::receiver
