// Files and folders as the system needs them: whole-file reads and replacements, one-level
// folder creation, and tests of what exists. Errors are errno values; 0 is success.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// Writes `bytes` to a temporary file beside `path` and renames it over `path`, so that a
// failed save never leaves a partial file under the chosen name.
int ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes);
// The whole regular file; EFBIG when it holds more than `limit` bytes, EISDIR when it is not
// a regular file.
int ReadFileUpTo(const std::string& path, std::uintmax_t limit, std::vector<std::uint8_t>* bytes);

// Creates one folder level (its parent must exist): 0, or EEXIST, ENOENT and the like.
int CreateFolder(std::u16string_view path);
bool PathExists(std::u16string_view path);
// An existing file (or folder) that cannot be opened for writing; false for a missing one.
bool ExistsButCannotBeWritten(std::u16string_view path);

}  // namespace vx
