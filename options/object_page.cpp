// The object and font page: its load and save, the table, font, border and shading rules,
// and its record in option files.
#include "options/object_page.h"

#include <array>

#include "options/options_sheet.h"
#include "options/settings_store.h"
#include "platform/ui/data_exchange.h"
#include "resources/options_ids.h"

namespace vx {
namespace {

using namespace resources;

// The check-box fields in bit order.
std::array<std::int32_t CObjectPage::*, 11> ImportFields() {
  // A field's position is its bit: importBorder 0, importText 1, importPattern 2, importShading 3,
  // importAutoShape 4, importPicture 5, importChart 6, maskText 7, formControl 8, whiteBorder 9,
  // whiteShading 10.
  return {&CObjectPage::importBorder,  &CObjectPage::importText,      &CObjectPage::importPattern,
          &CObjectPage::importShading, &CObjectPage::importAutoShape, &CObjectPage::importPicture,
          &CObjectPage::importChart,   &CObjectPage::maskText,        &CObjectPage::formControl,
          &CObjectPage::whiteBorder,   &CObjectPage::whiteShading};
}

// Shown outside table mode; the table-row boxes take their place in table mode.
constexpr std::array kBlockModeBoxes = {
    IDC_IMPORT_TEXT,      IDC_IMPORT_BORDER,  IDC_IMPORT_PATTERN, IDC_IMPORT_SHADING,
    IDC_IMPORT_AUTOSHAPE, IDC_IMPORT_PICTURE, IDC_IMPORT_CHART,   IDC_FORM_CONTROL,
    IDC_WHITE_BORDER,     IDC_WHITE_SHADING};
// The title row, header row and table alignment boxes, shown only when tableObject is 1.
constexpr std::array kTableModeBoxes = {IDC_HAS_TITLE_ROW, IDC_HAS_HEADER_ROW,
                                        IDC_APPLY_TABLE_ALIGN};

}  // namespace

CObjectPage::CObjectPage(COptionsSheet& sheet) : COptionsPage(kObjectPage, sheet) {}

std::int32_t CObjectPage::ImportBits() const {
  std::int32_t bits = 0;
  const auto fields = ImportFields();
  for (std::size_t bit = 0; bit < fields.size(); ++bit) {
    // Any non-zero field sets its bit, so importBorder and importShading alone give 1 | 8 = 9.
    if (this->*fields[bit]) bits |= 1 << bit;
  }
  return bits;
}

void CObjectPage::SetImportBits(std::int32_t bits) {
  const auto fields = ImportFields();
  for (std::size_t bit = 0; bit < fields.size(); ++bit)
    this->*fields[bit] = (bits >> bit) & 1;
}

bool CObjectPage::OnInitDialog() {
  COptionsPage::OnInitDialog();
  if (ui::ComboBox* list = ComboAt(IDC_TEXT_OBJECT)) {
    // The order of the strings gives textObject's index: 0 MText, 1 Text.
    list->AddString(u"MText");
    list->AddString(u"Text");
  }
  Load();
  // FontRule and TableRule each begin with UpdateData(true), so they read back what Load has just
  // pushed to the controls.
  FontRule();
  TableRule();
  // White Border and White Shading start enabled by their kind, as their rules leave them.
  Enable(IDC_WHITE_BORDER, importBorder != 0);
  Enable(IDC_WHITE_SHADING, importShading != 0);
  return true;
}

void CObjectPage::DoDataExchange(ui::DataExchange& dx) {
  // TableRule and FontRule treat index 1 of this group as table mode.
  ui::DDX_Radio(dx, IDC_ANONYMOUS_BLOCK, tableObject);
  ui::DDX_Radio(dx, IDC_POLYLINE, borderObject);
  ui::DDX_Radio(dx, IDC_AUTOCAD_FONT, fontOption);
  ui::DDX_CBIndex(dx, IDC_TEXT_OBJECT, textObject);
  ui::DDX_Check(dx, IDC_IMPORT_BORDER, importBorder);
  ui::DDX_Check(dx, IDC_IMPORT_TEXT, importText);
  ui::DDX_Check(dx, IDC_IMPORT_PATTERN, importPattern);
  ui::DDX_Check(dx, IDC_IMPORT_SHADING, importShading);
  ui::DDX_Check(dx, IDC_IMPORT_AUTOSHAPE, importAutoShape);
  ui::DDX_Check(dx, IDC_IMPORT_PICTURE, importPicture);
  ui::DDX_Check(dx, IDC_IMPORT_CHART, importChart);
  ui::DDX_Check(dx, IDC_MASK_TEXT, maskText);
  ui::DDX_Check(dx, IDC_FORM_CONTROL, formControl);
  ui::DDX_Check(dx, IDC_WHITE_BORDER, whiteBorder);
  ui::DDX_Check(dx, IDC_WHITE_SHADING, whiteShading);
  ui::DDX_Check(dx, IDC_HAS_TITLE_ROW, hasTitleRow);
  ui::DDX_Check(dx, IDC_HAS_HEADER_ROW, hasHeaderRow);
  ui::DDX_Check(dx, IDC_APPLY_TABLE_ALIGN, applyTableStyleAlign);
}

void CObjectPage::Load() {
  const std::u16string section = OptionsSection();
  // Each read falls back to the member's current value, so a missing registry value keeps the
  // class default.
  tableObject = CRegistry::ReadInt(section, settings::TableObjOpt.name, tableObject);
  borderObject = CRegistry::ReadInt(section, settings::BorderObjOpt.name, borderObject);
  fontOption = CRegistry::ReadInt(section, settings::UseFontOpt.name, fontOption);
  textObject = CRegistry::ReadInt(section, settings::TextObjOpt.name, textObject);
  hasHeaderRow = CRegistry::ReadInt(section, settings::TableHasHeader.name, hasHeaderRow);
  hasTitleRow = CRegistry::ReadInt(section, settings::TableHasTitle.name, hasTitleRow);
  applyTableStyleAlign =
      CRegistry::ReadInt(section, settings::ApplyTableStyleTextAlign.name, applyTableStyleAlign);
  // All eleven check boxes come from one packed value, which SetImportBits splits.
  SetImportBits(CRegistry::ReadInt(section, settings::ImportObj));
  UpdateData(false);
}

void CObjectPage::Save() {
  const std::u16string section = OptionsSection();
  CRegistry::WriteInt(section, settings::TableObjOpt.name, tableObject);
  CRegistry::WriteInt(section, settings::BorderObjOpt.name, borderObject);
  CRegistry::WriteInt(section, settings::UseFontOpt.name, fontOption);
  CRegistry::WriteInt(section, settings::TextObjOpt.name, textObject);
  CRegistry::WriteInt(section, settings::TableHasTitle.name, hasTitleRow);
  CRegistry::WriteInt(section, settings::TableHasHeader.name, hasHeaderRow);
  CRegistry::WriteInt(section, settings::ApplyTableStyleTextAlign.name, applyTableStyleAlign);
  // The packed value is the only place where Save stores maskText, formControl and the two white
  // options.
  CRegistry::WriteInt(section, settings::ImportObj.name, ImportBits());
}

void CObjectPage::OnOK() {
  // A failed exchange leaves the registry untouched.
  if (!UpdateData(true)) return;
  Save();
  WriteActivePageIndex();
}

void CObjectPage::TableRule() {
  UpdateData(true);
  // Table mode hides the block-mode boxes and shows the table-row boxes; a click on either table
  // choice runs this rule again.
  const bool tableMode = tableObject == 1;
  Enable(IDC_LINE, !tableMode);
  Enable(IDC_POLYLINE, !tableMode);
  // This is the same condition as in FontRule: the text object choice applies only outside table
  // mode and with font option 0.
  Enable(IDC_TEXT_OBJECT, !tableMode && fontOption == 0);
  Enable(IDC_MASK_TEXT, !tableMode);
  for (const int id : kBlockModeBoxes)
    Show(id, !tableMode);
  for (const int id : kTableModeBoxes)
    Show(id, tableMode);
  // The sheet is told the block mode on each run, including the run at initialisation.
  optionsSheet().SetBlockMode(!tableMode);
  SetModified(true);
}

void CObjectPage::FontRule() {
  UpdateData(true);
  // This condition must match TableRule's, since either rule may run last and set this box's
  // state.
  Enable(IDC_TEXT_OBJECT, tableObject != 1 && fontOption == 0);
  SetModified(true);
}

// Clearing a kind clears its white variant; the white box is enabled exactly when the kind
// is set.
void CObjectPage::WhiteRule(std::int32_t& kind, std::int32_t& white, int whiteId) {
  UpdateData(true);
  // The cleared white value is pushed back to its box at once; when the kind is set, the white
  // value stays as it was.
  if (!kind) {
    white = 0;
    UpdateData(false);
  }
  Enable(whiteId, kind != 0);
  SetModified(true);
}

void CObjectPage::OnCommandNotify(int id, int code) {
  // The text object box only marks the page modified, and only on a new selection.
  if (id == IDC_TEXT_OBJECT) {
    if (code == ui::CBN_SELCHANGE) SetModified(true);
    return;
  }
  // Every other control acts only on clicks.
  if (code != ui::BN_CLICKED) return;
  switch (id) {
    case IDC_ANONYMOUS_BLOCK:
    case IDC_AUTOCAD_TABLE:
      TableRule();
      break;
    case IDC_AUTOCAD_FONT:
    case IDC_EXCEL_FONT:
      FontRule();
      break;
    case IDC_IMPORT_BORDER:
      WhiteRule(importBorder, whiteBorder, IDC_WHITE_BORDER);
      break;
    case IDC_IMPORT_SHADING:
      WhiteRule(importShading, whiteShading, IDC_WHITE_SHADING);
      break;
    case IDC_POLYLINE:
    case IDC_LINE:
    case IDC_WHITE_BORDER:
    case IDC_IMPORT_TEXT:
    case IDC_IMPORT_PATTERN:
    case IDC_WHITE_SHADING:
    case IDC_IMPORT_AUTOSHAPE:
    case IDC_IMPORT_PICTURE:
    case IDC_IMPORT_CHART:
      SetModified(true);
      break;
    default:
      break;
  }
}

void CObjectPage::WriteRecord(OptionFileContents& contents) {
  ObjectPageRecord& r = contents.object;
  r.tableObject = tableObject;
  r.borderObject = borderObject;
  r.fontOption = fontOption;
  r.textObject = textObject;
  r.importBorder = importBorder;
  r.importText = importText;
  r.importPattern = importPattern;
  r.importShading = importShading;
  r.importAutoShape = importAutoShape;
  r.importPicture = importPicture;
  r.importChart = importChart;
  // The packed form is written alongside the single fields, so it also carries maskText,
  // formControl and the white options.
  r.importBits = ImportBits();
  r.whiteBorder = whiteBorder;
  r.whiteShading = whiteShading;
  r.hasTitleRow = hasTitleRow;
  r.hasHeaderRow = hasHeaderRow;
  r.applyTableStyleAlign = applyTableStyleAlign;
}

// Of the bit set only Form Control is taken: the other bits have fields of their own.
void CObjectPage::ReadRecord(const OptionFileContents& contents) {
  const ObjectPageRecord& r = contents.object;
  // A value the record lacks leaves its field unchanged.
  const auto take = [](std::int32_t& field, const std::optional<std::int32_t>& value) {
    if (value) field = *value;
  };
  take(tableObject, r.tableObject);
  take(borderObject, r.borderObject);
  take(fontOption, r.fontOption);
  take(textObject, r.textObject);
  take(importBorder, r.importBorder);
  take(importText, r.importText);
  take(importPattern, r.importPattern);
  take(importShading, r.importShading);
  take(importAutoShape, r.importAutoShape);
  take(importPicture, r.importPicture);
  take(importChart, r.importChart);
  // Bits that are present but lack the Form Control flag clear it; a record with no bits leaves it
  // as it was.
  if (r.importBits) formControl = (*r.importBits & kImportFormControl) ? 1 : 0;
  take(whiteBorder, r.whiteBorder);
  take(whiteShading, r.whiteShading);
  take(hasTitleRow, r.hasTitleRow);
  take(hasHeaderRow, r.hasHeaderRow);
  take(applyTableStyleAlign, r.applyTableStyleAlign);
  // The values go to the controls before FontRule runs, because its UpdateData(true) would
  // otherwise read back the old states.
  UpdateData(false);
  FontRule();
}

}  // namespace vx
