#include "spreadsheet/om/host_state.h"

#include "spreadsheet/fonts/font_metrics.h"

namespace vx::spreadsheet::om {

HostState::HostState() : fonts(std::make_unique<fonts::FontMetrics>()) {}
HostState::~HostState() = default;

BookPtr HostState::ActiveWorkbook() const {
  if (activeWorkbook >= workbooks.size()) return nullptr;
  return workbooks[activeWorkbook];
}

}  // namespace vx::spreadsheet::om
