// The layers and colours a receiver publishes, read from a text file: the block's lines as
// the drawing side writes them, in UTF-8, turned into the UTF-16LE bytes of the shared
// memory with their terminating NUL.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vx::receiver {

// Files larger than this are refused: a drawing's layer list is far smaller.
inline constexpr std::uintmax_t kMaxLayerFileBytes = 4 << 20;

// Nothing, with `error` saying why, when the file cannot be read or is too large.
std::optional<std::vector<std::uint8_t>> ReadLayerFile(const std::string& path, std::string& error);

}  // namespace vx::receiver
