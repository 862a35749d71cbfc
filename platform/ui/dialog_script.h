// Dialogs driven by lines of text, for the console and for scripts: a description of what a
// dialog shows (each control with its state, a property sheet's pages), and actions that
// act on it as a user would.
//
//   click ID          press a button, toggle a check box, pick a radio button
//   type ID TEXT      replace an edit's (or editable combo box's) text with the rest of the line
//   select ID N       pick entry N of a combo box, or make item N a list's only selection
//   select ID N M...  make items N, M, ... a list's selection
//   dblclick ID R C   double-click row R, column C of a list
//   key ID enter|escape
//   page N            pick a property sheet's page N
//   ok | cancel | apply | help
//   ID                press that button
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/dialog.h"

namespace vx::ui {

std::string DescribeDialog(Dialog& dialog);

struct ActionOutcome {
  bool understood = false;  // false: not an action; `message` says why
  bool done = false;        // the control was there and could be used
  std::string message;
};
ActionOutcome RunDialogAction(Dialog& root, std::string_view line);

}  // namespace vx::ui
