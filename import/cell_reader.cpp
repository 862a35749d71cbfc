#include "import/cell_reader.h"

#include <algorithm>

#include "addin/xvx_addin.h"
#include "import/cell_formatting.h"
#include "import/conditional_formats.h"
#include "import/progress_dialog.h"
#include "link/cell_record.h"
#include "link/signal_dialog.h"
#include "options/settings_names.h"
#include "options/settings_store.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/excel/constants.h"

namespace vx {
namespace {

// A view, so that its length is not counted again at each checkpoint.
constexpr std::u16string_view kLabel = u"CellReader.cpp";
constexpr std::size_t kMaxFormulaLength = 511;
constexpr std::size_t kNumberFormatLength = 127;

std::u16string_view Trim(std::u16string_view text, char16_t also = 0) {
  auto strip = [&](char16_t c) { return IsAsciiSpace(c) || (also && c == also); };
  while (!text.empty() && strip(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && strip(text.back()))
    text.remove_suffix(1);
  return text;
}

std::u16string Without(std::u16string_view text, char16_t removed) {
  std::u16string result;
  for (char16_t c : text) {
    if (c != removed) result += c;
  }
  return result;
}

bool IsNumericType(com::VARTYPE type) {
  switch (type) {
    case com::VT_I2:
    case com::VT_I4:
    case com::VT_R4:
    case com::VT_R8:
    case com::VT_DATE:
    case com::VT_DECIMAL:
    case com::VT_I1:
    case com::VT_UI1:
    case com::VT_UI2:
    case com::VT_UI4:
    case com::VT_I8:
    case com::VT_UI8:
    case com::VT_INT:
    case com::VT_UINT:
      return true;
    default:
      return false;
  }
}

// The formula step: the formula of a cell that has one, with picture formulas remembered
// and references to them resolved; the check-box marking of a constant TRUE or FALSE.
void ReadFormula(CXVXAddin& addin, CellRecord& record, excel::Range& cell) {
  const std::u16string formula = cell.Formula().ToString();
  if (formula.empty() || formula.size() > kMaxFormulaLength) return;
  if (formula.front() == u'=') {
    const std::u16string work = Without(Trim(Trim(formula, u'=')), u' ');
    const std::u16string key = Without(BufferText(record.address), u'$');
    auto& pictures = addin.imageFormulaMap();
    std::u16string sent = formula;
    if (work.starts_with(u"IMAGE(") || work.starts_with(u"_xlfn.IMAGE(")) {
      pictures[key] = work;
    } else if (auto found = pictures.find(Without(work, u'$')); found != pictures.end()) {
      sent = found->second;
    }
    CopyToBuffer(record.formula, sent);
    const std::u16string numberFormat = cell.NumberFormat().ToString();
    CopyToBuffer(record.numberFormat,
                 std::u16string_view(numberFormat).substr(0, kNumberFormatLength));
    return;
  }
  if (!Trim(BufferText(record.text)).empty()) return;
  if (EqualsIgnoringAsciiCase(formula, u"True")) {
    SetCheckBoxGlyph(record, true);
  } else if (EqualsIgnoringAsciiCase(formula, u"False")) {
    SetCheckBoxGlyph(record, false);
  }
}

}  // namespace

void ReadCellRange(CXVXAddin& addin, excel::Range& range, excel::Workbook& workbook,
                   excel::Worksheet& worksheet, std::int32_t& row, std::int32_t& column,
                   std::u16string_view rangeText, std::u16string_view sheetName,
                   RangeGeometry& geometry, CProgressDialog* progress) {
  if (!progress) return;
  const auto missing = com::Variant::Missing();
  addin.Checkpoint(901, kLabel);
  const bool printGridlines = worksheet.PageSetup()->PrintGridlines();
  addin.Checkpoint(904, kLabel);
  geometry.top = range.Top();
  geometry.left = range.Left();
  geometry.width = range.Width();
  geometry.height = range.Height();
  addin.Checkpoint(907, kLabel);
  const std::int32_t rows = range.Rows()->Count();
  const std::int32_t columns = range.Columns()->Count();
  addin.Checkpoint(919, kLabel);
  progress->SetLabel(Format(u"Table Size: %d rows X %d columns", rows, columns));
  ui::ProgressBar* bar = progress->bar();
  if (bar) {
    bar->SetRange(
        0, static_cast<int>(std::min<std::int64_t>(std::int64_t{rows} * columns, INT32_MAX)));
    bar->SetPos(0);
    bar->SetStep(1);
  }
  auto step = [&] {
    if (bar) bar->StepIt();
  };
  addin.signalWindow()->SendTableSize(rows, columns);
  addin.Checkpoint(930, kLabel);
  addin.Checkpoint(936, workbook.FullName());
  addin.Checkpoint(937, sheetName);
  addin.Checkpoint(938, rangeText);

  CRegistry::SetRoot(reg::HKEY_CURRENT_USER, kCompanyKey);
  const bool formulas = CRegistry::ReadInt(kGlobalSection, settings::ExcelImageFunc) != 0 ||
                        (CRegistry::ReadInt(kGlobalSection, settings::TableObjOpt) != 0 &&
                         CRegistry::ReadInt(kGlobalSection, settings::ImportFormula) != 0);

  CellRecord record;
  for (row = 1; row <= rows; ++row) {
    for (column = 1; column <= columns; ++column) {
      addin.importLog().WriteCheckpoint(u"iRow ", row);
      addin.importLog().WriteCheckpoint(u"iCol ", column);
      ClearCellRecord(record);
      CopyToBuffer(record.rangeAddress, rangeText);
      CopyToBuffer(record.sheetName, sheetName);
      record.underline = kUnderlineNone;
      auto cell = range.Item(row, column);
      record.width = cell->Width();
      addin.Checkpoint(966, kLabel);
      record.height = cell->Height();
      addin.Checkpoint(968, kLabel);
      if (IsHiddenExtent(record.width, record.height)) {
        addin.Checkpoint(971, kLabel);
        MakeHiddenCellRecord(record, record.width, record.height, rangeText, sheetName);
        step();
        addin.signalWindow()->SendRecord(RecordBytes(record));
        continue;
      }
      addin.Checkpoint(971, kLabel);
      auto merge = cell->MergeArea();
      auto interior = cell->Interior();
      auto font = cell->Font();
      auto borders = cell->Borders();
      addin.Checkpoint(983, kLabel);
      CopyToBuffer(record.address,
                   cell->Address(com::Variant::FromBool(true), com::Variant::FromBool(true),
                                 excel::xlA1, missing, missing));
      addin.Checkpoint(990, kLabel);
      addin.Checkpoint(995, BufferText(record.address));
      const std::u16string text = cell->Text().ToString();
      if (!text.empty() && text.size() < kMaxSentTextLength) SetCellText(record, text);
      const com::VARTYPE valueType = cell->Value().vt();
      addin.Checkpoint(1002, kLabel);
      if (formulas) {
        try {
          ReadFormula(addin, record, *cell);
        } catch (...) {
        }
      }
      addin.Checkpoint(1012, kLabel);
      record.orientation = cell->Orientation().ToInt32();
      record.indentLevel = cell->IndentLevel().ToInt32();
      record.wrapText = cell->WrapText().ToBool();
      addin.Checkpoint(1071, kLabel);
      record.left = cell->Left() - geometry.left;
      record.top = cell->Top() - geometry.top;
      record.horizontalAlignment = cell->HorizontalAlignment().ToInt32();
      addin.Checkpoint(1081, kLabel);
      if (!text.empty() && record.horizontalAlignment == excel::xlGeneral) {
        if (record.orientation == excel::xlUpward) {
          record.horizontalAlignment = excel::xlRight;
        } else if (record.orientation == excel::xlDownward) {
          record.horizontalAlignment = excel::xlLeft;
        } else if (IsNumericType(valueType)) {
          record.horizontalAlignment = excel::xlRight;
        }
      }
      addin.Checkpoint(1084, kLabel);
      record.verticalAlignment = cell->VerticalAlignment().ToInt32();
      CopyToBuffer(record.mergeAddress,
                   merge->Address(com::Variant::FromBool(true), com::Variant::FromBool(true),
                                  excel::xlA1, missing, missing));
      addin.Checkpoint(1101, kLabel);
      record.mergeWidth = merge->Width();
      record.mergeHeight = merge->Height();
      addin.Checkpoint(1106, kLabel);
      ReadFill(addin, record, *interior, workbook);
      addin.Checkpoint(1110, kLabel);
      ReadBorders(addin, record, *borders, 0, printGridlines);
      addin.Checkpoint(1115, kLabel);
      ReadFont(addin, record, *font, *cell, 1);
      addin.Checkpoint(1131, kLabel);
      ApplyConditionalFormats(addin, record, *cell, workbook, worksheet);
      addin.Checkpoint(1140, kLabel);
      step();
      addin.Checkpoint(1143, kLabel);
      addin.signalWindow()->SendRecord(RecordBytes(record));
      addin.Checkpoint(1147, kLabel);
    }
  }
}

}  // namespace vx
