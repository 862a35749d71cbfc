// "COMBOBOX": a list of strings with item data and a selection; the drop-down list style
// shows the selected item, the editable drop-down style an edit text of its own. Sorted
// combo boxes insert added strings in order (ASCII case ignored, as Windows compares them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/owner_draw.h"

namespace vx::ui {

constexpr std::uint32_t CBS_SIMPLE = 0x1;
constexpr std::uint32_t CBS_DROPDOWN = 0x2;
constexpr std::uint32_t CBS_DROPDOWNLIST = 0x3;
constexpr std::uint32_t CBS_OWNERDRAWFIXED = 0x10;
constexpr std::uint32_t CBS_AUTOHSCROLL = 0x40;
constexpr std::uint32_t CBS_SORT = 0x100;
constexpr std::uint32_t CBS_HASSTRINGS = 0x200;
constexpr int CB_ERR = -1;

class ComboBox : public Control {
 public:
  using Control::Control;

  bool IsDropDownList() const { return (style() & 0x3) == CBS_DROPDOWNLIST; }
  bool IsOwnerDraw() const { return (style() & CBS_OWNERDRAWFIXED) != 0; }

  // The index of the new item (its sorted place in a CBS_SORT box).
  int AddString(std::u16string_view text);
  // At `index`, or at the end for -1; CB_ERR past the end.
  int InsertString(int index, std::u16string_view text);
  int DeleteString(int index);  // the count left, or CB_ERR
  void ResetContent();
  int GetCount() const { return static_cast<int>(items_.size()); }
  std::u16string GetLBText(int index) const;
  std::uintptr_t GetItemData(int index) const;  // CB_ERR (as a value) for a bad index
  int SetItemData(int index, std::uintptr_t data);
  int FindStringExact(int startAfter, std::u16string_view text) const;

  int GetCurSel() const { return selection_; }
  // Selects `index` (-1 or a bad index clears the selection and answers CB_ERR). An
  // editable box shows the item's text in its edit part.
  int SetCurSel(int index);

  // The text of the edit part (editable boxes) or of the selected item (drop-down lists).
  std::u16string GetWindowText() const;
  // An editable box's edit part (the text a user typed); a drop-down list ignores it.
  void SetEditText(std::u16string_view text);

  int droppedWidth() const { return droppedWidth_; }
  void SetDroppedWidth(int width);

  // An owner-drawn box draws each entry itself; the base box draws the entry's text.
  virtual DrawList DrawItem(const DrawItemRequest& request) const;

  std::u16string StateText() const override;

 private:
  struct Item {
    std::u16string text;
    std::uintptr_t data = 0;
  };
  std::vector<Item> items_;
  int selection_ = CB_ERR;
  int droppedWidth_ = 0;
};

}  // namespace vx::ui
