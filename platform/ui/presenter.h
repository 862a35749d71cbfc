// Presenters draw the control-state model and answer the user's part: message boxes,
// modal dialogs. The recording presenter serves tests (it records every message box and
// answers from a script); the console presenter serves the command line.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"

namespace vx::ui {

// Message box types and answers.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_TYPEMASK = 0xF;
constexpr UINT MB_DEFMASK = 0xF00;

class Presenter {
 public:
  virtual ~Presenter();
  virtual int MessageBox(std::u16string_view text, std::u16string_view caption, UINT type) = 0;
  // Runs a modal dialog until it ends (Dialog::EndDialog); returns its result.
  virtual std::intptr_t RunModal(Dialog& dialog) = 0;
  // The command chosen from a pop-up menu, 0 when it is dismissed (the default).
  virtual int TrackPopupMenu(const PopupMenuRequest& request) { return 0; }
  // The path chosen in a file dialog or folder browser; nothing when cancelled (the
  // default).
  virtual std::optional<std::u16string> ChooseFile(const FileDialogRequest& request) {
    return std::nullopt;
  }
  virtual std::optional<std::u16string> ChooseFolder(const FolderRequest& request) {
    return std::nullopt;
  }
  // The model changed: a dialog appeared, changed (control 0: the dialog itself), went.
  virtual void DialogCreated(Dialog& dialog) {}
  virtual void DialogChanged(Dialog& dialog, int controlId) {}
  virtual void DialogDestroyed(Dialog& dialog) {}
};

// The presenter in use (process-wide, as the screen is); the console presenter until one
// is set. SetPresenter(nullptr) returns to it.
Presenter& CurrentPresenter();
void SetPresenter(Presenter* presenter);

// The buttons of a box type, left to right (IDOK alone for MB_OK and unknown types).
std::span<const int> MessageBoxButtons(UINT type);
// The answer a box gives when nobody is asked: its default button, the first one unless
// MB_DEFBUTTON2 or MB_DEFBUTTON3 names another (IDOK for OK and OK/Cancel boxes; IDYES for
// Yes/No and Yes/No/Cancel boxes, IDNO with MB_DEFBUTTON2).
int DefaultAnswer(UINT type);

int MessageBoxW(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type);
// A box with the application's default title ("Vornetrix").
int AfxMessageBox(std::u16string_view text, UINT type = MB_OK);

class RecordingPresenter : public Presenter {
 public:
  struct Box {
    std::u16string text;
    std::u16string caption;
    UINT type = 0;
    int answer = 0;
  };
  struct Event {
    enum class Kind { Created, Changed, Destroyed } kind;
    std::u16string dialogCaption;
    int controlId = 0;
  };
  using ModalScript = std::function<std::intptr_t(Dialog&)>;

  // Answers for the next message boxes, in order; when none is left, DefaultAnswer.
  void QueueAnswer(int answer) { answers_.push_back(answer); }
  // How the next modal dialogs are run; when none is left, the dialog ends with IDCANCEL.
  void QueueModal(ModalScript script) { modals_.push_back(std::move(script)); }
  // Answers for the next pop-up menus (a command, 0 to dismiss), file dialogs and folder
  // browsers (a path, nothing to cancel); when none is left, menus are dismissed and
  // dialogs cancelled.
  void QueueMenuChoice(int command) { menuChoices_.push_back(command); }
  void QueueFile(std::optional<std::u16string> path) { files_.push_back(std::move(path)); }
  void QueueFolder(std::optional<std::u16string> path) { folders_.push_back(std::move(path)); }
  const std::vector<PopupMenuRequest>& menus() const { return menus_; }
  const std::vector<FileDialogRequest>& fileRequests() const { return fileRequests_; }
  const std::vector<FolderRequest>& folderRequests() const { return folderRequests_; }

  const std::vector<Box>& boxes() const { return boxes_; }
  std::vector<std::u16string> texts() const;
  const std::vector<Event>& events() const { return events_; }
  void Clear();

  int MessageBox(std::u16string_view text, std::u16string_view caption, UINT type) override;
  std::intptr_t RunModal(Dialog& dialog) override;
  int TrackPopupMenu(const PopupMenuRequest& request) override;
  std::optional<std::u16string> ChooseFile(const FileDialogRequest& request) override;
  std::optional<std::u16string> ChooseFolder(const FolderRequest& request) override;
  void DialogCreated(Dialog& dialog) override;
  void DialogChanged(Dialog& dialog, int controlId) override;
  void DialogDestroyed(Dialog& dialog) override;

 private:
  std::deque<int> menuChoices_;
  std::deque<std::optional<std::u16string>> files_;
  std::deque<std::optional<std::u16string>> folders_;
  std::vector<PopupMenuRequest> menus_;
  std::vector<FileDialogRequest> fileRequests_;
  std::vector<FolderRequest> folderRequests_;
  std::deque<int> answers_;
  std::deque<ModalScript> modals_;
  std::vector<Box> boxes_;
  std::vector<Event> events_;
};

// Installs a presenter for the life of the scope (tests).
class ScopedPresenter {
 public:
  explicit ScopedPresenter(Presenter& presenter);
  ~ScopedPresenter();

 private:
  Presenter* previous_;
};

}  // namespace vx::ui
