#include "options/options_page.h"

#include "options/options_section.h"
#include "options/options_sheet.h"
#include "options/settings_store.h"

namespace vx {

std::u16string COptionsPage::OptionsSection() const {
  return SheetOptionsSection(optionsSheet_.funcState());
}

void COptionsPage::WriteActivePageIndex() const {
  CRegistry::WriteInt(kGlobalSection, settings::ActivePageIndex.name,
                      optionsSheet_.GetActiveIndex());
}

void COptionsPage::Enable(int id, bool enabled) {
  if (ui::Control* control = GetDlgItem(id)) control->SetEnabled(enabled);
}

void COptionsPage::Show(int id, bool visible) {
  if (ui::Control* control = GetDlgItem(id)) control->SetVisible(visible);
}

}  // namespace vx
