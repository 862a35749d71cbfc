// Chooses the model class for each control of a dialog template by its window class.
#include "platform/base/text.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_view.h"

namespace vx::ui {

std::unique_ptr<Control> MakeControl(Dialog& owner, const ControlTemplate& from) {
  const std::u16string_view name = from.className;
  if (EqualsIgnoringAsciiCase(name, u"msctls_progress32")) {
    return std::make_unique<ProgressBar>(owner, from);
  }
  if (EqualsIgnoringAsciiCase(name, u"BUTTON")) return std::make_unique<Button>(owner, from);
  if (EqualsIgnoringAsciiCase(name, u"EDIT")) return std::make_unique<Edit>(owner, from);
  if (EqualsIgnoringAsciiCase(name, u"COMBOBOX")) return std::make_unique<ComboBox>(owner, from);
  if (EqualsIgnoringAsciiCase(name, u"SysListView32")) {
    return std::make_unique<ListView>(owner, from);
  }
  return std::make_unique<Control>(owner, from);
}

}  // namespace vx::ui
