// "SysListView32" in report mode: columns, items with subitems, selection and focus states,
// and hit testing on a fixed geometry (a header row, then rows of equal height, columns
// side by side from the left edge).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/controls.h"

namespace vx::ui {

constexpr std::uint32_t LVS_REPORT = 0x1;
constexpr std::uint32_t LVS_SHOWSELALWAYS = 0x8;
constexpr std::uint32_t LVS_EX_GRIDLINES = 0x1;
constexpr std::uint32_t LVS_EX_FULLROWSELECT = 0x20;
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
constexpr std::uint32_t LVIS_FOCUSED = 0x1;
constexpr std::uint32_t LVIS_SELECTED = 0x2;
constexpr std::uint32_t LVNI_SELECTED = 0x2;
constexpr std::uint32_t LVHT_NOWHERE = 0x1;
constexpr std::uint32_t LVHT_ONITEMLABEL = 0x4;
constexpr int LVIR_BOUNDS = 0;
constexpr int LVIR_LABEL = 2;

struct ListHitTest {
  Point point;  // in the list's client area
  std::uint32_t flags = LVHT_NOWHERE;
  int item = -1;
  int subItem = -1;
};

class ListView : public Control {
 public:
  using Control::Control;

  static constexpr int kHeaderHeight = 20;
  static constexpr int kRowHeight = 17;

  std::uint32_t extendedStyle() const { return extendedStyle_; }
  void SetExtendedStyle(std::uint32_t style);

  int InsertColumn(int index, std::u16string_view heading, int format, int width);
  int GetColumnCount() const { return static_cast<int>(columns_.size()); }
  std::u16string GetColumnHeading(int column) const;
  int GetColumnWidth(int column) const;
  int GetColumnFormat(int column) const;

  // At `index` (clamped to the end); answers the new item's index.
  int InsertItem(int index, std::u16string_view text);
  bool DeleteItem(int item);
  void DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  std::u16string GetItemText(int item, int subItem) const;
  bool SetItemText(int item, int subItem, std::u16string_view text);

  std::uint32_t GetItemState(int item, std::uint32_t mask) const;
  // Sets the `mask` bits of `item`'s state to `state`'s; item -1 means every item.
  bool SetItemState(int item, std::uint32_t state, std::uint32_t mask);
  int GetSelectedCount() const;
  // The next item after `start` (-1: from the first) whose state has `flags`; -1 if none.
  int GetNextItem(int start, std::uint32_t flags) const;

  // Rectangles in the list's client area; false for a bad item or subitem.
  bool GetSubItemRect(int item, int subItem, int area, Rect* rect) const;
  ListHitTest SubItemHitTest(Point point) const;

  // A double-click at `point` (client area) reaches the control first, as a reflected
  // notification; the base list does nothing with it.
  virtual void OnDoubleClick(Point point) {}

  std::u16string StateText() const override;

 private:
  struct Column {
    std::u16string heading;
    int format = LVCFMT_LEFT;
    int width = 0;
  };
  struct Item {
    std::vector<std::u16string> texts;  // item text, then subitems
    std::uint32_t state = 0;
  };
  std::vector<Column> columns_;
  std::vector<Item> items_;
  std::uint32_t extendedStyle_ = 0;
};

}  // namespace vx::ui
