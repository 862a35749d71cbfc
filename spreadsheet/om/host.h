// The spreadsheet application: opens workbooks, lists COM add-ins, and hands out its
// Application object, the root of the object model that add-ins are connected to.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/excel/application.h"
#include "spreadsheet/model/workbook.h"
#include "spreadsheet/om/host_state.h"

namespace vx::spreadsheet::om {

class Host {
 public:
  Host();
  // Lets go of what the application holds (the add-ins' published objects, which hold the
  // application in turn), as the application does when it shuts down.
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The workbook becomes the active one.
  model::Workbook& Open(std::unique_ptr<model::Workbook> workbook);
  // Lists a COM add-in (as the add-in keys of the registry make the application do) and
  // returns its entry in the COM add-ins collection.
  com::ComPtr<office::COMAddIn> AddComAddIn(std::u16string_view progId,
                                            std::u16string_view description = {});
  FaultTable& faults() { return state_->faults; }
  HostState& state() { return *state_; }

  com::ComPtr<excel::Application> Application() const;

 private:
  HostPtr state_;
};

}  // namespace vx::spreadsheet::om
