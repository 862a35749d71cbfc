// The console presenter's message boxes and modal dialogs.
#include "platform/ui/console_presenter.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/base/utf.h"
#include "platform/ui/console_io.h"
#include "platform/ui/dialog_script.h"

namespace vx::ui {
namespace {

std::string_view ButtonName(int button) {
  switch (button) {
    case IDOK:
      return "OK";
    case IDCANCEL:
      return "Cancel";
    case IDABORT:
      return "Abort";
    case IDRETRY:
      return "Retry";
    case IDIGNORE:
      return "Ignore";
    case IDYES:
      return "Yes";
    case IDNO:
      return "No";
    default:
      return "?";
  }
}

std::string Lowercase(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// "[Y/n/c]": each button's first letter, the default one in capitals.
std::string ChoicePrompt(std::span<const int> buttons, int defaultButton) {
  std::string prompt = "[";
  for (const int button : buttons) {
    if (prompt.size() > 1) prompt += '/';
    const char letter = ButtonName(button).front();
    prompt +=
        static_cast<char>(button == defaultButton ? std::toupper(letter) : std::tolower(letter));
  }
  return prompt + "]";
}

// The button an answer names by its first letter or its whole name; 0 for none.
int ButtonForAnswer(std::span<const int> buttons, std::string_view answer) {
  const std::string wanted = Lowercase(answer);
  for (const int button : buttons) {
    const std::string name = Lowercase(ButtonName(button));
    if (wanted == name || wanted == name.substr(0, 1)) return button;
  }
  return 0;
}

}  // namespace

ConsolePresenter::ConsolePresenter(Script, int scriptFd, int outputFd)
    : ConsolePresenter(scriptFd, outputFd) {
  scripted_ = true;
}

ConsolePresenter::ConsolePresenter(int inputFd, int outputFd)
    : inputFd_(inputFd),
      outputFd_(outputFd),
      inputIsTerminal_(console::IsTerminal(inputFd)),
      outputIsTerminal_(console::IsTerminal(outputFd)) {}

bool ConsolePresenter::Interactive() const {
  return inputIsTerminal_ && outputIsTerminal_;
}

std::optional<std::string> ConsolePresenter::Ask(const std::string& prompt) {
  if (!scripted_ && !Interactive()) return std::nullopt;
  if (!scripted_) console::WriteAll(outputFd_, prompt);
  std::optional<std::string> reply = console::ReadLine(inputFd_);
  if (reply && scripted_) console::WriteAll(outputFd_, "> " + *reply + "\n");
  if (reply) *reply = std::string(Trimmed(*reply));
  return reply;
}

int ConsolePresenter::TrackPopupMenu(const PopupMenuRequest& request) {
  std::string listing = "menu:";
  for (const MenuItem& item : request.items)
    listing += " " + std::to_string(item.command) + " \"" + console::OneLine(item.text) + "\"";
  console::WriteAll(outputFd_, listing + "\n");
  const auto reply = Ask("choose a command (empty to dismiss): ");
  int command = 0;
  if (reply) std::from_chars(reply->data(), reply->data() + reply->size(), command);
  return command;
}

std::optional<std::u16string> ConsolePresenter::ChooseFile(const FileDialogRequest& request) {
  console::WriteAll(outputFd_, std::string(request.open ? "open file" : "save file") + " (" +
                                   console::OneLine(request.filter) + ")\n");
  const auto reply = Ask("path (empty to cancel): ");
  if (!reply || reply->empty()) return std::nullopt;
  return Utf8ToUtf16(*reply);
}

std::optional<std::u16string> ConsolePresenter::ChooseFolder(const FolderRequest& request) {
  console::WriteAll(outputFd_, "folder: " + console::OneLine(request.title) + "\n");
  const auto reply = Ask("folder (empty to cancel): ");
  if (!reply || reply->empty()) return std::nullopt;
  return Utf8ToUtf16(*reply);
}

// The dialog as it stands, then actions until it ends; an empty line or the end of input
// cancels it.
std::intptr_t ConsolePresenter::RunActions(Dialog& dialog) {
  while (!dialog.Ended()) {
    console::WriteAll(outputFd_, DescribeDialog(dialog));
    const auto reply =
        Ask("press a button by its id, or act (click, type, select, page, ok, cancel; empty "
            "to cancel): ");
    if (!reply || reply->empty()) {
      dialog.EndDialog(IDCANCEL);
      break;
    }
    const ActionOutcome outcome = RunDialogAction(dialog, *reply);
    if (!outcome.done) console::WriteAll(outputFd_, outcome.message + "\n");
  }
  return dialog.Result();
}

int ConsolePresenter::MessageBox(std::u16string_view text, std::u16string_view caption, UINT type) {
  HideProgress();
  int answer = DefaultAnswer(type);
  const std::string line = "message box: " + console::OneLine(text);
  if (MessageBoxButtons(type).size() == 1) {
    console::WriteAll(outputFd_, line + "\n");
  } else if (Interactive()) {
    answer = AskButton(text, type);
  } else {
    console::WriteAll(outputFd_, line + " [answered " + std::string(ButtonName(answer)) + "]\n");
  }
  RedrawProgress();
  return answer;
}

// Asks until the answer names a button; an empty answer or the end of input takes the
// default button.
int ConsolePresenter::AskButton(std::u16string_view text, UINT type) {
  const std::span<const int> buttons = MessageBoxButtons(type);
  const int defaultButton = DefaultAnswer(type);
  std::string prompt =
      "message box: " + console::OneLine(text) + " " + ChoicePrompt(buttons, defaultButton) + " ";
  for (;;) {
    console::WriteAll(outputFd_, prompt);
    const std::optional<std::string> reply = console::ReadLine(inputFd_);
    const std::string_view answer = reply ? Trimmed(*reply) : std::string_view();
    const int button = answer.empty() ? defaultButton : ButtonForAnswer(buttons, answer);
    if (button != 0) {
      console::WriteAll(outputFd_, (reply ? "" : "\n") + std::string("answered ") +
                                       std::string(ButtonName(button)) + "\n");
      return button;
    }
    prompt = ChoicePrompt(buttons, defaultButton) + " ";
  }
}

// A user at the terminal, or a script, acts on the dialog; anyone else gets it listed and
// cancelled.
std::intptr_t ConsolePresenter::RunModal(Dialog& dialog) {
  HideProgress();
  if (scripted_ || Interactive()) {
    const std::intptr_t result = RunActions(dialog);
    RedrawProgress();
    return result;
  }
  std::string listing = "dialog: " + console::OneLine(dialog.Caption()) + "\n";
  for (const auto& control : dialog.controls()) {
    listing += "  " + std::to_string(control->id()) + " " + Utf16ToUtf8(control->className());
    if (!control->text().empty()) listing += " \"" + console::OneLine(control->text()) + "\"";
    listing += "\n";
  }
  console::WriteAll(outputFd_, listing + "dialog cancelled\n");
  dialog.EndDialog(IDCANCEL);
  RedrawProgress();
  return dialog.Result();
}

}  // namespace vx::ui
