// The exchange functions: text, numbers, check boxes, radio groups and combo boxes.
#include "platform/ui/data_exchange.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>

#include "platform/base/format.h"
#include "platform/base/utf.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/presenter.h"

namespace vx::ui {
namespace {

// Only these four ASCII blanks are trimmed; other characters stay and make the parse fail.
bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

std::u16string_view TrimBlanks(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

// ASCII only: anything else cannot be part of a number.
std::optional<std::string> AsciiOf(std::u16string_view text) {
  std::string ascii;
  for (const char16_t c : text) {
    // One character above 0x7F rejects the whole text rather than being dropped.
    if (c > 0x7F) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  return ascii;
}

std::optional<double> ParseReal(std::u16string_view text) {
  const auto ascii = AsciiOf(TrimBlanks(text));
  if (!ascii || ascii->empty()) return std::nullopt;
  std::istringstream in(*ascii);
  // The classic locale makes '.' the decimal point whatever the global locale is; eof must be
  // reached, so "1.5x" fails while "1.5" gives 1.5, and infinities are refused.
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  if (in.fail() || !in.eof()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int32_t> ParseInt(std::u16string_view text) {
  const auto ascii = AsciiOf(TrimBlanks(text));
  if (!ascii || ascii->empty()) return std::nullopt;
  // errno is cleared because strtoll reports overflow only through ERANGE; *end rejects trailing
  // text such as "12a", and "3000000000" parses but lies above INT32_MAX, so it fails too.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(ascii->c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

void FailWith(DataExchange& dx, Control& control, std::u16string_view message) {
  // The message is shown before Fail moves the focus and throws, so FailWith never returns and the
  // *parsed after it is read only on success.
  AfxMessageBox(message, MB_OK | MB_ICONWARNING);
  dx.Fail(control);
}

}  // namespace

Control& DataExchange::Prepare(int id) {
  Control* control = dialog_.GetDlgItem(id);
  // A missing id fails the exchange without a message and without moving the focus.
  if (!control) throw DataExchangeFailure{};
  return *control;
}

void DataExchange::Fail(Control& control) {
  // Focus moves before the throw, so when UpdateData answers false the offending control already
  // has it.
  dialog_.SetFocus(&control);
  throw DataExchangeFailure{};
}

void DDX_Text(DataExchange& dx, int id, std::u16string& value) {
  Control& control = dx.Prepare(id);
  if (dx.saving()) {
    value = control.text();
  } else {
    control.SetText(value);
  }
}

void DDX_Text(DataExchange& dx, int id, std::int32_t& value) {
  Control& control = dx.Prepare(id);
  if (!dx.saving()) {
    control.SetText(Format(u"%d", value));
    return;
  }
  const auto parsed = ParseInt(control.text());
  if (!parsed) FailWith(dx, control, kParseIntMessage);
  value = *parsed;
}

void DDX_Text(DataExchange& dx, int id, double& value) {
  Control& control = dx.Prepare(id);
  if (!dx.saving()) {
    control.SetText(Format(u"%.15g", value));
    return;
  }
  const auto parsed = ParseReal(control.text());
  if (!parsed) FailWith(dx, control, kParseRealMessage);
  value = *parsed;
}

void DDX_Check(DataExchange& dx, int id, std::int32_t& value) {
  auto* button = dynamic_cast<Button*>(&dx.Prepare(id));
  // A control of that id that is not a Button fails the exchange silently.
  if (!button) throw DataExchangeFailure{};
  if (dx.saving()) {
    value = button->GetCheck();
  } else {
    // Loading turns any nonzero value into checked; saving gives back the raw check state.
    button->SetCheck(value == 0 ? BST_UNCHECKED : BST_CHECKED);
  }
}

void DDX_Radio(DataExchange& dx, int firstId, std::int32_t& value) {
  dx.Prepare(firstId);
  const auto& controls = dx.dialog().controls();
  std::size_t first = 0;
  // Prepare has already found firstId among the controls, so this scan stops before the end.
  while (controls[first]->id() != firstId)
    ++first;
  if (dx.saving()) value = -1;
  int index = 0;
  for (std::size_t i = first; i < controls.size(); ++i) {
    // The group ends at the next WS_GROUP control; controls that are not radio buttons are skipped
    // and take no index. With radio A (WS_GROUP), a static, radio B, radio C, the indices are A 0,
    // B 1, C 2; loading 2 checks C and unchecks A and B.
    if (i != first && (controls[i]->style() & WS_GROUP)) break;
    auto* radio = dynamic_cast<Button*>(controls[i].get());
    if (!radio || !radio->IsRadio()) continue;
    if (dx.saving()) {
      // Saving keeps the first checked button's index; with none checked value stays -1.
      if (radio->GetCheck() && value == -1) value = index;
    } else {
      // A loaded value matching no index leaves every button of the group unchecked.
      radio->SetCheck(index == value ? BST_CHECKED : BST_UNCHECKED);
    }
    ++index;
  }
}

void DDX_CBIndex(DataExchange& dx, int id, std::int32_t& value) {
  auto* combo = dynamic_cast<ComboBox*>(&dx.Prepare(id));
  if (!combo) throw DataExchangeFailure{};
  if (dx.saving()) {
    value = combo->GetCurSel();
  } else {
    combo->SetCurSel(value);
  }
}

void DDX_CBString(DataExchange& dx, int id, std::u16string& value) {
  auto* combo = dynamic_cast<ComboBox*>(&dx.Prepare(id));
  if (!combo) throw DataExchangeFailure{};
  if (dx.saving()) {
    value = combo->GetWindowText();
  } else if (const int found = combo->FindStringExact(-1, value); found != CB_ERR) {
    combo->SetCurSel(found);
  } else {
    combo->SetEditText(value);
  }
}

}  // namespace vx::ui
