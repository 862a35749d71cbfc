// Dialogs made from templates. The dialog's window belongs to the window layer; its
// procedure routes WM_INITDIALOG, WM_COMMAND and the dialog's own messages to the virtual
// handlers, and the presenter hears of every change so that it can draw the dialog.
#include "platform/ui/dialog.h"

#include <algorithm>

#include "platform/ui/data_exchange.h"
#include "platform/ui/presenter.h"

namespace vx::ui {
namespace {

constexpr std::u16string_view kDialogClass = u"#32770";

}  // namespace

Dialog::Dialog(ResourceId templateId) : templateId_(std::move(templateId)) {}

Dialog::Dialog(DialogTemplate ownTemplate)
    : templateId_(ownTemplate.id),
      ownTemplate_(std::make_unique<DialogTemplate>(std::move(ownTemplate))) {}

Dialog::~Dialog() {
  // Handlers of derived classes are gone by now; the window's last messages reach this
  // class's handlers only.
  DestroyWindow();
}

bool Dialog::Create(HWND parent) {
  if (window_) return false;
  template_ = ownTemplate_ ? ownTemplate_.get() : FindDialogTemplate(templateId_);
  if (!template_ || !MakeWindow(parent)) return false;
  for (const ControlTemplate& control : template_->controls) {
    controls_.push_back(MakeControl(*this, control));
  }
  ended_ = false;
  result_ = 0;
  CurrentPresenter().DialogCreated(*this);
  win::SendMessageW(window_, win::WM_INITDIALOG, 0, 0);
  if (window_ && (template_->style & WS_VISIBLE)) ShowWindow(win::SW_SHOW);
  return window_ != nullptr;
}

// A WS_CHILD template makes a child of `parent`; any other dialog is a top-level window,
// published under its caption.
bool Dialog::MakeWindow(HWND parent) {
  win::WindowDescription description;
  description.className = kDialogClass;
  description.title = template_->caption;
  description.parent = (template_->style & WS_CHILD) ? parent : nullptr;
  description.visible = false;
  description.procedure = [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProcedure(window, message, wParam, lParam);
  };
  window_ = win::CreateWindowW(std::move(description));
  return window_ != nullptr;
}

std::intptr_t Dialog::DoModal(HWND parent) {
  modal_ = true;
  if (!Create(parent)) {
    modal_ = false;
    return -1;
  }
  // A modal dialog is shown whatever its template says, unless it ended while starting.
  std::intptr_t result = result_;
  if (!ended_) {
    ShowWindow(win::SW_SHOW);
    result = CurrentPresenter().RunModal(*this);
  }
  modal_ = false;
  DestroyWindow();
  return result;
}

void Dialog::EndDialog(std::intptr_t result) {
  ended_ = true;
  result_ = result;
  // A modeless dialog only hides; its owner destroys it.
  if (!modal_ && window_) ShowWindow(win::SW_HIDE);
}

bool Dialog::DestroyWindow() {
  if (!window_) return false;
  const bool destroyed = win::DestroyWindow(window_);
  // The WM_DESTROY handler has let go of the window; this covers a layer that did not
  // deliver it.
  if (window_) WindowDestroyed();
  return destroyed;
}

void Dialog::WindowDestroyed() {
  CurrentPresenter().DialogDestroyed(*this);
  focus_ = nullptr;
  controls_.clear();
  window_ = nullptr;
}

bool Dialog::ShowWindow(int command) {
  if (!window_) return false;
  const bool wasVisible = IsVisible();
  win::ShowWindow(window_, command);
  if (IsVisible() != wasVisible) CurrentPresenter().DialogChanged(*this, 0);
  return wasVisible;
}

bool Dialog::IsVisible() const {
  return window_ && win::IsWindowVisible(window_);
}

std::u16string Dialog::Caption() const {
  if (window_) return win::GetWindowTextW(window_);
  return template_ ? template_->caption : std::u16string();
}

void Dialog::SetCaption(std::u16string_view caption) {
  if (!window_ || Caption() == caption) return;
  win::SetWindowTextW(window_, caption);
  CurrentPresenter().DialogChanged(*this, 0);
}

Control* Dialog::GetDlgItem(int id) {
  const auto found = std::ranges::find_if(
      controls_, [id](const std::unique_ptr<Control>& control) { return control->id() == id; });
  return found == controls_.end() ? nullptr : found->get();
}

bool Dialog::SetDlgItemText(int id, std::u16string_view text) {
  Control* control = GetDlgItem(id);
  if (!control) return false;
  control->SetText(text);
  return true;
}

Control* Dialog::AddControl(std::unique_ptr<Control> control) {
  controls_.push_back(std::move(control));
  CurrentPresenter().DialogChanged(*this, controls_.back()->id());
  return controls_.back().get();
}

void Dialog::ReplaceControl(Control* old, std::unique_ptr<Control> replacement) {
  for (auto& control : controls_) {
    if (control.get() != old) continue;
    if (focus_ == old) focus_ = replacement.get();
    control = std::move(replacement);
    return;
  }
}

// The focus moves before the losing control hears of it, so that a control that gives the
// focus away while losing it (an in-place edit committing) does not take it back.
void Dialog::SetFocus(Control* control) {
  if (focus_ == control) return;
  Control* previous = focus_;
  focus_ = control;
  if (previous) previous->OnKillFocus();
  if (focus_ == control && control) control->OnSetFocus();
}

bool Dialog::UpdateData(bool saveAndValidate) {
  DataExchange dx(*this, saveAndValidate);
  try {
    DoDataExchange(dx);
  } catch (const DataExchangeFailure&) {
    return false;
  }
  return true;
}

// As the framework does: the fields move into the controls.
bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

bool Dialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return false;
}

void Dialog::OnCommand(int id) {
  if (id == IDOK || id == IDCANCEL) EndDialog(id);
}

LRESULT Dialog::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!window_) window_ = window;  // messages sent while CreateWindowW runs
  switch (message) {
    case win::WM_INITDIALOG:
      return OnInitDialog() ? 1 : 0;
    case win::WM_COMMAND:
      OnCommandNotify(static_cast<int>(wParam & 0xFFFF), static_cast<int>((wParam >> 16) & 0xFFFF));
      return 0;
    default:
      break;
  }
  LRESULT result = 0;
  const bool handled = OnMessage(message, wParam, lParam, &result);
  if (!handled && message == win::WM_CLOSE) {
    OnCommand(IDCANCEL);  // closing a dialog presses Cancel
  } else if (message == win::WM_DESTROY) {
    WindowDestroyed();
  }
  return handled ? result : 0;
}

}  // namespace vx::ui
