// Pop-up menus and the file and folder dialogs, handed to the presenter.
#include "platform/ui/common_dialogs.h"

#include "platform/ui/presenter.h"

namespace vx::ui {
namespace {

bool HasCommand(const std::vector<MenuItem>& items, int command) {
  for (const MenuItem& item : items) {
    if (item.popup.empty() ? item.command == command : HasCommand(item.popup, command)) {
      return true;
    }
  }
  return false;
}

}  // namespace

int TrackPopupMenu(const std::vector<MenuItem>& items, UINT flags, Point at, Dialog* owner) {
  PopupMenuRequest request{items, at, flags, owner};
  int command = CurrentPresenter().TrackPopupMenu(request);
  if (command != 0 && !HasCommand(items, command)) command = 0;  // not one of its items
  if (flags & TPM_RETURNCMD) return command;
  if (command == 0) return 0;
  if (owner && owner->GetSafeHwnd()) {
    win::SendMessageW(owner->GetSafeHwnd(), win::WM_COMMAND, static_cast<WPARAM>(command & 0xFFFF),
                      0);
  }
  return 1;
}

CFileDialog::CFileDialog(bool open, std::u16string_view defaultExtension,
                         std::u16string_view fileName, std::uint32_t flags,
                         std::u16string_view filter, Dialog* owner) {
  request_.open = open;
  request_.defaultExtension = defaultExtension;
  request_.fileName = fileName;
  request_.flags = flags;
  request_.filter = filter;
  request_.owner = owner;
}

std::intptr_t CFileDialog::DoModal() {
  const std::optional<std::u16string> chosen = CurrentPresenter().ChooseFile(request_);
  if (!chosen || chosen->empty()) return IDCANCEL;
  path_ = *chosen;
  const std::size_t slash = path_.find_last_of(u"/\\");
  const std::u16string_view name = slash == std::u16string::npos
                                       ? std::u16string_view(path_)
                                       : std::u16string_view(path_).substr(slash + 1);
  if (!request_.defaultExtension.empty() && name.find(u'.') == std::u16string_view::npos) {
    path_ += u"." + request_.defaultExtension;
  }
  return IDOK;
}

std::u16string CFileDialog::GetFolderPath() const {
  const std::size_t slash = path_.find_last_of(u"/\\");
  if (slash == std::u16string::npos) return u".";
  return slash == 0 ? path_.substr(0, 1) : path_.substr(0, slash);
}

std::optional<std::u16string> BrowseForFolder(const FolderRequest& request) {
  return CurrentPresenter().ChooseFolder(request);
}

}  // namespace vx::ui
