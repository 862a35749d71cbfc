// Parsing the layer and colour block, split only at line feeds and "|".
#include "options/layer_block.h"

#include "platform/filemap/filemap.h"

namespace vx {
namespace {

// Calls `item` for each non-empty piece of `text` between separators.
template <typename Item>
void ForEachPiece(std::u16string_view text, char16_t separator, Item item) {
  while (!text.empty()) {
    const std::size_t end = text.find(separator);
    const std::u16string_view piece = text.substr(0, end);
    if (!piece.empty()) item(piece);
    if (end == std::u16string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// The payload of a line that starts with `marker`: the rest after the marker and one
// further character, whatever it is. Nothing for other lines, and for a bare marker.
std::optional<std::u16string_view> Payload(std::u16string_view line, std::u16string_view marker) {
  if (line.size() <= marker.size() || !line.starts_with(marker)) return std::nullopt;
  return line.substr(marker.size() + 1);
}

// A leading decimal integer as the C runtime reads one: blanks, a sign, digits; 0 when
// there are no digits. Only the low 24 bits matter, so the value wraps rather than grows.
std::uint32_t LeadingInteger(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  std::uint32_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    value = value * 10 + static_cast<std::uint32_t>(text[i] - u'0');
  return negative ? 0u - value : value;
}

std::u16string Decimal(std::size_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

void AddLayers(LayerBlock& block, std::u16string_view payload) {
  ForEachPiece(payload, u'|', [&](std::u16string_view name) {
    if (name.front() == u'*') {
      name.remove_prefix(1);
      block.currentLayer = std::u16string(name);
    }
    block.layers.emplace_back(name);
  });
}

void SetColours(LayerBlock& block, std::u16string_view payload) {
  std::vector<controls::ColourEntry> table(kDrawingColourCount);
  std::size_t used = 0;
  ForEachPiece(payload, u'|', [&](std::u16string_view item) {
    if (used == kDrawingColourCount) return;
    table[used] = controls::ColourEntry{LeadingInteger(item) & 0x00FFFFFF, Decimal(used)};
    ++used;
  });
  block.colours = std::move(table);
}

}  // namespace

LayerBlock ParseLayerBlockText(std::u16string_view text) {
  text = text.substr(0, text.find(u'\0'));
  LayerBlock block;
  ForEachPiece(text, u'\n', [&](std::u16string_view line) {
    if (const auto layers = Payload(line, kLayerLineMarker)) {
      AddLayers(block, *layers);
    } else if (const auto colours = Payload(line, kColourLineMarker)) {
      SetColours(block, *colours);
    }
  });
  return block;
}

LayerBlock ParseLayerBlock(std::span<const std::uint8_t> view) {
  std::u16string text;
  text.reserve(view.size() / 2);
  for (std::size_t i = 0; i + 1 < view.size(); i += 2) {
    const auto unit = static_cast<char16_t>(view[i] | (view[i + 1] << 8));
    if (unit == u'\0') break;
    text.push_back(unit);
  }
  return ParseLayerBlockText(text);
}

std::optional<LayerBlock> ReadPublishedLayerBlock() {
  const filemap::MappingHandle mapping =
      filemap::OpenFileMappingW(filemap::FILE_MAP_READ, kLayerBlockName);
  if (!mapping) return std::nullopt;
  const filemap::MappedView view = filemap::MapViewOfFile(mapping, filemap::FILE_MAP_READ);
  if (!view) return std::nullopt;
  return ParseLayerBlock(view.bytes());
}

}  // namespace vx
