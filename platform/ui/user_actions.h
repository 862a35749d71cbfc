// What a user does to a dialog, as the controls would feel it: clicking, typing, picking
// an entry, double-clicking a list, pressing a key. Each action gives the control the focus
// first and then sends the notification its dialog would get. Controls are looked up in the
// dialog's shown child dialogs (a sheet's active page) first, then in the dialog itself.
// An action on a control that is missing, hidden or disabled does nothing and answers false.
#pragma once

#include <string_view>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/geometry.h"

namespace vx::ui {

struct FoundControl {
  Dialog* dialog = nullptr;
  Control* control = nullptr;
};
FoundControl FindControl(Dialog& root, int id);

// Buttons: a push button is pressed, a check box toggles, a radio button is checked and its
// group's other buttons cleared.
bool Click(Dialog& root, int id);
// Edits and editable combo boxes: the text replaces the control's text.
bool Type(Dialog& root, int id, std::u16string_view text);
// Combo boxes: the entry is selected. List views: the item becomes the only selected one.
bool Select(Dialog& root, int id, int index);
// List views: the items become the selection.
bool SelectItems(Dialog& root, int id, const std::vector<int>& items);
// List views: a double-click at a point of the client area, or in a cell's middle.
bool DoubleClick(Dialog& root, int id, Point point);
bool DoubleClickCell(Dialog& root, int id, int item, int subItem);
// The key goes to control `id`, which takes the focus first.
bool PressKey(Dialog& root, int id, int key);
// The focus goes to control `id`.
bool Focus(Dialog& root, int id);

}  // namespace vx::ui
