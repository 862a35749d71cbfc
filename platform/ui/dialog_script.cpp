// Describing dialogs as text and running text actions on them.
#include "platform/ui/dialog_script.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "platform/base/utf.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/console_io.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/user_actions.h"

namespace vx::ui {
namespace {

void DescribeControls(Dialog& dialog, std::string& out) {
  for (const auto& control : dialog.controls()) {
    if (!control->visible() || control->id() == -1) continue;
    out += "  " + std::to_string(control->id()) + " " + Utf16ToUtf8(control->className());
    if (!control->text().empty()) out += " \"" + console::OneLine(control->text()) + "\"";
    const std::u16string state = control->StateText();
    if (!state.empty()) out += " " + Utf16ToUtf8(state);
    if (!control->enabled()) out += " (disabled)";
    out += "\n";
  }
}

std::vector<std::string_view> Words(std::string_view line, std::size_t count) {
  std::vector<std::string_view> words;
  while (!line.empty() && words.size() < count) {
    const auto start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    const auto end = line.find(' ');
    words.push_back(line.substr(0, end));
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  }
  if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  words.push_back(line);  // the rest of the line
  return words;
}

bool Number(std::string_view text, int* value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

ActionOutcome Done(bool done) {
  return ActionOutcome{true, done, done ? "" : "that control cannot be used now"};
}

}  // namespace

std::string DescribeDialog(Dialog& dialog) {
  std::string out = "dialog: " + console::OneLine(dialog.Caption()) + "\n";
  if (auto* sheet = dynamic_cast<PropertySheet*>(&dialog)) {
    out += "  pages:";
    for (int i = 0; i < sheet->GetPageCount(); ++i) {
      const PropertyPage* page = sheet->GetPage(i);
      const DialogTemplate* made =
          page->Template() ? page->Template() : FindDialogTemplate(page->TemplateId());
      const std::u16string caption = made ? made->caption : u"";
      out += (i == sheet->GetActiveIndex() ? " [" : " ") + std::to_string(i) + " " +
             console::OneLine(caption) + (i == sheet->GetActiveIndex() ? "]" : "");
    }
    out += "\n";
  }
  for (Dialog* child : dialog.ChildDialogs())
    DescribeControls(*child, out);
  DescribeControls(dialog, out);
  return out;
}

ActionOutcome RunDialogAction(Dialog& root, std::string_view line) {
  const std::vector<std::string_view> w = Words(line, 4);
  if (w.empty() || w[0].empty()) return {false, false, "empty action"};
  const std::string_view verb = w[0];
  int id = 0;
  if (Number(verb, &id)) return Done(Click(root, id));
  if (verb == "ok") return Done(Click(root, IDOK));
  if (verb == "cancel") return Done(Click(root, IDCANCEL));
  if (verb == "apply") return Done(Click(root, ID_APPLY_NOW));
  if (verb == "help") return Done(Click(root, IDHELP));
  if (verb == "page") {
    auto* sheet = dynamic_cast<PropertySheet*>(&root);
    int index = 0;
    if (!sheet || w.size() < 2 || !Number(w[1], &index)) return {false, false, "page N"};
    return Done(sheet->SelectTab(index));
  }
  if (w.size() < 2 || !Number(w[1], &id))
    return {false, false, "unknown action: " + std::string(line)};
  if (verb == "click") return Done(Click(root, id));
  if (verb == "type") {
    // The text is everything after the id.
    const std::size_t at = line.find(w[1]) + w[1].size();
    std::string_view text = line.substr(at);
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return Done(Type(root, id, Utf8ToUtf16(text)));
  }
  if (verb == "select") {
    std::vector<int> items;
    std::istringstream rest(std::string(line.substr(line.find(w[1]) + w[1].size())));
    for (int item; rest >> item;)
      items.push_back(item);
    if (items.empty()) return {false, false, "select ID N"};
    return Done(items.size() == 1 ? Select(root, id, items[0]) : SelectItems(root, id, items));
  }
  if (verb == "dblclick") {
    int row = 0, column = 0;
    std::istringstream rest(std::string(line.substr(line.find(w[1]) + w[1].size())));
    if (!(rest >> row >> column)) return {false, false, "dblclick ID ROW COLUMN"};
    return Done(DoubleClickCell(root, id, row, column));
  }
  if (verb == "key") {
    const std::string_view key = w.size() > 2 ? w[2] : "";
    if (key != "enter" && key != "escape") return {false, false, "key ID enter|escape"};
    return Done(PressKey(root, id, key == "enter" ? VK_RETURN : VK_ESCAPE));
  }
  return {false, false, "unknown action: " + std::string(line)};
}

}  // namespace vx::ui
