// The import driver: opens the log, takes the options, finds the worksheet and the range to
// send (the selection, the print area, or the used part of the sheet, clipped for large
// sheets), reads it through the cell reader with the progress window shown, and tells the
// receiver that the transfer is complete.
#include "import/run_import.h"

#include <memory>
#include <string>
#include <vector>

#include "addin/xvx_addin.h"
#include "diag/failure_report.h"
#include "diag/log_file.h"
#include "import/cell_reader.h"
#include "import/progress_dialog.h"
#include "link/signal_dialog.h"
#include "objects/shape_reader.h"
#include "options/options_section.h"
#include "options/settings_names.h"
#include "options/settings_store.h"
#include "platform/base/format.h"
#include "platform/com/com_error.h"
#include "platform/excel/constants.h"
#include "platform/ui/presenter.h"

namespace vx {
namespace {

// A view, so that its length is not counted again at each checkpoint.
constexpr std::u16string_view kLabel = u"ImportDriver.cpp";
constexpr com::HRESULT kExcelRefused = static_cast<com::HRESULT>(excel::kCallRejected);
constexpr std::size_t kMaxSheetName = 127;
constexpr std::int32_t kLargeRows = 300;
constexpr std::int32_t kLargeColumns = 150;

std::vector<std::u16string> SplitAtCommas(std::u16string_view text) {
  std::vector<std::u16string> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(u',', start), text.size());
    if (comma > start) pieces.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return pieces;
}

// The last cell holding anything, searched backwards by rows or by columns.
com::ComPtr<excel::Range> FindLast(excel::Range& cells, std::int32_t order) {
  const auto missing = com::Variant::Missing();
  return cells.Find(com::Variant(u"*"), missing, missing, missing, com::Variant(order),
                    com::Variant(excel::xlPrevious), missing);
}

// What one import works with; the counters are quoted by the failure reports.
struct ImportState {
  ImportPosition position;
  RangeGeometry geometry;
  std::unique_ptr<CProgressDialog> progress;
};

std::int32_t Import(CXVXAddin& addin, std::int32_t selectedRange, ImportState& state) {
  addin.Checkpoint(1354, kLabel);
  CRegistry::SetRoot(reg::HKEY_CURRENT_USER, kCompanyKey);
  const std::int32_t funcState = CRegistry::ReadInt(kGlobalSection, settings::FuncState);
  addin.Checkpoint(1375, kLabel);
  const std::u16string section = ImportOptionsSection();
  // The mask that steers the shape pass after each range (bit 0x10 runs it).
  const std::int32_t importObj = CRegistry::ReadInt(section, settings::ImportObj);

  com::HRESULT status = com::S_OK;
  com::ComPtr<excel::Worksheet> worksheet;
  try {
    if (auto active = addin.application()->ActiveSheet()) {
      worksheet = active.As<excel::Worksheet>();
    }
  } catch (const com::ComError& e) {
    status = e.Error();
  }
  if (!worksheet) {
    ui::AfxMessageBox(Format(u"Invalid active worksheet: 0x%x, %d", status, 1394));
    return kImportInvalidSheet;
  }
  addin.Checkpoint(1401, kLabel);
  // Nothing can be sent without the signal window (a connection that stopped early).
  if (!addin.signalWindow()) return addin.checkpoint();

  const auto missing = com::Variant::Missing();
  com::ComPtr<excel::Range> range;
  std::u16string addressText;
  if (selectedRange != 0) {
    com::ComPtr<com::IDispatch> selection;
    status = com::S_OK;
    try {
      selection = addin.application()->Selection();
    } catch (const com::ComError& e) {
      status = e.Error();
    }
    if (!selection) {
      ui::AfxMessageBox(Format(u"Invalid selection: 0x%x, %d", status, 1409));
      return kImportInvalidSelection;
    }
    addin.Checkpoint(1416, kLabel);
    status = selection.As(&range);
    if (!range) {
      ui::AfxMessageBox(Format(u"Invalid selected range: 0x%x, %d", status, 1421));
      return kImportSelectionNotRange;
    }
    addressText = range->Address(missing, missing, excel::xlA1, missing, missing);
    addin.Checkpoint(1429, kLabel);
    if (CRegistry::ReadInt(section, settings::UseRangeName) != 0) {
      try {
        if (auto name = range->Name().As<excel::Name>()) addressText = name->NameText();
      } catch (...) {
      }
    }
  } else {
    if (CRegistry::ReadInt(section, settings::OnlyPrintArea) != 0) {
      auto pageSetup = worksheet->PageSetup();
      addin.Checkpoint(1457, kLabel);
      const std::u16string printArea = pageSetup->PrintArea();
      addin.Checkpoint(1459, kLabel);
      if (!printArea.empty()) {
        range = worksheet->Range(com::Variant(printArea), missing);
        addin.Checkpoint(1469, kLabel);
        selectedRange = 1;
      }
    }
    if (!range) {
      com::ComPtr<excel::Range> used;
      try {
        used = worksheet->UsedRange();
      } catch (...) {
      }
      std::int32_t rows = 400, columns = 200;
      if (used) {
        addin.Checkpoint(1530, kLabel);
        rows = used->Rows()->Count();
        columns = used->Columns()->Count();
        addin.Checkpoint(1534, kLabel);
      }
      addin.Checkpoint(1539, kLabel);
      if (used && rows < kLargeRows && columns < kLargeColumns) {
        range = used;
      } else {
        auto cells = worksheet->Cells();
        std::int32_t lastRow = rows, lastColumn = columns;
        if (rows >= kLargeRows) {
          addin.Checkpoint(1553, kLabel);
          if (auto found = FindLast(*cells, excel::xlByRows)) {
            const auto limit = static_cast<std::int32_t>(found->Row() * 1.2);
            if (lastRow > limit) lastRow = limit;
          }
        }
        addin.Checkpoint(1564, kLabel);
        if (columns >= kLargeColumns) {
          if (auto found = FindLast(*cells, excel::xlByColumns)) {
            const auto limit = static_cast<std::int32_t>(found->Column() * 1.2);
            if (lastColumn > limit) lastColumn = limit;
          }
        }
        addin.Checkpoint(1577, kLabel);
        range = worksheet->Range(
            com::Variant(com::ComPtr<com::IDispatch>(cells->Item(1, 1))),
            com::Variant(com::ComPtr<com::IDispatch>(cells->Item(lastRow, lastColumn))));
        if (!range) {
          ui::AfxMessageBox(Format(u"Invalid range: %ld, %ld", lastRow, lastColumn));
          return kImportInvalidRange;
        }
      }
    }
  }

  addin.Checkpoint(1591, kLabel);
  state.progress = std::make_unique<CProgressDialog>();
  state.progress->Create();
  state.progress->ShowWindow(win::SW_SHOW);
  addin.Checkpoint(1596, kLabel);

  auto workbook = addin.application()->ActiveWorkbook();
  const std::u16string workbookName = workbook->Name();
  const std::u16string workbookFolder = workbook->Path();
  addin.Checkpoint(1601, kLabel);
  const std::u16string sheetName = worksheet->Name().substr(0, kMaxSheetName);

  auto readRange = [&](excel::Range& part, std::u16string_view text) {
    ReadCellRange(addin, part, *workbook, *worksheet, state.position.row, state.position.column,
                  text, sheetName, state.geometry, state.progress.get());
    if ((importObj & kImportAutoShapes) == 0) return;
    const ShapePassInput input{funcState,
                               importObj,
                               state.geometry.left,
                               state.geometry.top,
                               selectedRange,
                               state.geometry.width,
                               state.geometry.height,
                               workbookFolder,
                               workbookName};
    ReadShapes(addin, *worksheet, state.position.shape, input);
  };
  if (selectedRange != 0 && funcState == 0 && addressText.find(u',') != std::u16string::npos) {
    addin.Checkpoint(1617, kLabel);
    for (const std::u16string& piece : SplitAtCommas(addressText)) {
      auto part = worksheet->Range(com::Variant(piece), missing);
      readRange(*part, piece);
    }
  } else {
    addin.Checkpoint(1632, kLabel);
    readRange(*range, addressText);
  }

  addin.Checkpoint(1643, kLabel);
  if (funcState == 0 && CRegistry::ReadInt(kGlobalSection, settings::SaveLatestFolder) != 0) {
    CRegistry::WriteString(kGlobalSection, settings::LatestFolder.name, workbookFolder);
  }
  addin.Checkpoint(1649, kLabel);
  addin.signalWindow()->SendStatus(1);
  addin.Checkpoint(1654, kLabel);
  return 0;
}

}  // namespace

std::int32_t RunImport(CXVXAddin& addin, std::int32_t selectedRange) {
  CXVXAddin::ImportScope running(addin);
  addin.importLog().StartLog(DocumentsFolderForFiles() + kLogFileName);
  if (!addin.application()) return kImportNoApplication;
  ImportState state;
  try {
    return Import(addin, selectedRange, state);
  } catch (const com::ComError& e) {
    state.progress.reset();
    if (e.Error() == kExcelRefused) return e.Error();
    ReportComFailure(e, addin.checkpoint(), state.position);
    return addin.checkpoint();
  } catch (...) {
    state.progress.reset();
    ReportUnknownFailure(addin.checkpoint(), state.position);
    return addin.checkpoint();
  }
}

}  // namespace vx
