// The combo box model: items with data, the selection, and the edit part.
#include "platform/ui/combo_box.h"

#include <algorithm>

#include "platform/base/text.h"

namespace vx::ui {
namespace {

char16_t Upper(char16_t c) {
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

bool SortsBefore(std::u16string_view a, std::u16string_view b) {
  return std::ranges::lexicographical_compare(
      a, b, [](char16_t x, char16_t y) { return Upper(x) < Upper(y); });
}

}  // namespace

int ComboBox::AddString(std::u16string_view text) {
  int index = GetCount();
  if (style() & CBS_SORT) {
    const auto place = std::ranges::find_if(
        items_, [&](const Item& item) { return SortsBefore(text, item.text); });
    index = static_cast<int>(place - items_.begin());
  }
  return InsertString(index, text);
}

int ComboBox::InsertString(int index, std::u16string_view text) {
  if (index == -1) index = GetCount();
  if (index < 0 || index > GetCount()) return CB_ERR;
  items_.insert(items_.begin() + index, Item{std::u16string(text), 0});
  if (selection_ >= index) ++selection_;
  Changed();
  return index;
}

int ComboBox::DeleteString(int index) {
  if (index < 0 || index >= GetCount()) return CB_ERR;
  items_.erase(items_.begin() + index);
  if (selection_ == index) {
    selection_ = CB_ERR;
  } else if (selection_ > index) {
    --selection_;
  }
  Changed();
  return GetCount();
}

void ComboBox::ResetContent() {
  items_.clear();
  selection_ = CB_ERR;
  if (IsDropDownList()) SetText(u"");
  Changed();
}

std::u16string ComboBox::GetLBText(int index) const {
  if (index < 0 || index >= GetCount()) return {};
  return items_[index].text;
}

std::uintptr_t ComboBox::GetItemData(int index) const {
  if (index < 0 || index >= GetCount()) return static_cast<std::uintptr_t>(CB_ERR);
  return items_[index].data;
}

int ComboBox::SetItemData(int index, std::uintptr_t data) {
  if (index < 0 || index >= GetCount()) return CB_ERR;
  items_[index].data = data;
  return 0;
}

int ComboBox::FindStringExact(int startAfter, std::u16string_view text) const {
  for (int i = std::max(startAfter + 1, 0); i < GetCount(); ++i) {
    if (EqualsIgnoringAsciiCase(items_[i].text, text)) return i;
  }
  return CB_ERR;
}

int ComboBox::SetCurSel(int index) {
  const bool valid = index >= 0 && index < GetCount();
  selection_ = valid ? index : CB_ERR;
  // The edit part of an editable box shows the selected item; clearing leaves it empty.
  SetText(valid ? items_[index].text : std::u16string());
  Changed();
  return valid ? index : CB_ERR;
}

std::u16string ComboBox::GetWindowText() const {
  return text();
}

void ComboBox::SetEditText(std::u16string_view text) {
  if (IsDropDownList()) return;
  SetText(text);
}

void ComboBox::SetDroppedWidth(int width) {
  droppedWidth_ = width;
}

DrawList ComboBox::DrawItem(const DrawItemRequest& request) const {
  const bool selected = (request.state & ODS_SELECTED) != 0;
  const COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  const COLORREF fore = selected ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_WINDOWTEXT);
  DrawList ops{FillRectOp{request.rect, back}};
  if (request.item >= 0) {
    ops.push_back(TextOp{Point{request.rect.left + 2, request.rect.top + 1},
                         GetLBText(request.item), fore, back, false});
  }
  return ops;
}

std::u16string ComboBox::StateText() const {
  std::u16string state = u"= \"" + text() + u"\" [";
  for (int i = 0; i < GetCount(); ++i) {
    if (i) state += u"|";
    if (i == selection_) state += u"*";
    state += items_[i].text;
  }
  return state + u"]";
}

}  // namespace vx::ui
