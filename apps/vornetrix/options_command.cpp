// vornetrix options: opens the add-in's options sheet on the terminal, as the Options command
// does inside the spreadsheet application. Each page's controls are listed with their state;
// the user clicks, types and selects by control id, switches pages, uses the Template menu,
// and ends with ok, apply or cancel.
//
//   vornetrix options                 on the terminal
//   vornetrix options --script FILE   actions read from FILE, one per line (the answers to
//                                     menus and file dialogs on the line after the action)
//
// Everything shown goes to stdout; the settings land in the store $VORNETRIX_REGISTRY names.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "apps/vornetrix/commands.h"
#include "options/options_sheet.h"
#include "options/settings_store.h"
#include "platform/registry/store.h"
#include "platform/ui/console_presenter.h"
#include "resources/addin_resources.h"

namespace vx::host {
namespace {

int RunOptions(const std::string& scriptPath) {
  CRegistry::SetRoot(reg::HKEY_CURRENT_USER, kCompanyKey);
  if (reg::OpenStore() != reg::ERROR_SUCCESS) {
    std::cerr << "vornetrix: the registry store cannot be opened\n";
    return 1;
  }
  int scriptFd = -1;
  if (!scriptPath.empty()) {
    scriptFd = ::open(scriptPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (scriptFd < 0) {
      std::cerr << "vornetrix: " << scriptPath << ": " << std::strerror(errno) << "\n";
      return 1;
    }
  }
  auto presenter = scriptFd >= 0
                       ? std::make_unique<ui::ConsolePresenter>(
                             ui::ConsolePresenter::Script::kScripted, scriptFd, STDOUT_FILENO)
                       : std::make_unique<ui::ConsolePresenter>(STDIN_FILENO, STDOUT_FILENO);
  std::intptr_t result = 0;
  {
    ui::ScopedPresenter scoped(*presenter);
    ui::ModuleStateScope scope(resources::AddinModule());
    result = RunOptionsSheet();
  }
  if (scriptFd >= 0) ::close(scriptFd);
  std::cout << (result == ui::IDOK ? "options: OK\n" : "options: cancelled\n");
  return 0;
}

}  // namespace

void AddOptionsCommand(CLI::App& app, CommandResult& result) {
  auto* command = app.add_subcommand("options", "Open the options sheet on the terminal");
  auto script = std::make_shared<std::string>();
  command->add_option("--script", *script, "Replay actions from a file (one per line)");
  command->callback([script, &result] { result = RunOptions(*script); });
}

}  // namespace vx::host
