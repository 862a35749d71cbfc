// The console presenter's progress line: "<label> [#####.....]  42%" on one terminal line,
// redrawn in place when what it shows changes and erased when its dialog goes away.
#include <algorithm>

#include "platform/base/text.h"
#include "platform/ui/console_io.h"
#include "platform/ui/console_presenter.h"

namespace vx::ui {
namespace {

constexpr int kBarWidth = 30;
constexpr std::string_view kEraseLine = "\r\x1b[K";

const ProgressBar* FindProgressBar(const Dialog& dialog) {
  for (const auto& control : dialog.controls()) {
    if (const auto* bar = dynamic_cast<const ProgressBar*>(control.get())) return bar;
  }
  return nullptr;
}

std::u16string_view FirstStaticText(const Dialog& dialog) {
  for (const auto& control : dialog.controls()) {
    if (EqualsIgnoringAsciiCase(control->className(), u"STATIC")) return control->text();
  }
  return {};
}

// The line's text; the label is cut so that the line never fills the terminal's last
// column (where it would wrap).
std::string Compose(std::u16string_view label, int percent, int filled, int columns) {
  const std::string number = std::to_string(percent);
  const std::string tail = " [" + std::string(filled, '#') + std::string(kBarWidth - filled, '.') +
                           "] " + std::string(3 - std::min<std::size_t>(3, number.size()), ' ') +
                           number + "%";
  const int labelColumns = std::max(0, columns - 1 - static_cast<int>(tail.size()));
  return console::OneLine(console::FitToColumns(label, labelColumns)) + tail;
}

}  // namespace

void ConsolePresenter::DialogCreated(Dialog& dialog) {
  UpdateProgress(dialog);
}

void ConsolePresenter::DialogChanged(Dialog& dialog, int controlId) {
  UpdateProgress(dialog);
}

void ConsolePresenter::DialogDestroyed(Dialog& dialog) {
  if (progress_ && progress_->dialog == &dialog) ClearProgress();
}

void ConsolePresenter::UpdateProgress(Dialog& dialog) {
  if (!outputIsTerminal_) return;
  const ProgressBar* bar = FindProgressBar(dialog);
  if (!bar) return;
  const bool shown = progress_ && progress_->dialog == &dialog;
  if (!dialog.IsVisible()) {
    if (shown) ClearProgress();
    return;
  }
  const long long span = static_cast<long long>(bar->high()) - bar->low();
  const long long done = static_cast<long long>(bar->pos()) - bar->low();
  const int percent = span > 0 ? static_cast<int>(done * 100 / span) : 0;
  const int filled = span > 0 ? static_cast<int>(done * kBarWidth / span) : 0;
  const std::u16string_view label = FirstStaticText(dialog);
  if (shown && progress_->percent == percent && progress_->filled == filled &&
      progress_->label == label) {
    return;  // most steps of a long run change nothing on the line
  }
  ProgressLine line{&dialog, percent, filled, std::u16string(label),
                    Compose(label, percent, filled, console::TerminalColumns(outputFd_))};
  console::WriteAll(outputFd_, std::string(kEraseLine) + line.text);
  progress_ = std::move(line);
}

void ConsolePresenter::ClearProgress() {
  if (!progress_) return;
  console::WriteAll(outputFd_, kEraseLine);
  progress_.reset();
}

void ConsolePresenter::HideProgress() {
  if (progress_) console::WriteAll(outputFd_, kEraseLine);
}

void ConsolePresenter::RedrawProgress() {
  if (progress_) console::WriteAll(outputFd_, std::string(kEraseLine) + progress_->text);
}

}  // namespace vx::ui
