// The shared-memory block of layers and colours on arbitrary bytes: every input parses (no
// crash, hang or unbounded allocation) into at most 257 colours.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "options/layer_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vx::LayerBlock block = vx::ParseLayerBlock(std::span<const std::uint8_t>(data, size));
  if (block.colours && block.colours->size() != vx::kDrawingColourCount) std::abort();
  if (block.layers.size() > size) std::abort();
  return 0;
}
