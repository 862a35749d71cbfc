// The colour picker: its built-in palette checked against the published table, refilling,
// and the draw rule as data.
#include "controls/colour_picker_cb.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/ui/dialog.h"

namespace vx::controls {
namespace {

// The shades of indices 10 to 249 as the table gives them: first index, then ten RGB hex
// triples.
constexpr const char* kShadeTable = R"(
10 | ff0101 | ff7f7f | a50000 | a55252 | 7f0000 | 7f3f3f | 4c0000 | 4c2626 | 260000 | 261313
20 | ff3f00 | ff9f7f | a52900 | a56752 | 7f1f00 | 7f4f3f | 4c1300 | 4c2f26 | 260900 | 261713
30 | ff7f00 | ffbf7f | a55200 | a57c52 | 7f3f00 | 7f5f3f | 4c2600 | 4c3926 | 261300 | 261c13
40 | ffbf00 | ffdf7f | a57c00 | a59152 | 7f5f00 | 7f6f3f | 4c3900 | 4c4226 | 261c00 | 262113
50 | ffff01 | ffff7f | a5a500 | a5a552 | 7f7f00 | 7f7f3f | 4c4c00 | 4c4c26 | 262600 | 262613
60 | bfff00 | dfff7f | 7ca500 | 91a552 | 5f7f00 | 6f7f3f | 394c00 | 424c26 | 1c2600 | 212613
70 | 7fff00 | bfff7f | 52a500 | 7ca552 | 3f7f00 | 5f7f3f | 264c00 | 394c26 | 132600 | 1c2613
80 | 3fff00 | 9fff7f | 29a500 | 67a552 | 1f7f00 | 4f7f3f | 134c00 | 2f4c26 | 092600 | 172613
90 | 01ff01 | 7fff7f | 00a500 | 52a552 | 007f00 | 3f7f3f | 004c00 | 264c26 | 002600 | 132613
100 | 00ff3f | 7fff9f | 00a529 | 52a567 | 007f1f | 3f7f4f | 004c13 | 264c2f | 002609 | 132617
110 | 00ff7f | 7fffbf | 00a552 | 52a57c | 007f3f | 3f7f5f | 004c26 | 264c39 | 002613 | 13261c
120 | 00ffbf | 7fffdf | 00a57c | 52a591 | 007f5f | 3f7f6f | 004c39 | 264c42 | 00261c | 132621
130 | 01ffff | 7fffff | 00a5a5 | 52a5a5 | 007f7f | 3f7f7f | 004c4c | 264c4c | 002626 | 132626
140 | 00bfff | 7fdfff | 007ca5 | 5291a5 | 005f7f | 3f6f7f | 00394c | 26424c | 001c26 | 132126
150 | 007fff | 7fbfff | 0052a5 | 527ca5 | 003f7f | 3f5f7f | 00264c | 26394c | 001326 | 131c26
160 | 003fff | 7f9fff | 0029a5 | 5267a5 | 001f7f | 3f4f7f | 00134c | 262f4c | 000926 | 131726
170 | 0101ff | 7f7fff | 0000a5 | 5252a5 | 00007f | 3f3f7f | 00004c | 26264c | 000026 | 131326
180 | 3f00ff | 9f7fff | 2900a5 | 6752a5 | 1f007f | 4f3f7f | 13004c | 2f264c | 090026 | 171326
190 | 7f00ff | bf7fff | 5200a5 | 7c52a5 | 3f007f | 5f3f7f | 26004c | 39264c | 130026 | 1c1326
200 | bf00ff | df7fff | 7c00a5 | 9152a5 | 5f007f | 6f3f7f | 39004c | 42264c | 1c0026 | 211326
210 | ff01ff | ff7fff | a500a5 | a552a5 | 7f007f | 7f3f7f | 4c004c | 4c264c | 260026 | 261326
220 | ff00bf | ff7fdf | a5007c | a55291 | 7f005f | 7f3f6f | 4c0039 | 4c2642 | 26001c | 261321
230 | ff007f | ff7fbf | a50052 | a5527c | 7f003f | 7f3f5f | 4c0026 | 4c2639 | 260013 | 26131c
240 | ff003f | ff7f9f | a50029 | a55267 | 7f001f | 7f3f4f | 4c0013 | 4c262f | 260009 | 261317)";

ui::COLORREF FromHex(const std::string& rgb) {
  const auto value = static_cast<std::uint32_t>(std::stoul(rgb, nullptr, 16));
  return ui::RGB(value >> 16, (value >> 8) & 0xFF, value & 0xFF);
}

ui::ControlTemplate PickerTemplate() {
  return {242, u"COMBOBOX", u"", 0, 0, 80, 120, 0x50210213};
}

TEST(ColourPalette, MatchesThePublishedTable) {
  const auto palette = BuiltInPalette();
  ASSERT_EQ(palette.size(), 256u);
  const std::pair<const char16_t*, ui::COLORREF> named[] = {
      {u"Red", 0x0000FF},   {u"Yellow", 0x00FFFF}, {u"Green", 0x00FF00},
      {u"Cyan", 0xFFFF00},  {u"Blue", 0xFF0000},   {u"Magenta", 0xFF00FF},
      {u"White", 0xFFFFFF}, {u"8", 0x808080},      {u"9", 0xC0C0C0}};
  for (std::size_t k = 0; k < std::size(named); ++k)
    EXPECT_EQ(palette[k], (ColourEntry{named[k].second, named[k].first})) << k;

  std::istringstream table(kShadeTable);
  std::string line;
  int checked = 0;
  while (std::getline(table, line)) {
    if (line.empty()) continue;
    std::istringstream cells(line);
    int first = 0;
    std::string bar, rgb;
    cells >> first;
    for (int i = 0; i < 10; ++i) {
      cells >> bar >> rgb;
      const int index = first + i;
      const std::string name = std::to_string(index);
      EXPECT_EQ(palette[index - 1],
                (ColourEntry{FromHex(rgb), std::u16string(name.begin(), name.end())}))
          << index;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 240);
  const int greys[] = {84, 118, 152, 186, 220, 252};
  for (int i = 0; i < 6; ++i) {
    const std::string name = std::to_string(250 + i);
    EXPECT_EQ(palette[249 + i], (ColourEntry{ui::RGB(greys[i], greys[i], greys[i]),
                                             std::u16string(name.begin(), name.end())}));
  }
  EXPECT_EQ(palette[255], (ColourEntry{0xFFFFFF, u"ByLayer"}));
}

TEST(ColourPicker, AttachesWithThePaletteAndRefills) {
  ui::Dialog dialog{u"UNCREATED"};
  CColourPickerCB picker(dialog, PickerTemplate());
  EXPECT_EQ(picker.GetCount(), 256);
  EXPECT_EQ(picker.GetCurSel(), 0);
  EXPECT_EQ(picker.text(), u"Red");
  EXPECT_EQ(picker.SelectedColour(), 0x0000FFu);

  std::vector<ColourEntry> table(257);
  table[0] = {0x123456, u"0"};
  table[1] = {0xFF, u"1"};
  picker.SetCurSel(5);
  picker.Refill(table);
  EXPECT_EQ(picker.GetCount(), 257);
  EXPECT_EQ(picker.GetCurSel(), 0);
  EXPECT_EQ(picker.SelectedColour(), 0x123456u);
  EXPECT_EQ(picker.GetItemData(1), 0xFFu);
}

TEST(ColourPicker, DrawRuleAsData) {
  ui::Dialog dialog{u"UNCREATED"};
  CColourPickerCB picker(dialog, PickerTemplate());
  const ui::Rect rect{0, 20, 120, 36};  // height 16: w = 14
  const ui::Rect swatch{2, 22, 14, 34};

  // Selected and focused: highlight background, inverse text colour, focus frame.
  ui::DrawList ops = picker.DrawItem({0, ui::ODS_SELECTED | ui::ODS_FOCUS, rect});
  const ui::DrawList selected = {
      ui::FillRectOp{rect, ui::GetSysColor(ui::COLOR_HIGHLIGHT)}, ui::FocusRectOp{rect},
      ui::TextOp{{16, 22}, u"Red", 0xFFFFFF, ui::GetSysColor(ui::COLOR_HIGHLIGHT), false},
      ui::FillRectOp{swatch, 0x0000FF}, ui::FrameRectOp{swatch, 0x000000}};
  EXPECT_EQ(ops, selected);

  // Disabled: swatch and text in the inactive-caption-text colour.
  ops = picker.DrawItem({0, ui::ODS_DISABLED, rect});
  const ui::COLORREF inactive = ui::GetSysColor(ui::COLOR_INACTIVECAPTIONTEXT);
  ASSERT_NE(inactive, 0x0000FFu);
  ASSERT_EQ(ops.size(), 4u);
  EXPECT_EQ(std::get<ui::TextOp>(ops[1]).textColour, inactive);
  EXPECT_EQ(std::get<ui::FillRectOp>(ops[2]), (ui::FillRectOp{swatch, inactive}));

  // An empty-named entry draws a swatch without text; no entry draws the background only.
  std::vector<ColourEntry> table(3, ColourEntry{0x00FF00, u""});
  picker.Refill(table);
  ops = picker.DrawItem({2, 0, rect});
  EXPECT_EQ(std::get<ui::TextOp>(ops[1]).text, u"");
  EXPECT_EQ(std::get<ui::FillRectOp>(ops[2]).colour, 0x00FF00u);
  EXPECT_EQ(picker.DrawItem({-1, 0, rect}).size(), 1u);
}

}  // namespace
}  // namespace vx::controls
