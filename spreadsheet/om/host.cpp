#include "spreadsheet/om/host.h"

#include "spreadsheet/om/objects.h"

namespace vx::spreadsheet::om {

Host::Host() : state_(MakeLocalShared<HostState>()) {}

Host::~Host() {
  auto addIns = std::move(state_->addIns);
  state_->addIns.clear();
}

model::Workbook& Host::Open(std::unique_ptr<model::Workbook> workbook) {
  state_->workbooks.push_back(MakeLocalShared<Book>(std::move(workbook), *state_->fonts));
  state_->activeWorkbook = state_->workbooks.size() - 1;
  return state_->workbooks.back()->model();
}

com::ComPtr<office::COMAddIn> Host::AddComAddIn(std::u16string_view progId,
                                                std::u16string_view description) {
  state_->addIns.push_back(
      ComAddInEntry{std::u16string(progId), std::u16string(description), true, {}});
  return MakeComAddIn(state_, state_->addIns.size() - 1);
}

com::ComPtr<excel::Application> Host::Application() const {
  return MakeApplication(state_);
}

}  // namespace vx::spreadsheet::om
