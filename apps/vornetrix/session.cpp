#include "apps/vornetrix/session.h"

#include <iostream>

#include "apps/vornetrix/commands.h"
#include "platform/base/utf.h"
#include "spreadsheet/model/builder.h"

namespace vx::host {

int Fail(const std::string& message) {
  std::cerr << "vornetrix: " << message << "\n";
  return 1;
}

Session::Session() = default;
Session::~Session() = default;

bool Session::Open(const SessionOptions& options) {
  if (!options.book.empty()) {
    auto workbook = LoadBook(options.book);
    if (!workbook) return false;
    if (!options.sheet.empty()) {
      auto* sheet = workbook->FindSheet(Utf8ToUtf16(options.sheet));
      if (!sheet) return !Fail("the workbook has no sheet named " + options.sheet);
      for (std::size_t i = 0; i < workbook->sheets.size(); ++i) {
        if (workbook->sheets[i].get() == sheet) workbook->activeSheet = i;
      }
    }
    host_.Open(std::move(workbook));
  }
  if (!options.select.empty()) {
    if (options.book.empty()) return !Fail("there is no workbook to select in");
    try {
      auto sheet = host_.Application()->ActiveSheet().As<excel::Worksheet>();
      if (!sheet) return !Fail("the active sheet is not a worksheet; nothing to select");
      // The sheet resolves the reference or name; its areas become the window's selection.
      const auto missing = com::Variant::Missing();
      auto range = sheet->Range(com::Variant(Utf8ToUtf16(options.select)), missing);
      const auto address = range->Address(missing, missing, 1, missing, missing);
      auto& model = host_.state().ActiveWorkbook()->model();
      auto& view = model.sheets[model.activeSheet]->view;
      view.selection = spreadsheet::model::ParseAreas(address);
      view.activeCell = view.selection.front().first;
    } catch (const std::exception&) {
      return !Fail("the selection " + options.select + " is no range or name of the sheet");
    }
  }
  if (!options.capture.empty()) {
    try {
      capture_ = std::make_unique<receiver::CaptureWriter>(options.capture);
      receiverWindow_ = std::make_unique<receiver::ReceiverWindow>(*capture_);
    } catch (const std::exception& e) {
      return !Fail(e.what());
    }
  }
  return true;
}

}  // namespace vx::host
