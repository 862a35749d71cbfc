// COptionsSheet: the modal options sheet with its four pages (layer and colour, scale,
// object and font, other), the Template button and its menu (load from and save to option
// files), and Help.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "options/layer_color_page.h"
#include "options/object_page.h"
#include "options/other_page.h"
#include "options/scale_page.h"
#include "platform/ui/property_sheet.h"

namespace vx {

inline constexpr std::u16string_view kOptionFileFilter =
    u"Vornetrix Options Files (*.opt)|*.opt|All Files (*.*)|*.*||";

class COptionsSheet : public ui::PropertySheet {
 public:
  explicit COptionsSheet(std::u16string_view caption);

  // The mode the Options command read when it opened the sheet.
  std::int32_t funcState() const { return funcState_; }
  void SetFuncState(std::int32_t funcState) { funcState_ = funcState; }

  CLayerColorPage& layerColorPage() { return layerColorPage_; }
  CScalePage& scalePage() { return scalePage_; }
  CObjectPage& objectPage() { return objectPage_; }
  COtherPage& otherPage() { return otherPage_; }

  // The object page's table rule: block mode is on unless the table object is an AutoCAD
  // table.
  void SetBlockMode(bool blockMode);

  // The Template menu's commands.
  void SaveToFile();
  void LoadFromFile();

 protected:
  bool OnInitDialog() override;
  void OnCommand(int id) override;

 private:
  COptionsPage* OptionsPage(int index);
  void ActivateEveryPage();
  void AddTemplateButton();
  void ShowTemplateMenu();
  void OpenHelp();

  CLayerColorPage layerColorPage_;
  CScalePage scalePage_;
  CObjectPage objectPage_;
  COtherPage otherPage_;
  std::int32_t funcState_ = 0;
};

// The Options command's sheet run: points the settings store at the user's key, reads
// FuncState, captions the sheet by the mode and runs it modally.
std::intptr_t RunOptionsSheet();

}  // namespace vx
