// What the four pages of the options sheet share: their sheet (for its FuncState and
// active page), the options section chosen afresh at each load and save, and their part
// of option files.
#pragma once

#include <string>

#include "options/option_file.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/property_sheet.h"

namespace vx {

class COptionsSheet;

class COptionsPage : public ui::PropertyPage {
 public:
  COptionsPage(ui::ResourceId templateId, COptionsSheet& sheet)
      : PropertyPage(std::move(templateId)), optionsSheet_(sheet) {}

  COptionsSheet& optionsSheet() const { return optionsSheet_; }

  // The page's record of an option file, from its fields (after a successful exchange).
  virtual void WriteRecord(OptionFileContents& contents) = 0;
  // Puts what the file held into the fields, then into the controls, and reruns the
  // page's enabling rules (which mark it changed).
  virtual void ReadRecord(const OptionFileContents& contents) = 0;

 protected:
  // The options section for this load or save: UseGlobalOption is read again each time.
  std::u16string OptionsSection() const;
  // Records the sheet's active page as ActivePageIndex (global section).
  void WriteActivePageIndex() const;

  ui::Button* ButtonAt(int id) { return Item<ui::Button>(id); }
  ui::ComboBox* ComboAt(int id) { return Item<ui::ComboBox>(id); }
  void Enable(int id, bool enabled);
  void Show(int id, bool visible);

 private:
  COptionsSheet& optionsSheet_;
};

}  // namespace vx
