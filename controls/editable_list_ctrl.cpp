// In-place editing: the double-click that starts an edit, the edit box's keys and focus,
// and the list's handling of commit and cancel.
#include "controls/editable_list_ctrl.h"

#include <memory>

#include "platform/ui/dialog.h"

namespace vx::controls {
namespace {

constexpr std::uint32_t ES_AUTOHSCROLL = 0x80;

}  // namespace

CListCtrlSubEdit::CListCtrlSubEdit(ui::Dialog& owner, const ui::ControlTemplate& from,
                                   CEditableListCtrl& list)
    : Edit(owner, from), list_(list) {}

void CListCtrlSubEdit::OnSetFocus() {
  SetSel(0, -1);
  endKey_ = 0;
}

// Leaving the box commits, unless Enter or Escape already ended the edit.
void CListCtrlSubEdit::OnKillFocus() {
  SetVisible(false);
  if (endKey_ == 0) list_.OnCommitEdit(item_, subItem_);
}

bool CListCtrlSubEdit::OnKeyDown(int key) {
  if (key == ui::VK_RETURN) {
    endKey_ = 13;
    list_.OnCommitEdit(item_, subItem_);
    return true;
  }
  if (key == ui::VK_ESCAPE) {
    endKey_ = 27;
    list_.OnCancelEdit(0, 0);
    return true;
  }
  return false;
}

void CEditableListCtrl::OnDoubleClick(ui::Point point) {
  const ui::ListHitTest hit = SubItemHitTest(point);
  if ((hit.flags & ui::LVHT_ONITEMLABEL) == 0) return;
  if (edit_) edit_->SetCell(hit.item, hit.subItem);
  if (hit.subItem < firstEditableColumn_) return;
  ui::Rect cell;
  if (!GetSubItemRect(hit.item, hit.subItem, ui::LVIR_LABEL, &cell)) return;
  // The box lives in the dialog's client area, over the cell.
  cell.Offset(rect().left, rect().top);
  if (!edit_) {
    ui::ControlTemplate box{
        kSubEditId, u"EDIT", u"", 0, 0, 0, 0, ui::WS_CHILD | ui::WS_BORDER | ES_AUTOHSCROLL};
    auto made = std::make_unique<CListCtrlSubEdit>(owner(), box, *this);
    edit_ = made.get();
    owner().AddControl(std::move(made));
    edit_->SetCell(hit.item, hit.subItem);
  }
  edit_->SetText(GetItemText(hit.item, hit.subItem));
  edit_->MoveWindow(cell);
  edit_->SetVisible(true);
  owner().SetFocus(edit_);
  TellParent(kEditStartedMessage, static_cast<win::WPARAM>(hit.item), hit.subItem);
}

void CEditableListCtrl::OnCommitEdit(int item, int subItem) {
  if (edit_) SetItemText(item, subItem, edit_->text());
  HideEdit();
  TellParent(kCellChangedMessage, static_cast<win::WPARAM>(item), subItem);
}

void CEditableListCtrl::OnCancelEdit(win::WPARAM wParam, win::LPARAM lParam) {
  HideEdit();
  TellParent(kEditCancelledMessage, wParam, lParam);
}

// The focus comes back to the list only from the box: a commit caused by the user moving
// to another control leaves the focus there.
void CEditableListCtrl::HideEdit() {
  if (!edit_) return;
  edit_->MoveWindow(ui::Rect{});
  edit_->SetVisible(false);
  if (owner().GetFocus() == edit_) owner().SetFocus(this);
}

void CEditableListCtrl::TellParent(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (const win::HWND parent = owner().GetSafeHwnd()) {
    win::SendMessageW(parent, message, wParam, lParam);
  }
}

}  // namespace vx::controls
