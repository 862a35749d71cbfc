// The colour picker: filling, refilling and drawing its entries.
#include "controls/colour_picker_cb.h"

namespace vx::controls {

CColourPickerCB::CColourPickerCB(ui::Dialog& owner, const ui::ControlTemplate& from)
    : ComboBox(owner, from) {
  Refill(BuiltInPalette());
}

void CColourPickerCB::AddEntry(const ColourEntry& entry) {
  const int index = AddString(entry.name);
  if (index >= 0) SetItemData(index, entry.colour);
}

void CColourPickerCB::Refill(std::span<const ColourEntry> table) {
  ResetContent();
  for (const ColourEntry& entry : table)
    AddEntry(entry);
  SetCurSel(0);
}

ui::COLORREF CColourPickerCB::SelectedColour() const {
  return static_cast<ui::COLORREF>(GetItemData(GetCurSel()));
}

// w is the item height less 2. The swatch is the rectangle shrunk by 2 with its right edge
// at w; the name starts at (left + w + 2, top + 2).
ui::DrawList CColourPickerCB::DrawItem(const ui::DrawItemRequest& request) const {
  const ui::Rect& rect = request.rect;
  const int w = rect.Height() - 2;
  const bool selected = (request.state & ui::ODS_SELECTED) != 0;
  ui::COLORREF textColour = ui::GetSysColor(ui::COLOR_WINDOWTEXT);
  ui::COLORREF backColour = ui::GetSysColor(ui::COLOR_WINDOW);
  if (selected) {
    textColour = ~ui::GetSysColor(ui::COLOR_WINDOWTEXT) & 0x00FFFFFF;
    backColour = ui::GetSysColor(ui::COLOR_HIGHLIGHT);
  }
  ui::DrawList ops{ui::FillRectOp{rect, backColour}};
  if (request.state & ui::ODS_FOCUS) ops.push_back(ui::FocusRectOp{rect});
  const ui::Point textOrigin{rect.left + w + 2, rect.top + 2};
  ui::Rect swatch = rect;
  swatch.Deflate(2);
  swatch.right = w;
  if (request.item == -1) return ops;
  ui::COLORREF swatchColour = static_cast<ui::COLORREF>(GetItemData(request.item));
  if (request.state & ui::ODS_DISABLED) {
    swatchColour = ui::GetSysColor(ui::COLOR_INACTIVECAPTIONTEXT);
    textColour = swatchColour;
  }
  ops.push_back(ui::TextOp{textOrigin, GetLBText(request.item), textColour, backColour, false});
  ops.push_back(ui::FillRectOp{swatch, swatchColour});
  ops.push_back(ui::FrameRectOp{swatch, ui::RGB(0, 0, 0)});
  return ops;
}

}  // namespace vx::controls
