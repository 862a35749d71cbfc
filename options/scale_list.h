// The drawing scales offered by both lists of the scale page: a name and the number of
// Excel points per drawing unit ("Custom", the first, has none).
#pragma once

#include <span>
#include <string_view>

namespace vx {

struct ScaleEntry {
  std::u16string_view name;
  double value;  // 0 for "Custom"
};

std::span<const ScaleEntry> ScaleList();

}  // namespace vx
