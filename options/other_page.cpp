// The other page: load, the pictures-folder check, save in its order, the descender and
// paragraph rules, the folder browser and its record in option files.
#include "options/other_page.h"

#include <cerrno>

#include "options/options_sheet.h"
#include "options/settings_store.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/utf.h"
#include "platform/shell/shell.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/presenter.h"
#include "resources/options_ids.h"

namespace vx {
namespace {

using namespace resources;

constexpr double kTolerance = 1e-6;
constexpr std::size_t kMaxPath = 260;

bool IsWhiteSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

std::u16string Trimmed(std::u16string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back()))
    text.remove_suffix(1);
  return std::u16string(text);
}

std::u16string WithSeparator(std::u16string folder) {
  if (folder.empty() || (folder.back() != u'/' && folder.back() != u'\\')) folder += u'/';
  return folder;
}

}  // namespace

std::u16string DefaultPicturesFolder() {
  const std::optional<std::u16string> documents = shell::GetDocumentsFolder();
  return WithSeparator(documents ? *documents : std::u16string(u".")) + u"Vornetrix Pictures/";
}

COtherPage::COtherPage(COptionsSheet& sheet) : COptionsPage(kOtherPage, sheet) {}

bool COtherPage::OnInitDialog() {
  COptionsPage::OnInitDialog();
  ui::ComboBox* link = ComboAt(IDC_LINK_PATH_TYPE);
  for (const auto* text : {u"Full path", u"Relative path", u"No path"})
    link->AddString(text);
  link->SetCurSel(0);
  ui::ComboBox* insertion = ComboAt(IDC_INSERTION_POINT);
  for (const auto* text : {u"Left Top", u"Right Top", u"Left Bottom", u"Right Bottom"})
    insertion->AddString(text);
  insertion->SetCurSel(0);
  Load();
  DescenderRule();
  ParagraphRule();
  Enable(IDC_INSERTION_POINT, blockMode_);
  return true;
}

void COtherPage::DoDataExchange(ui::DataExchange& dx) {
  ui::DDX_Text(dx, IDC_ROTATION, rotation);
  ui::DDX_Text(dx, IDC_PICTURES_FOLDER, picturesFolder);
  ui::DDX_CBIndex(dx, IDC_LINK_PATH_TYPE, linkPathType);
  ui::DDX_Check(dx, IDC_OFFSET_DESCENDERS, offsetDescenders);
  ui::DDX_Text(dx, IDC_DESCENDER_CHARS, descenderCharacters);
  ui::DDX_Text(dx, IDC_DESCENDER_OFFSET, descenderOffset);
  ui::DDX_Check(dx, IDC_PRINT_AREA_ONLY, printAreaOnly);
  ui::DDX_Check(dx, IDC_USE_RANGE_NAME, useRangeName);
  ui::DDX_Check(dx, IDC_EMBED_WORKBOOK, embedWorkbook);
  ui::DDX_Check(dx, IDC_PARAGRAPH, paragraph);
  ui::DDX_Text(dx, IDC_LINE_SPACING, lineSpacing);
  ui::DDX_CBIndex(dx, IDC_INSERTION_POINT, insertionPoint);
}

void COtherPage::Load() {
  const std::u16string section = OptionsSection();
  if (optionsSheet().funcState() != 0) Show(IDC_EMBED_WORKBOOK, false);
  rotation = CRegistry::ReadReal(section, settings::RotationDegree);
  picturesFolder = CRegistry::ReadString(kGlobalSection, settings::PicturesFolder);
  if (picturesFolder.empty()) picturesFolder = DefaultPicturesFolder();
  linkPathType = CRegistry::ReadInt(kGlobalSection, settings::LinkPathType);
  insertionPoint = CRegistry::ReadInt(kGlobalSection, settings::InsertionPointType);
  offsetDescenders = CRegistry::ReadInt(kGlobalSection, settings::HasShiftChar);
  printAreaOnly = CRegistry::ReadInt(section, settings::OnlyPrintArea);
  useRangeName = CRegistry::ReadInt(section, settings::UseRangeName);
  embedWorkbook = CRegistry::ReadInt(kGlobalSection, settings::EmbedWorkbook);
  const std::u16string spacing = CRegistry::ReadString(section, settings::LineSpacing);
  descenderCharacters = CRegistry::ReadString(kGlobalSection, settings::ShiftChar);
  descenderOffset = CRegistry::ReadReal(kGlobalSection, settings::ShiftPoints);
  // A positive value is the spacing with "Paragraph" on; otherwise the text without its
  // leading "-" is the spacing, with "Paragraph" off.
  if (ParseLeadingReal(spacing) > 0) {
    paragraph = 1;
    lineSpacing = spacing;
  } else {
    paragraph = 0;
    lineSpacing = spacing.substr(std::min(spacing.find_first_not_of(u'-'), spacing.size()));
  }
  UpdateData(false);
}

void COtherPage::OnOK() {
  if (!UpdateData(true)) return;
  if (!CheckPicturesFolder()) return;
  Save();
  WriteActivePageIndex();
}

