// Writes one JSON object straight into a string, member by member, in the order given: the
// capture writes a line per message this way, without building a document first. Members
// are written through a pointer into room made ahead (the most each value can take); the
// string is cut to what was written when the outermost object ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx::receiver {

class JsonObjectWriter {
 public:
  // Opens an object at the end of `out`.
  explicit JsonObjectWriter(std::string& out);

  void Integer(std::string_view key, std::int64_t value);
  // The shortest text that reads back as the same double, with ".0" on whole numbers;
  // null for NaN and the infinities, which JSON cannot hold.
  void Real(std::string_view key, double value);
  // UTF-16 text as UTF-8; a lone surrogate becomes U+FFFD.
  void Text(std::string_view key, std::u16string_view value);
  // ASCII text (names and tags of the capture itself).
  void Text(std::string_view key, std::string_view asciiValue);
  // Opens an object as the value of `key`; close it with End before the next member.
  void BeginObject(std::string_view key);
  // Closes the innermost open object; closing the outermost one finishes the string.
  void End();

 private:
  // Makes room for `size` more bytes at the write position.
  void Reserve(std::size_t size);
  // Writes the separator and the key, with room for `valueSize` bytes after them.
  void Key(std::string_view key, std::size_t valueSize);

  std::string& out_;
  std::size_t at_;  // the write position in `out_`, whose size is the room made so far
  int depth_ = 1;
  bool first_ = true;
};

}  // namespace vx::receiver
