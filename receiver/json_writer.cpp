#include "receiver/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/base/utf.h"

namespace vx::receiver {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
// The most one UTF-16 unit or one ASCII byte can take as JSON string content ("\u001f").
constexpr std::size_t kMaxBytesPerUnit = 6;

char* Append(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// Writes a code point as JSON string content: the quote and the backslash escaped, control
// characters as their short escape or \u00XX, everything else as UTF-8.
char* AppendEscaped(char* at, char32_t c) {
  if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
    *at = static_cast<char>(c);
    return at + 1;
  }
  switch (c) {
    case '"':
      return Append(at, "\\\"");
    case '\\':
      return Append(at, "\\\\");
    case '\b':
      return Append(at, "\\b");
    case '\f':
      return Append(at, "\\f");
    case '\n':
      return Append(at, "\\n");
    case '\r':
      return Append(at, "\\r");
    case '\t':
      return Append(at, "\\t");
    default:
      break;
  }
  if (c < 0x20) {
    at = Append(at, "\\u00");
    *at++ = kHexDigits[c >> 4];
    *at++ = kHexDigits[c & 0xF];
    return at;
  }
  return WriteUtf8(c, at);
}

}  // namespace

JsonObjectWriter::JsonObjectWriter(std::string& out) : out_(out) {
  Commit(Append(Reserve(1), "{"));
}

char* JsonObjectWriter::Reserve(std::size_t size) {
  const std::size_t used = out_.size();
  out_.resize(used + size);
  return out_.data() + used;
}

void JsonObjectWriter::Commit(const char* end) {
  out_.resize(static_cast<std::size_t>(end - out_.data()));
}

char* JsonObjectWriter::Key(std::string_view key, std::size_t valueSize) {
  char* at = Reserve(key.size() + 4 + valueSize);
  if (!first_) *at++ = ',';
  first_ = false;
  *at++ = '"';
  at = Append(at, key);
  *at++ = '"';
  *at++ = ':';
  return at;
}

void JsonObjectWriter::Integer(std::string_view key, std::int64_t value) {
  char* at = Key(key, 24);
  Commit(std::to_chars(at, at + 24, value).ptr);
}

void JsonObjectWriter::Real(std::string_view key, double value) {
  char* at = Key(key, 32);
  if (!std::isfinite(value)) {
    Commit(Append(at, "null"));
    return;
  }
  char* const start = at;
  at = std::to_chars(at, at + 30, value).ptr;
  if (std::string_view(start, static_cast<std::size_t>(at - start)).find_first_of(".e") ==
      std::string_view::npos) {
    at = Append(at, ".0");
  }
  Commit(at);
}

void JsonObjectWriter::Text(std::string_view key, std::u16string_view value) {
  char* at = Key(key, 2 + kMaxBytesPerUnit * value.size());
  *at++ = '"';
  for (std::size_t i = 0; i < value.size();)
    at = AppendEscaped(at, NextCodePoint(value, i));
  *at++ = '"';
  Commit(at);
}

void JsonObjectWriter::Text(std::string_view key, std::string_view asciiValue) {
  char* at = Key(key, 2 + kMaxBytesPerUnit * asciiValue.size());
  *at++ = '"';
  for (const char c : asciiValue)
    at = AppendEscaped(at, static_cast<unsigned char>(c) & 0x7F);
  *at++ = '"';
  Commit(at);
}

void JsonObjectWriter::BeginObject(std::string_view key) {
  char* at = Key(key, 1);
  *at++ = '{';
  Commit(at);
  first_ = true;
}

void JsonObjectWriter::End() {
  Commit(Append(Reserve(1), "}"));
  first_ = false;
}

}  // namespace vx::receiver
