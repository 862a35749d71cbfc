// CLayerColorPage, "Layer && Color": the layers for borders, text, shapes, images and
// fills, and how border and text colours are chosen. The drawing's layer names and colour
// table come from the block the receiver publishes (layer_block.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "controls/colour_picker_cb.h"
#include "options/layer_block.h"
#include "options/options_page.h"

namespace vx {

// The characters a layer name may not hold, in the order the message lists them.
inline constexpr std::u16string_view kInvalidLayerCharacters = u"<>/\":?*|,=`";
// "Invalid characters in layer name." and the list of characters, on four lines.
std::u16string InvalidLayerNameMessage();

class CLayerColorPage : public COptionsPage {
 public:
  explicit CLayerColorPage(COptionsSheet& sheet);

  std::u16string borderLayer, textLayer, shapeLayer, imageLayer, fillLayer;
  std::int32_t fillColorByLayer = 0;
  std::int32_t borderColourOption = 1;  // 0 By Layer, 1 Convert, 2 By Border Lineweight
  std::int32_t thinColour = 0, thickColour = 0;
  std::int32_t textColourOption = 1;  // 0 By Layer, 1 Convert, 2 By Font Style
  std::int32_t regularColour = 0, boldColour = 0;

  // Block mode on: "Fill Color By Layer", "By Layer" and the layer boxes enabled; off (the
  // AutoCAD table): the table-style labels and the layer boxes disabled.
  void SetTableLabels(bool blockMode);

  void WriteRecord(OptionFileContents& contents) override;
  void ReadRecord(const OptionFileContents& contents) override;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& dx) override;
  void OnCommandNotify(int id, int code) override;
  void OnOK() override;

 private:
  void Load();
  void FillFromBlock(const LayerBlock& block);
  void Save();
  void BorderColourRule();
  void TextColourRule();
};

}  // namespace vx
