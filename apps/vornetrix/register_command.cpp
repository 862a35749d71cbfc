// vornetrix register [MODULE] and vornetrix unregister [MODULE]: load an in-process server
// module (by default the add-in module beside this program) and call its
// DllRegisterServer or DllUnregisterServer, as the system's registration tool does.
#include <dlfcn.h>

#include <filesystem>
#include <iostream>

#include "apps/vornetrix/commands.h"
#include "apps/vornetrix/session.h"
#include "platform/base/utf.h"
#include "platform/com/activation.h"
#include "platform/registry/store.h"

namespace vx::host {
namespace {

std::string DefaultModule() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (self.parent_path() / "Vornetrix.so").string();
}

int RunRegistration(const std::string& requested, bool registering) {
  const std::string given = requested.empty() ? DefaultModule() : requested;
  std::error_code error;
  // The module registers the path it was loaded from: make it absolute first.
  const auto path = std::filesystem::weakly_canonical(given, error);
  if (error || !std::filesystem::is_regular_file(path)) {
    return Fail("no module file " + given);
  }
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return Fail(std::string("cannot load the module: ") + dlerror());
  const char* entry = registering ? "DllRegisterServer" : "DllUnregisterServer";
  auto function = reinterpret_cast<com::DllRegisterServerFunction>(dlsym(handle, entry));
  if (!function) {
    dlclose(handle);
    return Fail(path.string() + " has no entry point " + entry);
  }
  const com::HRESULT hr = function();
  // The module stays loaded until the process ends: objects it made may still be alive.
  if (com::FAILED(hr)) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
    std::string message = std::string(entry) + " in " + path.string() +
                          " failed: " + Utf16ToUtf8(com::SystemErrorText(hr)) + " (" + code + ")";
    if (const std::string store = reg::LastStoreError(); !store.empty()) message += "; " + store;
    return Fail(message);
  }
  std::cout << entry << " in " << path.string() << " succeeded.\n";
  return 0;
}

}  // namespace

void AddRegisterCommands(CLI::App& app, CommandResult& result) {
  auto registerModule = std::make_shared<std::string>();
  app.add_subcommand("register", "Register an add-in module (default: the one beside this program)")
      ->callback([&result, registerModule] { result = RunRegistration(*registerModule, true); })
      ->add_option("module", *registerModule, "The module (.so)");
  auto unregisterModule = std::make_shared<std::string>();
  app.add_subcommand("unregister", "Remove an add-in module's registration")
      ->callback(
          [&result, unregisterModule] { result = RunRegistration(*unregisterModule, false); })
      ->add_option("module", *unregisterModule, "The module (.so)");
}

}  // namespace vx::host
