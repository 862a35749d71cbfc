// CFontSizesDialog: the map from Excel font sizes to text heights (and optional widths) in
// drawing units, kept as FontSizes ("points:height*width" items joined by ";") in the
// options section. Rows stay in ascending order of points; written on OK unless empty.
#pragma once

#include <cstdint>
#include <string>

#include "controls/editable_list_ctrl.h"
#include "platform/ui/dialog.h"

namespace vx {

class CFontSizesDialog : public ui::Dialog {
 public:
  explicit CFontSizesDialog(std::int32_t funcState);

  std::u16string points, height, width;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& dx) override;
  void OnCommand(int id) override;

 private:
  controls::CEditableListCtrl* List();
  void Add();
  void Remove();
  void SaveAndClose();

  std::int32_t funcState_;
};

}  // namespace vx
