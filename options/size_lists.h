// What the two size dialogs share: their editable lists' set-up, and the ";"-joined texts
// the registry keeps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "controls/editable_list_ctrl.h"

namespace vx {

// The dialogs' caption for their own messages.
inline constexpr std::u16string_view kSizeDialogCaption = u"Vornetrix";

// Centred columns of the given headings and widths, full-row selection, grid lines, and
// in-place editing from column 1 on.
void SetUpSizeList(controls::CEditableListCtrl& list,
                   const std::vector<std::pair<std::u16string_view, int>>& columns);
// The pieces of a ";"-joined text, empty pieces dropped.
std::vector<std::u16string> SplitList(std::u16string_view text);
// Deletes the selected rows, the last first.
void DeleteSelectedRows(ui::ListView& list);

}  // namespace vx
