// The options sheet run headless: a registry store of the test's own, the add-in's
// resources in English, a recording presenter, and a way to act on the sheet while it runs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "options/options_section.h"
#include "options/options_sheet.h"
#include "options/settings_store.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/presenter.h"
#include "platform/ui/user_actions.h"
#include "resources/addin_resources.h"
#include "resources/options_ids.h"
#include "tests/platform/ui/locale_environment.h"
#include "tests/support/temp_dir.h"

namespace vx::testing {

class OptionsSheetTest : public ::testing::Test {
 protected:
  OptionsSheetTest() {
    ::setenv("VORNETRIX_FILEMAP_SESSION", std::to_string(::getpid()).c_str(), 1);
    CRegistry::SetRoot(reg::HKEY_CURRENT_USER, kCompanyKey);
  }

  // Runs the Options command; `script` acts on the sheet while it is shown, and the sheet
  // then ends with `ending` (OK or Cancel) unless the script ended it.
  std::intptr_t RunSheet(const std::function<void(COptionsSheet&)>& script,
                         int ending = ui::IDCANCEL) {
    presenter.QueueModal([&](ui::Dialog& dialog) -> std::intptr_t {
      auto& sheet = dynamic_cast<COptionsSheet&>(dialog);
      script(sheet);
      if (!sheet.Ended()) ui::Click(sheet, ending);
      return ending;
    });
    return RunOptionsSheet();
  }

  static std::int32_t Global(const settings::Setting& setting) {
    return CRegistry::ReadInt(kGlobalSection, setting);
  }
  static std::u16string GlobalText(const settings::Setting& setting) {
    return CRegistry::ReadString(kGlobalSection, setting.name, u"<none>");
  }
  static std::int32_t Current(const settings::Setting& setting) {
    return CRegistry::ReadInt(CurrentOptionsSection(), setting);
  }
  static std::u16string CurrentText(const settings::Setting& setting) {
    return CRegistry::ReadString(CurrentOptionsSection(), setting.name, u"<none>");
  }
  static bool Exists(std::u16string_view section, const settings::Setting& setting) {
    return CRegistry::ReadString(section, setting.name, u"<none>") != u"<none>";
  }

  static ui::Control& ControlOf(ui::Dialog& dialog, int id) {
    ui::Control* control = ui::FindControl(dialog, id).control;
    EXPECT_NE(control, nullptr) << id;
    return *control;
  }
  static bool Checked(ui::Dialog& dialog, int id) {
    return dynamic_cast<ui::Button&>(ControlOf(dialog, id)).GetCheck() != 0;
  }
  static ui::ComboBox& Combo(ui::Dialog& dialog, int id) {
    return dynamic_cast<ui::ComboBox&>(ControlOf(dialog, id));
  }

  ui::testing::LocaleEnvironment locale;
  TempDir home;
  TempRegistry registry;
  ui::ModuleStateScope scope{resources::AddinModule()};
  ui::RecordingPresenter presenter;
  ui::ScopedPresenter scopedPresenter{presenter};
};

}  // namespace vx::testing
