// CTableSizeDialog: explicit column widths and row heights in drawing units, kept as
// ColumnWidths and RowHeights (texts joined by ";") in the options section. Written on OK
// only, directly to the registry.
#pragma once

#include <cstdint>
#include <string>

#include "controls/editable_list_ctrl.h"
#include "platform/ui/dialog.h"

namespace vx {

// Spreadsheet column letters: 1 "A" to 26 "Z", then two letters (27 "AA", 702 "ZZ").
std::u16string ColumnLetters(int n);

class CTableSizeDialog : public ui::Dialog {
 public:
  explicit CTableSizeDialog(std::int32_t funcState);

  std::u16string value;  // the edit "Width / Height in AutoCAD:"

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& dx) override;
  void OnCommand(int id) override;

 private:
  controls::CEditableListCtrl* Columns();
  controls::CEditableListCtrl* Rows();
  void Add(controls::CEditableListCtrl& list, bool columns);
  void Remove(controls::CEditableListCtrl& list, bool columns);
  void Relabel(controls::CEditableListCtrl& list, bool columns);
  void SaveAndClose();

  std::int32_t funcState_;
};

}  // namespace vx
