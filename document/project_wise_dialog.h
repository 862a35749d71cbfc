// CVornetrixPWConfirmDialog: asks what to do with the server copy of a document before an
// import: Check In, Update Server Copy, Free or Cancel.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/dialog.h"

namespace vx {

// The dialog's choice codes.
constexpr std::int32_t kPWChoiceCheckIn = 1009;
constexpr std::int32_t kPWChoiceUpdateServer = 1010;
constexpr std::int32_t kPWChoiceFree = 1012;
constexpr std::int32_t kPWChoiceNone = 1013;

class CVornetrixPWConfirmDialog : public ui::Dialog {
 public:
  // `text` is shown in the static text 219.
  explicit CVornetrixPWConfirmDialog(std::u16string text);

  std::int32_t choice() const { return choice_; }

 protected:
  bool OnInitDialog() override;
  void OnCommand(int id) override;

 private:
  std::u16string text_;
  std::int32_t choice_ = kPWChoiceNone;
};

}  // namespace vx
