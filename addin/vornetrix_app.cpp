#include "addin/vornetrix_app.h"

#include "addin/ixvx_addin.h"
#include "platform/shell/shell.h"
#include "resources/addin_resources.h"

namespace vx {
namespace {

// Constructed when the module is loaded, destroyed when it is unloaded.
CVornetrixApp theApp;

}  // namespace

CVornetrixApp::CVornetrixApp() {
  InitInstance();
}

CVornetrixApp::~CVornetrixApp() {
  ExitInstance();
}

bool CVornetrixApp::InitInstance() {
  state_ = AddinModuleState{AddinClassTable(),
                            shell::GetModuleFileNameW(resources::AddinModule()->anchor),
                            LIBID_VORNETRIXLib};
  return true;
}

int CVornetrixApp::ExitInstance() {
  state_.reset();
  return 0;
}

CVornetrixApp& TheApp() {
  return theApp;
}

}  // namespace vx
