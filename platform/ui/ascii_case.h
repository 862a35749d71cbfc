// Comparison of names that ignore ASCII case: resource names and types, window classes.
#pragma once

#include "platform/base/text.h"

namespace vx::ui {

using vx::EqualsIgnoringAsciiCase;

}  // namespace vx::ui