// A relative folder is made one level deep under the current drawing's folder; only a
// missing parent counts as a failure.
bool COtherPage::CheckPicturesFolder() {
  if (picturesFolder.empty() || picturesFolder.size() >= kMaxPath) {
    ui::AfxMessageBox(kInvalidPathMessage, ui::MB_OK);
    return false;
  }
  if (picturesFolder.front() == u'/') return true;
  std::u16string drawingFolder = CRegistry::ReadString(kGlobalSection, settings::CurDrawingFolder);
  if (drawingFolder.empty()) return true;
  drawingFolder.resize(std::min(drawingFolder.size(), kMaxPath - 1));
  const std::u16string path = WithSeparator(drawingFolder) + picturesFolder;
  if (CreateFolder(path) == ENOENT) {
    ui::AfxMessageBox(Format(u"Failed to create %s", path), ui::MB_OK);
    return false;
  }
  return true;
}

void COtherPage::Save() {
  const std::u16string section = OptionsSection();
  CRegistry::WriteReal(section, settings::RotationDegree.name, rotation);
  CRegistry::WriteInt(section, settings::InsertionPointType.name,
                      ComboAt(IDC_INSERTION_POINT)->GetCurSel());
  CRegistry::WriteString(kGlobalSection, settings::PicturesFolder.name, picturesFolder);
  const int link = ComboAt(IDC_LINK_PATH_TYPE)->GetCurSel();
  CRegistry::WriteInt(kGlobalSection, settings::LinkPathType.name, link == ui::CB_ERR ? 0 : link);
  CRegistry::WriteInt(kGlobalSection, settings::HasShiftChar.name, offsetDescenders);
  if (!descenderCharacters.empty()) {
    descenderCharacters = Trimmed(descenderCharacters);
    CRegistry::WriteString(kGlobalSection, settings::ShiftChar.name, descenderCharacters);
  }
  CRegistry::WriteInt(section, settings::OnlyPrintArea.name, printAreaOnly);
  CRegistry::WriteInt(section, settings::UseRangeName.name, useRangeName);
  CRegistry::WriteInt(kGlobalSection, settings::EmbedWorkbook.name, embedWorkbook);
  CRegistry::WriteReal(kGlobalSection, settings::ShiftPoints.name, descenderOffset);
  const double spacing = ParseLeadingReal(lineSpacing);
  if (spacing < 0.5 - kTolerance || spacing > 4 + kTolerance) lineSpacing = u"1.16";
  if (!paragraph) lineSpacing = u"-" + lineSpacing;
  CRegistry::WriteString(section, settings::LineSpacing.name, lineSpacing);
}

void COtherPage::DescenderRule() {
  UpdateData(true);
  Enable(IDC_DESCENDER_CHARS, offsetDescenders != 0);
  Enable(IDC_DESCENDER_OFFSET, offsetDescenders != 0);
}

void COtherPage::ParagraphRule() {
  UpdateData(true);
  Enable(IDC_LINE_SPACING, paragraph != 0);
}

void COtherPage::BrowseFolder() {
  const std::optional<std::u16string> folder = ui::BrowseForFolder(
      {u"Pick a Directory", ui::BIF_RETURNONLYFSDIRS | ui::BIF_DONTGOBELOWDOMAIN, this});
  if (!folder) return;
  picturesFolder = *folder;
  UpdateData(false);
  SetModified(true);
}

void COtherPage::OnCommandNotify(int id, int code) {
  switch (id) {
    case IDC_OFFSET_DESCENDERS:
      if (code == ui::BN_CLICKED) DescenderRule();
      break;
    case IDC_PARAGRAPH:
      if (code == ui::BN_CLICKED) ParagraphRule();
      break;
    case IDC_BROWSE_FOLDER:
      if (code == ui::BN_CLICKED) BrowseFolder();
      break;
    case IDC_ROTATION:
    case IDC_PICTURES_FOLDER:
    case IDC_DESCENDER_CHARS:
    case IDC_DESCENDER_OFFSET:
      if (code == ui::EN_CHANGE) SetModified(true);
      break;
    case IDC_LINK_PATH_TYPE:
    case IDC_INSERTION_POINT:
      if (code == ui::CBN_SELCHANGE) SetModified(true);
      break;
    default:
      break;
  }
}

void COtherPage::WriteRecord(OptionFileContents& contents) {
  OtherPageRecord& r = contents.other;
  r.rotation = rotation;
  const int link = ComboAt(IDC_LINK_PATH_TYPE)->GetCurSel();
  r.linkPathType = link == ui::CB_ERR ? 0 : link;
  r.picturesFolder = picturesFolder;
  r.offsetDescenders = offsetDescenders;
  r.descenderCharacters = Trimmed(descenderCharacters);
  r.descenderOffset = descenderOffset;
}

void COtherPage::ReadRecord(const OptionFileContents& contents) {
  const OtherPageRecord& r = contents.other;
  const auto take = [](auto& field, const auto& value) {
    if (value) field = *value;
  };
  take(rotation, r.rotation);
  take(linkPathType, r.linkPathType);
  take(picturesFolder, r.picturesFolder);
  take(offsetDescenders, r.offsetDescenders);
  take(descenderCharacters, r.descenderCharacters);
  take(descenderOffset, r.descenderOffset);
  UpdateData(false);
  DescenderRule();
  SetModified(true);
}

}  // namespace vx
