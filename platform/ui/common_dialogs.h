// Pop-up menus, the file open and save dialogs, and the folder browser. Each is answered by
// the presenter in use: a user at a screen or terminal, or a test's script.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/geometry.h"
#include "platform/ui/resources.h"

namespace vx::ui {

// TrackPopupMenu flags.
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_RETURNCMD = 0x0100;

struct PopupMenuRequest {
  std::vector<MenuItem> items;
  Point at;  // screen coordinates
  UINT flags = 0;
  Dialog* owner = nullptr;
};

// Shows the items at `at` and answers the chosen command (0 when the menu was dismissed).
// Without TPM_RETURNCMD the command is sent to the owner as WM_COMMAND, and the answer is
// whether a command was chosen, as Windows does.
int TrackPopupMenu(const std::vector<MenuItem>& items, UINT flags, Point at, Dialog* owner);

// File dialog flags.
constexpr std::uint32_t OFN_READONLY = 0x1;
constexpr std::uint32_t OFN_OVERWRITEPROMPT = 0x2;
constexpr std::uint32_t OFN_HIDEREADONLY = 0x4;
constexpr std::uint32_t OFN_FILEMUSTEXIST = 0x1000;

struct FileDialogRequest {
  bool open = true;
  std::u16string defaultExtension;  // without the dot
  std::u16string fileName;          // initial name
  std::u16string filter;            // "Name|*.ext|...||"
  std::u16string initialFolder;
  std::uint32_t flags = 0;
  Dialog* owner = nullptr;
};

// The framework's file dialog: DoModal answers IDOK with a path, or IDCANCEL.
class CFileDialog {
 public:
  CFileDialog(bool open, std::u16string_view defaultExtension, std::u16string_view fileName,
              std::uint32_t flags, std::u16string_view filter, Dialog* owner);
  FileDialogRequest& request() { return request_; }
  std::intptr_t DoModal();
  // The chosen path, with the default extension added to a name that has none.
  const std::u16string& GetPathName() const { return path_; }
  // The folder of the chosen path, without a trailing separator.
  std::u16string GetFolderPath() const;

 private:
  FileDialogRequest request_;
  std::u16string path_;
};

// Folder browser flags.
constexpr UINT BIF_RETURNONLYFSDIRS = 0x1;
constexpr UINT BIF_DONTGOBELOWDOMAIN = 0x2;

struct FolderRequest {
  std::u16string title;
  UINT flags = 0;
  Dialog* owner = nullptr;
};

// The chosen folder's path, or nothing when the user cancels.
std::optional<std::u16string> BrowseForFolder(const FolderRequest& request);

}  // namespace vx::ui
