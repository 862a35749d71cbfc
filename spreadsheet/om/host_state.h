// What the spreadsheet application holds while it runs: the open workbooks, the COM
// add-ins it lists, the font metrics it lays sheets out with, and the injected failures.
// Shared by every object of the object model.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/idispatch.h"
#include "spreadsheet/om/book.h"
#include "spreadsheet/om/faults.h"

namespace vx::spreadsheet::om {

struct ComAddInEntry {
  std::u16string progId;
  std::u16string description;
  bool connect = true;
  com::ComPtr<com::IDispatch> object;
};

struct HostState {
  HostState();
  ~HostState();

  std::u16string version = u"16.0";
  std::unique_ptr<fonts::FontMetrics> fonts;
  std::vector<BookPtr> workbooks;
  std::size_t activeWorkbook = 0;  // index into workbooks while any is open
  std::vector<ComAddInEntry> addIns;
  FaultTable faults;

  BookPtr ActiveWorkbook() const;
};

using HostPtr = LocalShared<HostState>;

}  // namespace vx::spreadsheet::om
