// Small text helpers over UTF-16 views: comparisons that ignore ASCII case (names, tags,
// logical words) and trimming of ASCII white space.
#pragma once

#include <algorithm>
#include <string_view>

namespace vx {

constexpr char16_t AsciiUpper(char16_t c) {
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

inline bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  return std::ranges::equal(a, b,
                            [](char16_t x, char16_t y) { return AsciiUpper(x) == AsciiUpper(y); });
}

// Space, tab, carriage return and line feed.
constexpr bool IsAsciiSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

inline std::u16string_view TrimAsciiSpaceStart(std::u16string_view text) {
  while (!text.empty() && IsAsciiSpace(text.front()))
    text.remove_prefix(1);
  return text;
}

inline std::u16string_view TrimAsciiSpace(std::u16string_view text) {
  text = TrimAsciiSpaceStart(text);
  while (!text.empty() && IsAsciiSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

}  // namespace vx
