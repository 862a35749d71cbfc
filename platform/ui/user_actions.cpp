// User actions on the control-state model.
#include "platform/ui/user_actions.h"

#include "platform/ui/combo_box.h"
#include "platform/ui/list_view.h"

namespace vx::ui {
namespace {

// The control if a user could reach it, with the focus given to it.
Control* Reach(Dialog& root, int id) {
  const FoundControl found = FindControl(root, id);
  if (!found.control || !found.control->visible() || !found.control->enabled()) return nullptr;
  found.dialog->SetFocus(found.control);
  return found.control;
}

void CheckRadio(Dialog& dialog, Button& clicked) {
  // The group runs from the last WS_GROUP control at or before the button to the next one.
  const auto& controls = dialog.controls();
  std::size_t index = 0;
  while (controls[index].get() != &clicked)
    ++index;
  std::size_t first = index;
  while (first > 0 && (controls[first]->style() & WS_GROUP) == 0)
    --first;
  for (std::size_t i = first; i < controls.size(); ++i) {
    if (i != first && (controls[i]->style() & WS_GROUP)) break;
    auto* radio = dynamic_cast<Button*>(controls[i].get());
    if (radio && radio->IsRadio()) radio->SetCheck(radio == &clicked ? BST_CHECKED : BST_UNCHECKED);
  }
}

}  // namespace

FoundControl FindControl(Dialog& root, int id) {
  for (Dialog* child : root.ChildDialogs()) {
    if (Control* control = child->GetDlgItem(id)) return {child, control};
  }
  if (Control* control = root.GetDlgItem(id)) return {&root, control};
  return {};
}

bool Click(Dialog& root, int id) {
  Control* control = Reach(root, id);
  auto* button = dynamic_cast<Button*>(control);
  if (!button) return false;
  if (button->buttonType() == BS_GROUPBOX) return false;
  if (button->buttonType() == BS_AUTOCHECKBOX) {
    button->SetCheck(button->GetCheck() ? BST_UNCHECKED : BST_CHECKED);
  } else if (button->buttonType() == BS_AUTORADIOBUTTON) {
    CheckRadio(button->owner(), *button);
  }
  button->NotifyParent(BN_CLICKED);
  return true;
}

bool Type(Dialog& root, int id, std::u16string_view text) {
  Control* control = Reach(root, id);
  if (auto* combo = dynamic_cast<ComboBox*>(control)) {
    if (combo->IsDropDownList()) return false;
    combo->SetEditText(text);
    combo->NotifyParent(CBN_EDITCHANGE);
    return true;
  }
  if (auto* edit = dynamic_cast<Edit*>(control)) {
    edit->SetText(text);
    edit->NotifyParent(EN_CHANGE);
    return true;
  }
  return false;
}

bool Select(Dialog& root, int id, int index) {
  Control* control = Reach(root, id);
  if (auto* combo = dynamic_cast<ComboBox*>(control)) {
    if (index < 0 || index >= combo->GetCount()) return false;
    combo->SetCurSel(index);
    combo->NotifyParent(CBN_SELCHANGE);
    return true;
  }
  if (dynamic_cast<ListView*>(control)) return SelectItems(root, id, {index});
  return false;
}

bool SelectItems(Dialog& root, int id, const std::vector<int>& items) {
  auto* list = dynamic_cast<ListView*>(Reach(root, id));
  if (!list) return false;
  list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  for (const int item : items)
    list->SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  return true;
}

bool DoubleClick(Dialog& root, int id, Point point) {
  auto* list = dynamic_cast<ListView*>(Reach(root, id));
  if (!list) return false;
  list->OnDoubleClick(point);
  return true;
}

bool DoubleClickCell(Dialog& root, int id, int item, int subItem) {
  const FoundControl found = FindControl(root, id);
  auto* list = dynamic_cast<ListView*>(found.control);
  Rect cell;
  if (!list || !list->GetSubItemRect(item, subItem, LVIR_BOUNDS, &cell)) return false;
  return DoubleClick(root, id, Point{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
}

bool PressKey(Dialog& root, int id, int key) {
  Control* control = Reach(root, id);
  if (!control) return false;
  control->OnKeyDown(key);
  return true;
}

bool Focus(Dialog& root, int id) {
  return Reach(root, id) != nullptr;
}

}  // namespace vx::ui
