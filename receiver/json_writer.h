// Writes one JSON object straight into a string, member by member, in the order given: the
// capture writes a line per message this way, without building a document first. Members
// are written through a pointer into room made ahead (the most each value can take); the
// string is cut to what was written when the outermost object ends.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vx::receiver {

class JsonObjectWriter {
 public:
  // Opens an object at the end of `out`.
  explicit JsonObjectWriter(std::string& out);

  void Integer(std::string_view key, std::int64_t value) {
    char* at = Key(key, 24);
    at_ = static_cast<std::size_t>(std::to_chars(at, at + 24, value).ptr - out_.data());
  }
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
  // Makes room for `size` more bytes at the write position. Members are written inline,
  // a few hundred to a line, so that a literal key is copied without a call.
  void Reserve(std::size_t size) {
    if (out_.size() - at_ < size) Grow(size);
  }
  void Grow(std::size_t size);
  // Writes the separator and the key, with room for `valueSize` bytes after them; returns
  // where the value goes.
  char* Key(std::string_view key, std::size_t valueSize) {
    Reserve(key.size() + 4 + valueSize);
    char* at = out_.data() + at_;
    if (!first_) *at++ = ',';
    first_ = false;
    *at++ = '"';
    std::memcpy(at, key.data(), key.size());
    at += key.size();
    *at++ = '"';
    *at++ = ':';
    at_ = static_cast<std::size_t>(at - out_.data());
    return at;
  }

  std::string& out_;
  std::size_t at_;  // the write position in `out_`, whose size is the room made so far
  int depth_ = 1;
  bool first_ = true;
};

}  // namespace vx::receiver
