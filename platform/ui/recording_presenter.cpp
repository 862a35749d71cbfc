// The recording presenter: keeps every message box and dialog event, answers boxes from a
// queue and runs modal dialogs by queued scripts, for tests.
#include "platform/ui/presenter.h"

namespace vx::ui {

std::vector<std::u16string> RecordingPresenter::texts() const {
  std::vector<std::u16string> result;
  result.reserve(boxes_.size());
  for (const Box& box : boxes_)
    result.push_back(box.text);
  return result;
}

void RecordingPresenter::Clear() {
  answers_.clear();
  modals_.clear();
  boxes_.clear();
  events_.clear();
  menuChoices_.clear();
  files_.clear();
  folders_.clear();
  menus_.clear();
  fileRequests_.clear();
  folderRequests_.clear();
}

namespace {

template <typename T>
T TakeFront(std::deque<T>& queue, T fallback) {
  if (queue.empty()) return fallback;
  T front = std::move(queue.front());
  queue.pop_front();
  return front;
}

}  // namespace

int RecordingPresenter::TrackPopupMenu(const PopupMenuRequest& request) {
  menus_.push_back(request);
  return TakeFront(menuChoices_, 0);
}

std::optional<std::u16string> RecordingPresenter::ChooseFile(const FileDialogRequest& request) {
  fileRequests_.push_back(request);
  return TakeFront(files_, std::optional<std::u16string>());
}

std::optional<std::u16string> RecordingPresenter::ChooseFolder(const FolderRequest& request) {
  folderRequests_.push_back(request);
  return TakeFront(folders_, std::optional<std::u16string>());
}

int RecordingPresenter::MessageBox(std::u16string_view text, std::u16string_view caption,
                                   UINT type) {
  int answer = DefaultAnswer(type);
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  boxes_.push_back(Box{std::u16string(text), std::u16string(caption), type, answer});
  return answer;
}

// The script acts on the dialog (fills controls, sends commands); when it leaves the
// dialog running, its return value ends it.
std::intptr_t RecordingPresenter::RunModal(Dialog& dialog) {
  if (modals_.empty()) {
    dialog.EndDialog(IDCANCEL);
    return dialog.Result();
  }
  const ModalScript script = std::move(modals_.front());
  modals_.pop_front();
  const std::intptr_t result = script(dialog);
  if (!dialog.Ended()) dialog.EndDialog(result);
  return dialog.Result();
}

void RecordingPresenter::DialogCreated(Dialog& dialog) {
  events_.push_back(Event{Event::Kind::Created, dialog.Caption(), 0});
}

void RecordingPresenter::DialogChanged(Dialog& dialog, int controlId) {
  events_.push_back(Event{Event::Kind::Changed, dialog.Caption(), controlId});
}

void RecordingPresenter::DialogDestroyed(Dialog& dialog) {
  events_.push_back(Event{Event::Kind::Destroyed, dialog.Caption(), 0});
}

}  // namespace vx::ui
