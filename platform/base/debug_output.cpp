#include "platform/base/debug_output.h"

#include <cstdio>
#include <cstdlib>

#include "platform/base/utf.h"

namespace vx {

void OutputDebugStringW(std::u16string_view text) {
  const char* enabled = std::getenv("VORNETRIX_DEBUG_OUTPUT");
  if (!enabled || !*enabled) return;
  const std::string line = Utf16ToUtf8(text);
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace vx
