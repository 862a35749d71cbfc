// CEditableListCtrl: a report-mode list whose cells are edited in place. A double-click on
// a cell at or right of the first editable column opens a bordered edit box
// (CListCtrlSubEdit, control 3999) exactly over the cell; Enter or leaving the box stores
// its text in the cell, Escape drops it. The list tells its parent dialog with private
// messages: 1127 an edit started, 1125 a cell changed, 1126 an edit was cancelled.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/list_view.h"
#include "platform/window/window.h"

namespace vx::controls {

constexpr win::UINT kCellChangedMessage = win::WM_USER + 101;    // 1125 (item, subitem)
constexpr win::UINT kEditCancelledMessage = win::WM_USER + 102;  // 1126
constexpr win::UINT kEditStartedMessage = win::WM_USER + 103;    // 1127 (item, subitem)
constexpr int kSubEditId = 3999;

class CEditableListCtrl;

class CListCtrlSubEdit : public ui::Edit {
 public:
  CListCtrlSubEdit(ui::Dialog& owner, const ui::ControlTemplate& from, CEditableListCtrl& list);

  int item() const { return item_; }
  int subItem() const { return subItem_; }
  int endKey() const { return endKey_; }
  void SetCell(int item, int subItem) {
    item_ = item;
    subItem_ = subItem;
  }

  void OnSetFocus() override;
  void OnKillFocus() override;
  bool OnKeyDown(int key) override;

 private:
  CEditableListCtrl& list_;
  int item_ = -1;
  int subItem_ = -1;
  int endKey_ = 0;  // 0 while editing, 13 after Enter, 27 after Escape
};

class CEditableListCtrl : public ui::ListView {
 public:
  using ListView::ListView;

  // Columns left of this one stay read-only (the size dialogs' label column).
  void SetFirstEditableColumn(int column) { firstEditableColumn_ = column; }
  int firstEditableColumn() const { return firstEditableColumn_; }
  // The edit box, once the first edit has made it.
  CListCtrlSubEdit* editBox() const { return edit_; }

  void OnDoubleClick(ui::Point point) override;

  // What the edit box sends its list: commit (message 1125) and cancel (1126).
  void OnCommitEdit(int item, int subItem);
  void OnCancelEdit(win::WPARAM wParam, win::LPARAM lParam);

 private:
  void HideEdit();
  void TellParent(win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

  CListCtrlSubEdit* edit_ = nullptr;  // owned by the dialog, like every control
  int firstEditableColumn_ = 0;
};

}  // namespace vx::controls
