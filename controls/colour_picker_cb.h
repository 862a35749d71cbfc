// CColourPickerCB: an owner-drawn drop-down list of colours, each entry a name with its
// colour as item data, drawn as a framed swatch followed by the name. It starts with the
// built-in palette; its owner may refill it with another colour table.
#pragma once

#include <span>

#include "controls/colour_palette.h"
#include "platform/ui/combo_box.h"

namespace vx::controls {

class CColourPickerCB : public ui::ComboBox {
 public:
  // Attaching to a dialog's control fills the box with the built-in palette and selects
  // the first entry.
  CColourPickerCB(ui::Dialog& owner, const ui::ControlTemplate& from);

  // Replaces every entry by the table's, in order, and selects the first.
  void Refill(std::span<const ColourEntry> table);
  // The item data of the selected entry; CB_ERR as a value when nothing is selected.
  ui::COLORREF SelectedColour() const;

  // The swatch and name of one entry (selected, focused, disabled as the state says).
  ui::DrawList DrawItem(const ui::DrawItemRequest& request) const override;

 private:
  void AddEntry(const ColourEntry& entry);
};

}  // namespace vx::controls
