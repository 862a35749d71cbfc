// The scale page: the scale lists, the ratio fields, the autofit rules that exclude each
// other, load, save with its checks, and its record in option files.
#include "options/scale_page.h"

#include <algorithm>

#include "options/font_sizes_dialog.h"
#include "options/options_sheet.h"
#include "options/scale_list.h"
#include "options/settings_store.h"
#include "options/table_size_dialog.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/presenter.h"
#include "resources/options_ids.h"

namespace vx {
namespace {

using namespace resources;

constexpr double kTolerance = 1e-6;

}  // namespace

CScalePage::CScalePage(COptionsSheet& sheet) : COptionsPage(kScalePage, sheet) {}

bool CScalePage::OnInitDialog() {
  COptionsPage::OnInitDialog();
  for (const int id : {IDC_CELL_SCALE_LIST, IDC_TEXT_SCALE_LIST}) {
    ui::ComboBox* list = ComboAt(id);
    const auto scales = ScaleList();
    for (std::size_t i = 0; i < scales.size(); ++i) {
      const int index = list->AddString(scales[i].name);
      list->SetItemData(index, i);
    }
  }
  Load();
  CellRule();
  TextRule();
  return true;
}

void CScalePage::DoDataExchange(ui::DataExchange& dx) {
  ui::DDX_Radio(dx, IDC_CELL_AUTOFIT, cellOption);
  ui::DDX_Text(dx, IDC_CELL_DRAWING_UNITS, cellDrawingUnits);
  ui::DDX_Text(dx, IDC_CELL_EXCEL_POINTS, cellExcelPoints);
  ui::DDX_Check(dx, IDC_SET_CELL_SIZES, setCellSizes);
  ui::DDX_Radio(dx, IDC_TEXT_AUTOFIT, textOption);
  ui::DDX_Text(dx, IDC_TEXT_DRAWING_UNITS, textDrawingUnits);
  ui::DDX_Text(dx, IDC_TEXT_EXCEL_POINTS, textExcelPoints);
  ui::DDX_Check(dx, IDC_SET_TEXT_HEIGHTS, setTextHeights);
}

void CScalePage::Load() {
  const std::u16string section = OptionsSection();
  cellOption = CRegistry::ReadInt(section, settings::CellScaleOpt.name, cellOption);
  textOption = CRegistry::ReadInt(section, settings::FontScaleOpt.name, textOption);
  const std::int32_t cellIndex = CRegistry::ReadInt(section, settings::CellScaleIndex.name, 0);
  const std::int32_t textIndex = CRegistry::ReadInt(section, settings::FontScaleIndex.name, 0);
  cellDrawingUnits = CRegistry::ReadReal(section, settings::CellDrawingUnits);
  cellExcelPoints = CRegistry::ReadReal(section, settings::CellExcelPoints);
  textDrawingUnits = CRegistry::ReadReal(section, settings::FontDrawingUnits);
  textExcelPoints = CRegistry::ReadReal(section, settings::FontExcelPoints);
  setCellSizes = CRegistry::ReadInt(section, settings::DefineCellWidthsHeights.name, 0);
  setTextHeights = CRegistry::ReadInt(section, settings::DefineFontSizes.name, 0);
  UpdateData(false);
  // An index past the end leaves the list without a selection.
  ComboAt(IDC_CELL_SCALE_LIST)->SetCurSel(std::max(cellIndex, 0));
  ComboAt(IDC_TEXT_SCALE_LIST)->SetCurSel(std::max(textIndex, 0));
}

void CScalePage::OnOK() {
  if (!UpdateData(true)) return;
  Save();
  WriteActivePageIndex();
}

void CScalePage::Save() {
  if (cellDrawingUnits < kTolerance || textDrawingUnits < kTolerance) {
    ui::AfxMessageBox(kDrawingUnitsMessage, ui::MB_OK);
    return;
  }
  if (cellExcelPoints < kTolerance || textExcelPoints < kTolerance) {
    ui::AfxMessageBox(kExcelPointsMessage, ui::MB_OK);
    return;
  }
  const std::u16string section = OptionsSection();
  const auto selected = [this](int id) {
    const int index = ComboAt(id)->GetCurSel();
    return index == ui::CB_ERR ? 1 : index;
  };
  CRegistry::WriteInt(section, settings::CellScaleOpt.name, cellOption);
  CRegistry::WriteInt(section, settings::CellScaleIndex.name, selected(IDC_CELL_SCALE_LIST));
  CRegistry::WriteInt(section, settings::FontScaleOpt.name, textOption);
  CRegistry::WriteInt(section, settings::FontScaleIndex.name, selected(IDC_TEXT_SCALE_LIST));
  CRegistry::WriteReal(section, settings::CellDrawingUnits.name, cellDrawingUnits);
  CRegistry::WriteReal(section, settings::CellExcelPoints.name, cellExcelPoints);
  CRegistry::WriteReal(section, settings::FontDrawingUnits.name, textDrawingUnits);
  CRegistry::WriteReal(section, settings::FontExcelPoints.name, textExcelPoints);
  CRegistry::WriteInt(section, settings::DefineCellWidthsHeights.name, setCellSizes);
  CRegistry::WriteInt(section, settings::DefineFontSizes.name, setTextHeights);
}

void CScalePage::CellRule() {
  UpdateData(true);
  for (const int id :
       {IDC_CELL_SCALE_LIST, IDC_CELL_DRAWING_UNITS, IDC_CELL_EXCEL_POINTS, IDC_SET_CELL_SIZES}) {
    Enable(id, cellOption == 1);
  }
  Enable(IDC_TEXT_AUTOFIT, cellOption != 0);
  Enable(IDC_CELL_SIZES_BUTTON, setCellSizes != 0);
  SetModified(true);
}

void CScalePage::TextRule() {
  UpdateData(true);
  for (const int id :
       {IDC_TEXT_SCALE_LIST, IDC_TEXT_DRAWING_UNITS, IDC_TEXT_EXCEL_POINTS, IDC_SET_TEXT_HEIGHTS}) {
    Enable(id, textOption == 1);
  }
  Enable(IDC_CELL_AUTOFIT, textOption != 0);
  if (textOption == 0 && setTextHeights) {
    setTextHeights = 0;
    UpdateData(false);
  }
  Enable(IDC_FONT_SIZES_BUTTON, setTextHeights != 0);
  SetModified(true);
}

// "Custom" and no selection change nothing; another entry sets the ratio 1 : its value.
void CScalePage::PickScale(int listId, double& drawingUnits, double& excelPoints) {
  ui::ComboBox* list = ComboAt(listId);
  const int index = list->GetCurSel();
  if (index <= 0) return;
  const auto entry = static_cast<std::size_t>(list->GetItemData(index));
  if (entry > 0 && entry < ScaleList().size()) {
    drawingUnits = 1;
    excelPoints = ScaleList()[entry].value;
  }
  UpdateData(false);
  SetModified(true);
}

void CScalePage::OnCommandNotify(int id, int code) {
  switch (id) {
    case IDC_CELL_SCALE_LIST:
      if (code == ui::CBN_SELCHANGE) PickScale(id, cellDrawingUnits, cellExcelPoints);
      break;
    case IDC_TEXT_SCALE_LIST:
      if (code == ui::CBN_SELCHANGE) PickScale(id, textDrawingUnits, textExcelPoints);
      break;
    case IDC_CELL_DRAWING_UNITS:
    case IDC_CELL_EXCEL_POINTS:
      if (code == ui::EN_CHANGE) {
        ComboAt(IDC_CELL_SCALE_LIST)->SetCurSel(0);
        SetModified(true);
      }
      break;
    case IDC_TEXT_DRAWING_UNITS:
    case IDC_TEXT_EXCEL_POINTS:
      if (code == ui::EN_CHANGE) {
        ComboAt(IDC_TEXT_SCALE_LIST)->SetCurSel(0);
        SetModified(true);
      }
      break;
    case IDC_CELL_AUTOFIT:
    case IDC_CELL_SCALE:
    case IDC_SET_CELL_SIZES:
      if (code == ui::BN_CLICKED) CellRule();
      break;
    case IDC_TEXT_AUTOFIT:
    case IDC_TEXT_SCALE:
    case IDC_SET_TEXT_HEIGHTS:
      if (code == ui::BN_CLICKED) TextRule();
      break;
    case IDC_CELL_SIZES_BUTTON:
      if (code == ui::BN_CLICKED) CTableSizeDialog(optionsSheet().funcState()).DoModal();
      break;
    case IDC_FONT_SIZES_BUTTON:
      if (code == ui::BN_CLICKED) CFontSizesDialog(optionsSheet().funcState()).DoModal();
      break;
    default:
      break;
  }
}

void CScalePage::WriteRecord(OptionFileContents& contents) {
  ScalePageRecord& r = contents.scale;
  r.cellScaleOption = cellOption;
  r.cellScaleIndex = ComboAt(IDC_CELL_SCALE_LIST)->GetCurSel();
  r.cellDrawingUnits = cellDrawingUnits;
  r.cellExcelPoints = cellExcelPoints;
  r.textScaleOption = textOption;
  r.textScaleIndex = ComboAt(IDC_TEXT_SCALE_LIST)->GetCurSel();
  r.textDrawingUnits = textDrawingUnits;
  r.textExcelPoints = textExcelPoints;
}

void CScalePage::ReadRecord(const OptionFileContents& contents) {
  const ScalePageRecord& r = contents.scale;
  const auto take = [](auto& field, const auto& value) {
    if (value) field = *value;
  };
  take(cellOption, r.cellScaleOption);
  take(cellDrawingUnits, r.cellDrawingUnits);
  take(cellExcelPoints, r.cellExcelPoints);
  take(textOption, r.textScaleOption);
  take(textDrawingUnits, r.textDrawingUnits);
  take(textExcelPoints, r.textExcelPoints);
  UpdateData(false);
  if (r.cellScaleIndex) ComboAt(IDC_CELL_SCALE_LIST)->SetCurSel(*r.cellScaleIndex);
  if (r.textScaleIndex) ComboAt(IDC_TEXT_SCALE_LIST)->SetCurSel(*r.textScaleIndex);
  CellRule();
  TextRule();
}

}  // namespace vx
