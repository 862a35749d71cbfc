// CVornetrixApp: the module's application object. It ties the COM module state (the class
// table, the module's own file and the type library's LIBID) to the module's lifetime:
// started when the module is loaded into a process, ended when it is unloaded.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "addin/module.h"

namespace vx {

struct AddinModuleState {
  std::span<const AddinClass> classes;
  std::u16string moduleFile;  // the module's absolute path
  com::GUID libid;
};

class CVornetrixApp {
 public:
  CVornetrixApp();
  ~CVornetrixApp();
  CVornetrixApp(const CVornetrixApp&) = delete;
  CVornetrixApp& operator=(const CVornetrixApp&) = delete;

  // Start-up: initialises the module state, then the application's own start-up.
  bool InitInstance();
  // Exit: releases the module state. Answers the exit code, 0.
  int ExitInstance();

  // Null before start-up and after exit: the module then creates and registers nothing.
  const AddinModuleState* moduleState() const { return state_ ? &*state_ : nullptr; }

 private:
  std::optional<AddinModuleState> state_;
};

// The module's one instance, started with the module.
CVornetrixApp& TheApp();

}  // namespace vx
