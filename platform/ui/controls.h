// The control-state model: what each control of a dialog shows and holds, headless, so
// that tests and the command line can drive dialogs and a presenter can draw them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/geometry.h"
#include "platform/ui/resources.h"

namespace vx::ui {

class Dialog;

// Notification codes a control sends its dialog with WM_COMMAND (high word of wParam).
constexpr int BN_CLICKED = 0;
constexpr int CBN_SELCHANGE = 1;
constexpr int CBN_EDITCHANGE = 5;
constexpr int EN_CHANGE = 0x0300;

// Keys a control may be given (virtual-key codes).
constexpr int VK_RETURN = 0x0D;
constexpr int VK_ESCAPE = 0x1B;

class Control {
 public:
  Control(Dialog& owner, const ControlTemplate& from);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Dialog& owner() const { return owner_; }
  int id() const { return id_; }
  const std::u16string& className() const { return className_; }
  const ControlTemplate& layout() const { return layout_; }
  std::uint32_t style() const { return layout_.style; }
  const std::u16string& text() const { return text_; }
  void SetText(std::u16string_view text);
  bool visible() const { return visible_; }
  void SetVisible(bool visible);
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // The control's place in its dialog's client area, in pixels (from the template's dialog
  // units until moved).
  const Rect& rect() const { return rect_; }
  void MoveWindow(const Rect& rect);

  // Focus and keys, delivered by the dialog (Dialog::SetFocus, user actions). OnKeyDown
  // answers whether the control consumed the key.
  virtual void OnSetFocus() {}
  virtual void OnKillFocus() {}
  virtual bool OnKeyDown(int key) { return false; }

  // One line describing the control's state, for presenters ("[x]", "= 12", ...); empty
  // when the text says it all.
  virtual std::u16string StateText() const { return {}; }

  // Sends WM_COMMAND with this control's id and `code` to its dialog.
  void NotifyParent(int code);

 protected:
  void Changed();  // tells the presenter that this control's state changed

 private:
  Dialog& owner_;
  int id_;
  std::u16string className_;
  ControlTemplate layout_;
  std::u16string text_;
  bool visible_ = true;
  bool enabled_ = true;
  Rect rect_;
};

// Button styles (the low four bits of the style) and WS_GROUP, which starts a radio group.
constexpr std::uint32_t BS_PUSHBUTTON = 0x0;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x1;
constexpr std::uint32_t BS_CHECKBOX = 0x2;
constexpr std::uint32_t BS_AUTOCHECKBOX = 0x3;
constexpr std::uint32_t BS_RADIOBUTTON = 0x4;
constexpr std::uint32_t BS_GROUPBOX = 0x7;
constexpr std::uint32_t BS_AUTORADIOBUTTON = 0x9;
constexpr std::uint32_t BS_TYPEMASK = 0xF;
constexpr std::uint32_t WS_GROUP = 0x00020000;
constexpr std::uint32_t WS_TABSTOP = 0x00010000;
constexpr std::uint32_t WS_BORDER = 0x00800000;

constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

// "BUTTON": push buttons, check boxes, radio buttons, group boxes.
class Button : public Control {
 public:
  using Control::Control;
  std::uint32_t buttonType() const { return style() & BS_TYPEMASK; }
  bool IsCheckBox() const;
  bool IsRadio() const;
  int GetCheck() const { return check_; }
  void SetCheck(int check);
  std::u16string StateText() const override;

 private:
  int check_ = BST_UNCHECKED;
};

// "EDIT": its text, and the selection within it.
class Edit : public Control {
 public:
  using Control::Control;
  void SetSel(int start, int end);
  int selectionStart() const { return selStart_; }
  int selectionEnd() const { return selEnd_; }

 private:
  int selStart_ = 0;
  int selEnd_ = 0;
};

// msctls_progress32: a range, a position and a step.
class ProgressBar : public Control {
 public:
  using Control::Control;
  void SetRange(int low, int high);
  void SetPos(int position);  // clamped to the range
  void SetStep(int step);
  void StepIt();  // advances by the step, wrapping to the low end past the high end
  int low() const { return low_; }
  int high() const { return high_; }
  int pos() const { return pos_; }
  int step() const { return step_; }

 private:
  int low_ = 0;
  int high_ = 100;
  int pos_ = 0;
  int step_ = 10;
};

// The model object for one control of a template, chosen by its class name: buttons,
// edits, combo boxes, list views and progress bars have models of their own, other classes
// a plain Control. Controls start enabled unless their style has WS_DISABLED, visible unless
// the template leaves out WS_VISIBLE of a WS_CHILD style.
std::unique_ptr<Control> MakeControl(Dialog& owner, const ControlTemplate& from);

}  // namespace vx::ui
