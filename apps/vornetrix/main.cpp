// vornetrix: opens workbooks in the spreadsheet host, loads the add-in as the spreadsheet
// application would, and runs its commands; also reads and writes the user's settings.
#include <CLI/CLI.hpp>

#include "apps/vornetrix/commands.h"

int main(int argc, char** argv) {
  CLI::App app{"Vornetrix spreadsheet host"};
  app.require_subcommand(1);
  vx::host::CommandResult result = 0;
  vx::host::AddSettingsCommand(app, result);
  vx::host::AddOpenCommand(app, result);
  vx::host::AddImportCommand(app, result);
  vx::host::AddOptionsCommand(app, result);
  vx::host::AddRibbonCommands(app, result);
  vx::host::AddRegisterCommands(app, result);
  CLI11_PARSE(app, argc, argv);
  return result;
}
