#include "document/project_wise_dialog.h"

#include "resources/project_wise_dialog.h"

namespace vx {

CVornetrixPWConfirmDialog::CVornetrixPWConfirmDialog(std::u16string text)
    : ui::Dialog(resources::IDD_PW_CONFIRM), text_(std::move(text)) {}

bool CVornetrixPWConfirmDialog::OnInitDialog() {
  ui::Dialog::OnInitDialog();
  SetDlgItemText(resources::IDC_PW_DOCUMENT, text_);
  return true;
}

// Each of the three choices sets its code and closes; Cancel closes with the code left as
// it was.
void CVornetrixPWConfirmDialog::OnCommand(int id) {
  switch (id) {
    case ui::IDOK:
      choice_ = kPWChoiceCheckIn;
      EndDialog(ui::IDOK);
      break;
    case resources::IDC_PW_UPDATE_SERVER:
      choice_ = kPWChoiceUpdateServer;
      EndDialog(id);
      break;
    case resources::IDC_PW_FREE:
      choice_ = kPWChoiceFree;
      EndDialog(id);
      break;
    default:
      ui::Dialog::OnCommand(id);
      break;
  }
}

}  // namespace vx
