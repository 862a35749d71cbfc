// Dialog data exchange: DoDataExchange lists which control feeds which field; the same list
// moves the fields into the controls (saving false) and the controls into the fields with
// validation (saving true). A control whose text does not convert shows the framework's
// message, takes the focus, and stops the exchange (UpdateData answers false).
#pragma once

#include <cstdint>
#include <string>

namespace vx::ui {

class Control;
class Dialog;

// Thrown by a failed exchange, caught by Dialog::UpdateData.
struct DataExchangeFailure {};

class DataExchange {
 public:
  DataExchange(Dialog& dialog, bool saveAndValidate)
      : dialog_(dialog), saveAndValidate_(saveAndValidate) {}
  Dialog& dialog() const { return dialog_; }
  bool saving() const { return saveAndValidate_; }
  // The control of `id`; a missing control is a programming error and fails the exchange.
  Control& Prepare(int id);
  // Shows nothing itself: gives `control` the focus and stops the exchange.
  [[noreturn]] void Fail(Control& control);

 private:
  Dialog& dialog_;
  bool saveAndValidate_;
};

// The framework's messages for text that is not a number.
inline constexpr std::u16string_view kParseIntMessage = u"Please enter an integer.";
inline constexpr std::u16string_view kParseRealMessage = u"Please enter a number.";

void DDX_Text(DataExchange& dx, int id, std::u16string& value);
void DDX_Text(DataExchange& dx, int id, std::int32_t& value);
// Shown with 15 significant digits; read as a number with nothing but blanks around it.
void DDX_Text(DataExchange& dx, int id, double& value);
// Check boxes: 0 or 1.
void DDX_Check(DataExchange& dx, int id, std::int32_t& value);
// A radio group from `firstId` (the button with WS_GROUP) to the next WS_GROUP control: the
// index of the checked button, -1 when none is.
void DDX_Radio(DataExchange& dx, int firstId, std::int32_t& value);
// A combo box's selected index (-1 for none).
void DDX_CBIndex(DataExchange& dx, int id, std::int32_t& value);
// A combo box's text (edit part or selected item).
void DDX_CBString(DataExchange& dx, int id, std::u16string& value);

}  // namespace vx::ui
