// Dialogs made from templates: modeless (Create) or modal (DoModal, run by the presenter).
// A dialog's window is a window of the window layer, titled with the template's caption, so
// that other processes can find it by that title.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/resources.h"
#include "platform/window/window.h"

namespace vx::ui {

using win::HWND;
using win::LPARAM;
using win::LRESULT;
using win::UINT;
using win::WPARAM;

class DataExchange;

class Dialog {
 public:
  explicit Dialog(ResourceId templateId);
  // A dialog built from a template of its own rather than a module's resource (property
  // sheets make their frame this way).
  explicit Dialog(DialogTemplate ownTemplate);
  virtual ~Dialog();  // destroys the window if it still exists
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Modeless: finds the template in the current resource module, creates the window and
  // its controls (not visible unless the template's style has WS_VISIBLE), runs
  // OnInitDialog. The window is a child of `parent` for a WS_CHILD template; any other
  // dialog is a top-level window, published under its caption. False when the template is
  // missing or the window cannot be made.
  bool Create(HWND parent = nullptr);
  // Modal: creates the dialog and lets the presenter run it until EndDialog; returns the
  // code given to EndDialog, or -1 when the dialog could not be made.
  std::intptr_t DoModal(HWND parent = nullptr);
  void EndDialog(std::intptr_t result);
  bool DestroyWindow();

  HWND GetSafeHwnd() const { return window_; }
  // SW_SHOW, SW_HIDE, ...; answers whether the dialog was visible before, as Windows does.
  bool ShowWindow(int command);
  bool IsVisible() const;
  const DialogTemplate* Template() const { return template_; }
  const ResourceId& TemplateId() const { return templateId_; }
  std::u16string Caption() const;
  void SetCaption(std::u16string_view caption);

  Control* GetDlgItem(int id);
  // The control of that id as a model class (Button, ComboBox, ...), or null.
  template <typename T>
  T* Item(int id) {
    return dynamic_cast<T*>(GetDlgItem(id));
  }
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
  bool SetDlgItemText(int id, std::u16string_view text);
  // Adds a control made at run time (not from the template); answers it.
  Control* AddControl(std::unique_ptr<Control> control);
  // Replaces the model of control `id` by a T made from the same template, as a dialog
  // class attaches its own control class to a template's control; null without such a
  // control. The control's state starts afresh.
  template <typename T>
  T* SubclassDlgItem(int id) {
    Control* old = GetDlgItem(id);
    if (!old) return nullptr;
    auto replacement = std::make_unique<T>(*this, old->layout());
    T* made = replacement.get();
    ReplaceControl(old, std::move(replacement));
    return made;
  }

  // Keyboard focus: the control that has it, or null. SetFocus tells the control that loses
  // the focus, then the one that gains it.
  Control* GetFocus() const { return focus_; }
  void SetFocus(Control* control);
  void GotoDlgCtrl(Control* control) { SetFocus(control); }

  // Dialog data exchange: moves control values into the dialog's fields (save) or the
  // fields into the controls; false when a control holds text that does not convert (its
  // message has been shown and it has the focus).
  bool UpdateData(bool saveAndValidate = true);

  // Dialogs shown inside this one (a property sheet's active page), for presenters and user
  // actions.
  virtual std::vector<Dialog*> ChildDialogs() { return {}; }

  // True while DoModal runs; the code EndDialog gave once it has been called.
  bool IsModal() const { return modal_; }
  bool Ended() const { return ended_; }
  std::intptr_t Result() const { return result_; }

 protected:
  virtual bool OnInitDialog();
  // The dialog's own message handlers (its message map): every message but WM_INITDIALOG
  // and WM_COMMAND. Return true when handled, with the message's result in *result; an
  // unhandled WM_CLOSE presses Cancel.
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // WM_COMMAND from a control or menu; IDOK and IDCANCEL end a modal dialog by default.
  virtual void OnCommand(int id);
  // WM_COMMAND with its notification code (BN_CLICKED, CBN_SELCHANGE, EN_CHANGE, ...); by
  // default passes the id to OnCommand.
  virtual void OnCommandNotify(int id, int code) { OnCommand(id); }
  virtual void DoDataExchange(DataExchange& dx) {}

 private:
  LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool MakeWindow(HWND parent);
  void WindowDestroyed();  // the window got WM_DESTROY: tell the presenter, drop the controls
  void ReplaceControl(Control* old, std::unique_ptr<Control> replacement);

  ResourceId templateId_;
  std::unique_ptr<DialogTemplate> ownTemplate_;
  const DialogTemplate* template_ = nullptr;
  Control* focus_ = nullptr;
  HWND window_ = nullptr;
  std::vector<std::unique_ptr<Control>> controls_;
  bool modal_ = false;
  bool ended_ = false;
  std::intptr_t result_ = 0;
};

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDHELP = 9;

}  // namespace vx::ui
