// The debugger output channel: text that only a watching developer sees. Here it goes to
// standard error when VORNETRIX_DEBUG_OUTPUT is set to a non-empty value, and nowhere
// otherwise, as on a machine without a debugger.
#pragma once

#include <string_view>

namespace vx {

void OutputDebugStringW(std::u16string_view text);

}  // namespace vx
