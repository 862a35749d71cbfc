#include "receiver/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/base/utf.h"

namespace vx::receiver {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
// Room made at once for an object: a cell record's line takes about 1 KB.
constexpr std::size_t kTypicalObjectSize = 2048;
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

JsonObjectWriter::JsonObjectWriter(std::string& out) : out_(out), at_(out.size()) {
  Reserve(kTypicalObjectSize);
  out_[at_++] = '{';
}

void JsonObjectWriter::Grow(std::size_t size) {
  out_.resize(std::max(at_ + size, 2 * out_.size()));
}

void JsonObjectWriter::Real(std::string_view key, double value) {
  char* at = Key(key, 32);
  if (!std::isfinite(value)) {
    at = Append(at, "null");
  } else if (const double quarters = std::fabs(value) * 4;
             quarters < 4e5 && quarters == std::trunc(quarters)) {
    // Quarters below 100,000 (sizes in points are pixels times 0.75) are written exactly
    // by their whole part and one of four endings, and no exponent form is shorter.
    constexpr std::string_view kEndings[] = {".0", ".25", ".5", ".75"};
    const auto count = static_cast<std::int64_t>(quarters);
    if (std::signbit(value)) *at++ = '-';
    at = std::to_chars(at, at + 24, count / 4).ptr;
    at = Append(at, kEndings[count % 4]);
  } else {
    char* const start = at;
    at = std::to_chars(at, at + 30, value).ptr;
    if (std::string_view(start, static_cast<std::size_t>(at - start)).find_first_of(".e") ==
        std::string_view::npos) {
      at = Append(at, ".0");
    }
  }
  at_ = static_cast<std::size_t>(at - out_.data());
}

void JsonObjectWriter::Text(std::string_view key, std::u16string_view value) {
  char* at = Key(key, 2 + kMaxBytesPerUnit * value.size());
  *at++ = '"';
  for (std::size_t i = 0; i < value.size();) {
    const char16_t unit = value[i];
    if (unit >= 0x20 && unit < 0x80 && unit != u'"' && unit != u'\\') {
      *at++ = static_cast<char>(unit);  // most text is plain ASCII
      ++i;
    } else {
      at = AppendEscaped(at, NextCodePoint(value, i));
    }
  }
  *at++ = '"';
  at_ = static_cast<std::size_t>(at - out_.data());
}

void JsonObjectWriter::Text(std::string_view key, std::string_view asciiValue) {
  char* at = Key(key, 2 + kMaxBytesPerUnit * asciiValue.size());
  *at++ = '"';
  for (const char c : asciiValue)
    at = AppendEscaped(at, static_cast<unsigned char>(c) & 0x7F);
  *at++ = '"';
  at_ = static_cast<std::size_t>(at - out_.data());
}

void JsonObjectWriter::BeginObject(std::string_view key) {
  *Key(key, 1) = '{';
  ++at_;
  ++depth_;
  first_ = true;
}

void JsonObjectWriter::End() {
  Reserve(1);
  out_[at_++] = '}';
  first_ = false;
  if (--depth_ == 0) out_.resize(at_);
}

}  // namespace vx::receiver
