// The options sheet: page order, the first page shown, the Template button and menu,
// saving and loading option files, Help, and the Options command's run of the sheet.
#include "options/options_sheet.h"

#include <algorithm>
#include <vector>

#include "options/option_file.h"
#include "options/options_section.h"
#include "options/settings_store.h"
#include "platform/base/file_error.h"
#include "platform/base/utf.h"
#include "platform/shell/shell.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/presenter.h"
#include "resources/addin_resources.h"
#include "resources/options_ids.h"

namespace vx {
namespace {

using namespace resources;

constexpr int kTemplateButtonExtraWidth = 40;

}  // namespace

COptionsSheet::COptionsSheet(std::u16string_view caption)
    : PropertySheet(caption),
      layerColorPage_(*this),
      scalePage_(*this),
      objectPage_(*this),
      otherPage_(*this) {
  AddPage(layerColorPage_);
  AddPage(scalePage_);
  AddPage(objectPage_);
  AddPage(otherPage_);
}

COptionsPage* COptionsSheet::OptionsPage(int index) {
  return static_cast<COptionsPage*>(GetPage(index));
}

// Page 0 first, so that the layer and colour page exists when the object page's table
// rule addresses it; then the page shown last (page 0 for an index past the last page).
bool COptionsSheet::OnInitDialog() {
  const bool result = PropertySheet::OnInitDialog();
  const std::int32_t index = CRegistry::ReadInt(kGlobalSection, settings::ActivePageIndex);
  SetActivePage(0);
  SetActivePage(std::max(index, 0));
  AddTemplateButton();
  return result;
}

// One button step left of OK, and 40 pixels wider to the left.
void COptionsSheet::AddTemplateButton() {
  const ui::Rect ok = GetDlgItem(ui::IDOK)->rect();
  const ui::Rect cancel = GetDlgItem(ui::IDCANCEL)->rect();
  ui::Rect place = ok;
  place.Offset(-(ok.Width() + cancel.left - ok.right), 0);
  place.left -= kTemplateButtonExtraWidth;
  const std::u16string text = ui::LoadStringW(IDS_TEMPLATE).value_or(u"Template");
  ui::ControlTemplate button{ID_TEMPLATE_BUTTON,
                             u"BUTTON",
                             text,
                             0,
                             0,
                             0,
                             0,
                             ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP};
  AddControl(std::make_unique<ui::Button>(*this, button))->MoveWindow(place);
}

void COptionsSheet::ShowTemplateMenu() {
  const ui::MenuTemplate* menu = ui::FindMenuTemplate(IDR_TEMPLATE_MENU);
  const ui::Control* button = GetDlgItem(ID_TEMPLATE_BUTTON);
  if (!menu || menu->items.empty() || !button) return;
  const ui::Point corner{button->rect().left, button->rect().bottom};
  ui::TrackPopupMenu(menu->items.front().popup, ui::TPM_LEFTALIGN | ui::TPM_LEFTBUTTON, corner,
                     this);
}

void COptionsSheet::SetBlockMode(bool blockMode) {
  layerColorPage_.SetTableLabels(blockMode);
  otherPage_.SetBlockMode(blockMode);
}

void COptionsSheet::ActivateEveryPage() {
  const int remembered = GetActiveIndex();
  for (int index = 0; index < GetPageCount(); ++index)
    SetActivePage(index);
  SetActivePage(remembered);
}

// The file is written whole to a temporary file and renamed over the chosen name, so a page
// that rejects its values leaves no file behind (nor a changed one).
void COptionsSheet::SaveToFile() {
  ui::CFileDialog dialog(false, u"opt", u"Untitled", ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT,
                         kOptionFileFilter, this);
  if (dialog.DoModal() != ui::IDOK) return;
  ActivateEveryPage();
  OptionFileContents contents;
  for (int index = 0; index < GetPageCount(); ++index) {
    if (!OptionsPage(index)->UpdateData(true)) return;
  }
  for (int index = 0; index < GetPageCount(); ++index)
    OptionsPage(index)->WriteRecord(contents);
  const std::u16string& path = dialog.GetPathName();
  const std::vector<std::uint8_t> bytes = WriteOptionFile(contents);
  if (const int error = ReplaceFileContents(Utf16ToUtf8(path), bytes); error != 0) {
    ui::AfxMessageBox(FileErrorMessage(error, path), ui::MB_OK | ui::MB_ICONERROR);
  }
}

void COptionsSheet::LoadFromFile() {
  const std::u16string folder = CRegistry::ReadString(kGlobalSection, settings::OptionFileFolder);
  ui::CFileDialog dialog(true, u"opt", u"", ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT,
                         kOptionFileFilter, nullptr);
  if (!folder.empty()) dialog.request().initialFolder = folder;
  if (dialog.DoModal() != ui::IDOK) return;
  CRegistry::WriteString(kGlobalSection, settings::OptionFileFolder.name,
                         dialog.GetFolderPath() + u"/");
  ActivateEveryPage();
  const std::u16string& path = dialog.GetPathName();
  std::vector<std::uint8_t> bytes;
  if (const int error = ReadWholeFile(Utf16ToUtf8(path), &bytes); error != 0) {
    ui::AfxMessageBox(FileErrorMessage(error, path), ui::MB_OK | ui::MB_ICONERROR);
    return;
  }
  const OptionFileRead read = ReadOptionFile(bytes, path);
  if (read.status == OptionFileRead::Status::kNotOptionsFile) {
    ui::MessageBoxW(GetSafeHwnd(), kNotOptionsFileMessage, u"Vornetrix", ui::MB_OK);
    return;
  }
  // What was read before an error stays in the pages.
  for (int index = 0; index < GetPageCount(); ++index)
    OptionsPage(index)->ReadRecord(read.contents);
  if (read.status == OptionFileRead::Status::kReadError) {
    ui::AfxMessageBox(read.error, ui::MB_OK | ui::MB_ICONERROR);
  }
}

void COptionsSheet::OpenHelp() {
  std::u16string path = shell::GetModuleFileNameW(AddinModule()->anchor);
  const std::size_t slash = path.find_last_of(u"/\\");
  path = (slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1)) +
         u"Vornetrix.chm";
  shell::ShellExecuteW(GetSafeHwnd(), u"open", path, {}, {}, win::SW_SHOWNORMAL);
}

void COptionsSheet::OnCommand(int id) {
  switch (id) {
    case ID_TEMPLATE_BUTTON:
      ShowTemplateMenu();
      break;
    case ID_LOAD_FROM_FILE:
      LoadFromFile();
      break;
    case ID_SAVE_TO_FILE:
      SaveToFile();
      break;
    case ui::IDHELP:
      OpenHelp();
      break;
    default:
      PropertySheet::OnCommand(id);
      break;
  }
}

std::intptr_t RunOptionsSheet() {
  CRegistry::SetRoot(reg::HKEY_CURRENT_USER, kCompanyKey);
  const std::int32_t funcState = CRegistry::ReadInt(kGlobalSection, settings::FuncState);
  const bool current = SheetUsesCurrentOptions(
      funcState, CRegistry::ReadInt(kGlobalSection, settings::UseGlobalOption));
  COptionsSheet sheet(OptionsSheetCaption(current));
  sheet.SetFuncState(funcState);
  return sheet.DoModal();
}

}  // namespace vx
