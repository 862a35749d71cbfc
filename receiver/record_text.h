// The text of a record's fixed UTF-16 buffer.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace vx::receiver {

// Up to the terminator; the whole buffer when a foreign sender left none.
template <std::size_t N>
std::u16string_view RecordText(const char16_t (&buffer)[N]) {
  return {buffer, static_cast<std::size_t>(std::find(buffer, buffer + N, u'\0') - buffer)};
}

}  // namespace vx::receiver
