// The column-width and row-height dialog.
#include "options/table_size_dialog.h"

#include "options/options_section.h"
#include "options/settings_store.h"
#include "options/size_lists.h"
#include "platform/base/format.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/presenter.h"
#include "resources/options_ids.h"

namespace vx {
namespace {

using namespace resources;

std::u16string RowLabel(int n) {
  return Format(u"%d", n);
}

std::u16string Joined(const ui::ListView& list) {
  std::u16string text;
  for (int item = 0; item < list.GetItemCount(); ++item) {
    if (item) text += u';';
    text += list.GetItemText(item, 1);
  }
  return text;
}

}  // namespace

// Past "ZZ" the first letter runs on beyond "Z" in the character set, as the rule gives it.
std::u16string ColumnLetters(int n) {
  if (n <= 26) return std::u16string(1, static_cast<char16_t>(u'A' + n - 1));
  return {static_cast<char16_t>(u'A' + (n - 1) / 26 - 1),
          static_cast<char16_t>(u'A' + (n - 1) % 26)};
}

CTableSizeDialog::CTableSizeDialog(std::int32_t funcState)
    : Dialog(IDD_TABLE_SIZE), funcState_(funcState) {}

controls::CEditableListCtrl* CTableSizeDialog::Columns() {
  return Item<controls::CEditableListCtrl>(IDC_COLUMN_LIST);
}

controls::CEditableListCtrl* CTableSizeDialog::Rows() {
  return Item<controls::CEditableListCtrl>(IDC_ROW_LIST);
}

bool CTableSizeDialog::OnInitDialog() {
  SubclassDlgItem<controls::CEditableListCtrl>(IDC_COLUMN_LIST);
  SubclassDlgItem<controls::CEditableListCtrl>(IDC_ROW_LIST);
  Dialog::OnInitDialog();
  SetUpSizeList(*Columns(), {{u"Column", 50}, {u"Width", 80}});
  SetUpSizeList(*Rows(), {{u"Row", 50}, {u"Height", 80}});
  const std::u16string section = SheetOptionsSection(funcState_);
  const auto fill = [](controls::CEditableListCtrl& list, const std::u16string& stored,
                       bool columns) {
    const auto items = SplitList(stored);
    for (std::size_t i = 0; i < items.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      const int item =
          list.InsertItem(list.GetItemCount(), columns ? ColumnLetters(n) : RowLabel(n));
      list.SetItemText(item, 1, items[i]);
    }
  };
  fill(*Columns(), CRegistry::ReadString(section, settings::ColumnWidths), true);
  fill(*Rows(), CRegistry::ReadString(section, settings::RowHeights), false);
  return true;
}

void CTableSizeDialog::DoDataExchange(ui::DataExchange& dx) {
  ui::DDX_Text(dx, IDC_SIZE_VALUE, value);
}

void CTableSizeDialog::Add(controls::CEditableListCtrl& list, bool columns) {
  UpdateData(true);
  if (value.empty() || value.find(u';') != std::u16string::npos) {
    ui::MessageBoxW(GetSafeHwnd(), columns ? u"Invalid column width." : u"Invalid row height.",
                    kSizeDialogCaption, ui::MB_OK | ui::MB_ICONINFORMATION);
    return;
  }
  const int n = list.GetItemCount() + 1;
  const int item = list.InsertItem(list.GetItemCount(), columns ? ColumnLetters(n) : RowLabel(n));
  list.SetItemText(item, 1, value);
}

void CTableSizeDialog::Remove(controls::CEditableListCtrl& list, bool columns) {
  const std::u16string_view question = columns
                                           ? u"Are you sure you want to remove this column width?"
                                           : u"Are you sure you want to remove this row height?";
  if (ui::MessageBoxW(GetSafeHwnd(), question, kSizeDialogCaption,
                      ui::MB_YESNO | ui::MB_ICONINFORMATION) != ui::IDYES) {
    return;
  }
  DeleteSelectedRows(list);
  Relabel(list, columns);
}

void CTableSizeDialog::Relabel(controls::CEditableListCtrl& list, bool columns) {
  for (int item = 0; item < list.GetItemCount(); ++item)
    list.SetItemText(item, 0, columns ? ColumnLetters(item + 1) : RowLabel(item + 1));
}

void CTableSizeDialog::SaveAndClose() {
  const std::u16string section = SheetOptionsSection(funcState_);
  CRegistry::WriteString(section, settings::RowHeights.name, Joined(*Rows()));
  CRegistry::WriteString(section, settings::ColumnWidths.name, Joined(*Columns()));
  EndDialog(ui::IDOK);
}

void CTableSizeDialog::OnCommand(int id) {
  switch (id) {
    case IDC_ADD_COLUMN:
      Add(*Columns(), true);
      break;
    case IDC_ADD_ROW:
      Add(*Rows(), false);
      break;
    case IDC_REMOVE_COLUMN:
      Remove(*Columns(), true);
      break;
    case IDC_REMOVE_ROW:
      Remove(*Rows(), false);
      break;
    case ui::IDOK:
      SaveAndClose();
      break;
    default:
      Dialog::OnCommand(id);
      break;
  }
}

}  // namespace vx
