#include "options/size_lists.h"

namespace vx {

void SetUpSizeList(controls::CEditableListCtrl& list,
                   const std::vector<std::pair<std::u16string_view, int>>& columns) {
  list.SetExtendedStyle(ui::LVS_EX_FULLROWSELECT | ui::LVS_EX_GRIDLINES);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    list.InsertColumn(static_cast<int>(i), columns[i].first, ui::LVCFMT_CENTER, columns[i].second);
  }
  list.SetFirstEditableColumn(1);
}

std::vector<std::u16string> SplitList(std::u16string_view text) {
  std::vector<std::u16string> pieces;
  while (!text.empty()) {
    const std::size_t end = text.find(u';');
    if (end != 0) pieces.emplace_back(text.substr(0, end));
    if (end == std::u16string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return pieces;
}

void DeleteSelectedRows(ui::ListView& list) {
  for (int item = list.GetItemCount() - 1; item >= 0; --item) {
    if (list.GetItemState(item, ui::LVIS_SELECTED)) list.DeleteItem(item);
  }
}

}  // namespace vx
