// In-place editing in a dialog: which double-clicks start an edit, what Enter, Escape and
// leaving the box store, and the messages the parent dialog gets.
#include "controls/editable_list_ctrl.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/presenter.h"
#include "platform/ui/user_actions.h"

namespace vx::controls {
namespace {

class ListDialog : public ui::Dialog {
 public:
  ListDialog()
      : Dialog(ui::DialogTemplate{u"LIST",
                                  u"",
                                  0,
                                  0,
                                  200,
                                  150,
                                  u"",
                                  8,
                                  0,
                                  {{246, u"SysListView32", u"", 10, 10, 150, 100, 0x50810009},
                                   {253, u"BUTTON", u"+", 10, 120, 20, 14, 0x50010000}}}) {}
  CEditableListCtrl* list = nullptr;
  std::vector<std::tuple<win::UINT, win::WPARAM, win::LPARAM>> messages;

 protected:
  bool OnInitDialog() override {
    list = SubclassDlgItem<CEditableListCtrl>(246);
    list->InsertColumn(0, u"Column", ui::LVCFMT_CENTER, 50);
    list->InsertColumn(1, u"Width", ui::LVCFMT_CENTER, 80);
    for (const char16_t* label : {u"A", u"B"})
      list->SetItemText(list->InsertItem(list->GetItemCount(), label), 1, u"10");
    list->SetFirstEditableColumn(1);
    return Dialog::OnInitDialog();
  }
  bool OnMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam,
                 win::LRESULT* result) override {
    if (message < kCellChangedMessage || message > kEditStartedMessage) return false;
    messages.emplace_back(message, wParam, lParam);
    return true;
  }
};

class EditableListTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dialog.Create()); }
  ui::RecordingPresenter presenter;
  ui::ScopedPresenter scoped{presenter};
  ListDialog dialog;
};

TEST_F(EditableListTest, OnlyEditableCellsStartAnEdit) {
  ui::DoubleClickCell(dialog, 246, 0, 0);   // the label column
  ui::DoubleClick(dialog, 246, {20, 200});  // blank space below the rows
  EXPECT_EQ(dialog.list->editBox(), nullptr);
  EXPECT_TRUE(dialog.messages.empty());

  ui::DoubleClickCell(dialog, 246, 1, 1);
  CListCtrlSubEdit* box = dialog.list->editBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->id(), kSubEditId);
  EXPECT_TRUE(box->visible());
  EXPECT_EQ(dialog.GetFocus(), box);
  EXPECT_EQ(box->text(), u"10");
  EXPECT_EQ(box->selectionEnd(), 2);  // all selected
  ui::Rect cell;
  dialog.list->GetSubItemRect(1, 1, ui::LVIR_LABEL, &cell);
  cell.Offset(dialog.list->rect().left, dialog.list->rect().top);
  EXPECT_EQ(box->rect(), cell);
  EXPECT_EQ(dialog.messages, (decltype(dialog.messages){{kEditStartedMessage, 1, 1}}));
}

TEST_F(EditableListTest, EnterStoresOnceEscapeStoresNothingLeavingStores) {
  ui::DoubleClickCell(dialog, 246, 0, 1);
  ui::Type(dialog, kSubEditId, u"12.5");
  ui::PressKey(dialog, kSubEditId, ui::VK_RETURN);
  EXPECT_EQ(dialog.list->GetItemText(0, 1), u"12.5");
  EXPECT_FALSE(dialog.list->editBox()->visible());
  EXPECT_EQ(dialog.GetFocus(), dialog.list);
  EXPECT_EQ(std::ranges::count_if(dialog.messages,
                                  [](auto& m) { return std::get<0>(m) == kCellChangedMessage; }),
            1);

  dialog.messages.clear();
  ui::DoubleClickCell(dialog, 246, 1, 1);
  ui::Type(dialog, kSubEditId, u"99");
  ui::PressKey(dialog, kSubEditId, ui::VK_ESCAPE);
  EXPECT_EQ(dialog.list->GetItemText(1, 1), u"10");
  EXPECT_EQ(std::get<0>(dialog.messages.back()), kEditCancelledMessage);

  // Clicking another control commits, and the focus stays where the user put it.
  ui::DoubleClickCell(dialog, 246, 1, 1);
  ui::Type(dialog, kSubEditId, u"7");
  ui::Click(dialog, 253);
  EXPECT_EQ(dialog.list->GetItemText(1, 1), u"7");
  EXPECT_EQ(dialog.GetFocus()->id(), 253);

  // A second cell double-clicked while editing the first commits the first.
  ui::DoubleClickCell(dialog, 246, 0, 1);
  ui::Type(dialog, kSubEditId, u"1");
  ui::DoubleClickCell(dialog, 246, 1, 1);
  EXPECT_EQ(dialog.list->GetItemText(0, 1), u"1");
  EXPECT_EQ(dialog.list->editBox()->text(), u"7");
  EXPECT_TRUE(dialog.list->editBox()->visible());
}

}  // namespace
}  // namespace vx::controls
