// Controls of the control-state model: each change of what a control shows is reported to
// the presenter so that it can redraw.
#include "platform/ui/controls.h"

#include "platform/ui/dialog.h"
#include "platform/ui/presenter.h"

namespace vx::ui {
namespace {

// Right and bottom are the pixel left and top plus the separately converted width and height, so a
// template size maps to a pixel size whatever its position.
Rect PixelsOf(const ControlTemplate& t) {
  const int left = DialogUnitsToPixelsX(t.x);
  const int top = DialogUnitsToPixelsY(t.y);
  return Rect{left, top, left + DialogUnitsToPixelsX(t.cx), top + DialogUnitsToPixelsY(t.cy)};
}

// A child control without WS_VISIBLE starts hidden; templates that give no window style at
// all describe visible controls.
bool StartsVisible(std::uint32_t style) {
  // A style without WS_CHILD counts as visible whether or not WS_VISIBLE is set; only a child
  // style depends on that bit.
  return (style & WS_CHILD) == 0 || (style & WS_VISIBLE) != 0;
}

}  // namespace

// The whole template is kept in layout_ so that SubclassDlgItem can build a new model from it;
// making a control tells the presenter nothing.
Control::Control(Dialog& owner, const ControlTemplate& from)
    : owner_(owner),
      id_(from.id),
      className_(from.className),
      layout_(from),
      text_(from.text),
      visible_(StartsVisible(from.style)),
      enabled_((from.style & WS_DISABLED) == 0),
      rect_(PixelsOf(from)) {}

Control::~Control() = default;

void Control::SetText(std::u16string_view text) {
  // Each setter returns early on an unchanged value, so the presenter hears only real changes and
  // a long run of identical updates draws nothing.
  if (text_ == text) return;
  text_ = text;
  Changed();
}

void Control::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Changed();
}

void Control::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Changed();
}

void Control::MoveWindow(const Rect& rect) {
  if (rect_ == rect) return;
  rect_ = rect;
  Changed();
}

void Control::Changed() {
  // The report goes to whichever presenter is current, naming the owning dialog and this control's
  // id.
  CurrentPresenter().DialogChanged(owner_, id_);
}

void Control::NotifyParent(int code) {
  const HWND window = owner_.GetSafeHwnd();
  if (!window) return;
  // Code in the high word, id in the low 16 bits, as WindowProcedure unpacks it: EN_CHANGE
  // (0x0300) from id 1001 (0x03E9) gives 0x030003E9. Without a window nothing is sent.
  const auto wParam = static_cast<WPARAM>((static_cast<unsigned>(code) << 16) | (id_ & 0xFFFF));
  win::SendMessageW(window, win::WM_COMMAND, wParam, 0);
}

bool Button::IsCheckBox() const {
  const auto type = buttonType();
  // Push buttons, default push buttons and group boxes are neither check boxes nor radio buttons.
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
}

bool Button::IsRadio() const {
  const auto type = buttonType();
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

void Button::SetCheck(int check) {
  if (check_ == check) return;
  check_ = check;
  Changed();
}

std::u16string Button::StateText() const {
  // Any nonzero check state draws as checked.
  if (IsCheckBox()) return check_ ? u"[x]" : u"[ ]";
  if (IsRadio()) return check_ ? u"(o)" : u"( )";
  return {};
}

void Edit::SetSel(int start, int end) {
  const int length = static_cast<int>(text().size());
  // A negative position means the end of the text, any other is cut to the length: with "abc",
  // SetSel(1, -1) gives 1..3 and SetSel(5, 2) gives 3..2.
  selStart_ = start < 0 ? length : std::min(start, length);
  selEnd_ = end < 0 ? length : std::min(end, length);
}

}  // namespace vx::ui
