// The shared-memory block in which the drawing-side receiver publishes the drawing's layers
// and colour table: UTF-16 text up to its first NUL, lines separated by line feeds. A line
// that starts with the layer marker carries layer names separated by "|" (the current layer
// marked with a leading "*"); one that starts with the colour marker carries up to 257
// colours as decimal numbers (0x00BBGGRR in the low 24 bits).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "controls/colour_palette.h"
#include "link/link_messages.h"

namespace vx {

inline constexpr std::u16string_view kLayerBlockName = link::kLayerBlockName;
inline constexpr std::u16string_view kLayerLineMarker = u"9E8AD1F9-1A5E-48c9-BB9E-20FBA39AA9DB";
inline constexpr std::u16string_view kColourLineMarker = u"0D48CF1C-0FF1-4e58-B770-C6D63E9BF408";
inline constexpr std::size_t kDrawingColourCount = 257;

struct LayerBlock {
  std::vector<std::u16string> layers;  // in the block's order, without the current-layer "*"
  std::optional<std::u16string> currentLayer;
  // The drawing's colour table: 257 entries, the ones the block does not fill black with
  // empty names; nothing when the block has no colour line.
  std::optional<std::vector<controls::ColourEntry>> colours;
};

// Parses the text of a mapped view (UTF-16LE bytes; an odd last byte is ignored).
LayerBlock ParseLayerBlock(std::span<const std::uint8_t> view);
LayerBlock ParseLayerBlockText(std::u16string_view text);

// Opens the block the receiver publishes; nothing when it is not there.
std::optional<LayerBlock> ReadPublishedLayerBlock();

}  // namespace vx
