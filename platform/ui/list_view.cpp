// The report-mode list view model.
#include "platform/ui/list_view.h"

#include <algorithm>
#include <string>

#include "platform/base/utf.h"

namespace vx::ui {

void ListView::SetExtendedStyle(std::uint32_t style) {
  extendedStyle_ = style;
}

int ListView::InsertColumn(int index, std::u16string_view heading, int format, int width) {
  index = std::clamp(index, 0, GetColumnCount());
  columns_.insert(columns_.begin() + index, Column{std::u16string(heading), format, width});
  Changed();
  return index;
}

std::u16string ListView::GetColumnHeading(int column) const {
  return column >= 0 && column < GetColumnCount() ? columns_[column].heading : std::u16string();
}

int ListView::GetColumnWidth(int column) const {
  return column >= 0 && column < GetColumnCount() ? columns_[column].width : 0;
}

int ListView::GetColumnFormat(int column) const {
  return column >= 0 && column < GetColumnCount() ? columns_[column].format : LVCFMT_LEFT;
}

int ListView::InsertItem(int index, std::u16string_view text) {
  index = std::clamp(index, 0, GetItemCount());
  items_.insert(items_.begin() + index, Item{{std::u16string(text)}, 0});
  Changed();
  return index;
}

bool ListView::DeleteItem(int item) {
  if (item < 0 || item >= GetItemCount()) return false;
  items_.erase(items_.begin() + item);
  Changed();
  return true;
}

void ListView::DeleteAllItems() {
  items_.clear();
  Changed();
}

std::u16string ListView::GetItemText(int item, int subItem) const {
  if (item < 0 || item >= GetItemCount() || subItem < 0) return {};
  const auto& texts = items_[item].texts;
  return subItem < static_cast<int>(texts.size()) ? texts[subItem] : std::u16string();
}

bool ListView::SetItemText(int item, int subItem, std::u16string_view text) {
  if (item < 0 || item >= GetItemCount() || subItem < 0) return false;
  auto& texts = items_[item].texts;
  if (subItem >= static_cast<int>(texts.size())) texts.resize(subItem + 1);
  texts[subItem] = text;
  Changed();
  return true;
}

std::uint32_t ListView::GetItemState(int item, std::uint32_t mask) const {
  if (item < 0 || item >= GetItemCount()) return 0;
  return items_[item].state & mask;
}

bool ListView::SetItemState(int item, std::uint32_t state, std::uint32_t mask) {
  if (item < -1 || item >= GetItemCount()) return false;
  for (int i = 0; i < GetItemCount(); ++i) {
    if (item != -1 && i != item) continue;
    items_[i].state = (items_[i].state & ~mask) | (state & mask);
  }
  Changed();
  return true;
}

int ListView::GetSelectedCount() const {
  return static_cast<int>(std::ranges::count_if(
      items_, [](const Item& item) { return (item.state & LVIS_SELECTED) != 0; }));
}

int ListView::GetNextItem(int start, std::uint32_t flags) const {
  for (int i = std::max(start + 1, 0); i < GetItemCount(); ++i) {
    if ((flags & LVNI_SELECTED) == 0 || (items_[i].state & LVIS_SELECTED)) return i;
  }
  return -1;
}

// Rows start under the header; columns side by side from the left edge. The label area of
// a cell is the cell without the grid line on its right.
bool ListView::GetSubItemRect(int item, int subItem, int area, Rect* rect) const {
  if (item < 0 || item >= GetItemCount() || subItem < 0 || subItem >= GetColumnCount()) {
    return false;
  }
  int left = 0;
  for (int c = 0; c < subItem; ++c)
    left += columns_[c].width;
  const int top = kHeaderHeight + item * kRowHeight;
  *rect = Rect{left, top, left + columns_[subItem].width, top + kRowHeight};
  if (area == LVIR_LABEL) rect->right -= 1;
  return true;
}

ListHitTest ListView::SubItemHitTest(Point point) const {
  ListHitTest hit;
  hit.point = point;
  for (int item = 0; item < GetItemCount(); ++item) {
    for (int column = 0; column < GetColumnCount(); ++column) {
      Rect cell;
      GetSubItemRect(item, column, LVIR_BOUNDS, &cell);
      if (cell.Contains(point)) {
        hit.flags = LVHT_ONITEMLABEL;
        hit.item = item;
        hit.subItem = column;
        return hit;
      }
    }
  }
  return hit;
}

std::u16string ListView::StateText() const {
  std::u16string state = u"columns:";
  for (const Column& column : columns_)
    state += u" \"" + column.heading + u"\"";
  for (int i = 0; i < GetItemCount(); ++i) {
    state += (items_[i].state & LVIS_SELECTED) ? u"\n    *" : u"\n     ";
    state += u"row " + AsciiToUtf16(std::to_string(i)) + u":";
    for (const auto& text : items_[i].texts)
      state += u" \"" + text + u"\"";
  }
  return state;
}

}  // namespace vx::ui
