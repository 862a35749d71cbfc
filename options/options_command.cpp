// The Options command: the options sheet, run modally in the add-in's resource context.
#include "options/options_command.h"

#include "options/options_sheet.h"
#include "platform/ui/resources.h"
#include "resources/addin_resources.h"

namespace vx {

void RunOptionsCommand(CXVXAddin&) {
  ui::ModuleStateScope scope(resources::AddinModule());
  RunOptionsSheet();
}

}  // namespace vx
