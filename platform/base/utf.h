// Conversions between the UTF-16 text the system works in and the UTF-8 of files, the
// command line and JSON. Invalid sequences become U+FFFD; nothing is ever dropped silently.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vx {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// One code point of UTF-16 text starting at `i`, which moves past it. A lone surrogate
// gives U+FFFD. `i` must be below utf16.size().
char32_t NextCodePoint(std::u16string_view utf16, std::size_t& i);
// Writes a code point (at most U+10FFFF, not a surrogate) in UTF-8, one to four bytes at
// `out`, and returns the end of what it wrote.
char* WriteUtf8(char32_t codePoint, char* out);

// ASCII-only helpers used where the text is known to be ASCII (codes, tags, identifiers).
std::u16string AsciiToUtf16(std::string_view ascii);

}  // namespace vx
