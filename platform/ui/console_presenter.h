// The console presenter, for the command line: message boxes become lines on stderr (asked
// on the terminal when there is one), a dialog's progress bar becomes a one-line bar on a
// terminal, and modal dialogs are listed and cancelled unless a user at the terminal
// acts on them (dialog_script.h: pressing buttons by id, typing, selecting). A script
// presenter reads the same actions from a file instead: one per line, and for pop-up menus,
// file dialogs and folder browsers the next line is the answer (a command number, a path;
// an empty line cancels).
#pragma once

#include <optional>
#include <string>

#include "platform/ui/presenter.h"

namespace vx::ui {

class ConsolePresenter : public Presenter {
 public:
  // Answers are read from `inputFd`, everything is written to `outputFd`; the user is asked
  // only when both are terminals (as they are when the presenter is made).
  explicit ConsolePresenter(int inputFd = 0, int outputFd = 2);
  enum class Script { kScripted };
  // Actions come from `scriptFd` without prompts; its end cancels what is open.
  ConsolePresenter(Script, int scriptFd, int outputFd);

  int MessageBox(std::u16string_view text, std::u16string_view caption, UINT type) override;
  std::intptr_t RunModal(Dialog& dialog) override;
  void DialogCreated(Dialog& dialog) override;
  void DialogChanged(Dialog& dialog, int controlId) override;
  void DialogDestroyed(Dialog& dialog) override;
  int TrackPopupMenu(const PopupMenuRequest& request) override;
  std::optional<std::u16string> ChooseFile(const FileDialogRequest& request) override;
  std::optional<std::u16string> ChooseFolder(const FolderRequest& request) override;

 private:
  bool Interactive() const;
  // The user's (or the script's) answer to a prompt; nothing at the end of input, or
  // without a user.
  std::optional<std::string> Ask(const std::string& prompt);
  std::intptr_t RunActions(Dialog& dialog);
  int AskButton(std::u16string_view text, UINT type);
  // The progress line: drawn for the visible dialog with a progress bar, on terminals only.
  void UpdateProgress(Dialog& dialog);
  void ClearProgress();
  // Takes the line away while other output is written, and puts it back afterwards.
  void HideProgress();
  void RedrawProgress();

  // What the progress line shows, and for which dialog.
  struct ProgressLine {
    Dialog* dialog = nullptr;
    int percent = 0;
    int filled = 0;
    std::u16string label;
    std::string text;
  };

  int inputFd_;
  int outputFd_;
  bool inputIsTerminal_;
  bool outputIsTerminal_;
  bool scripted_ = false;
  std::optional<ProgressLine> progress_;
};

}  // namespace vx::ui
