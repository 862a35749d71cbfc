// The host's sub-commands; each adds itself to the command line and runs when chosen.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "spreadsheet/model/workbook.h"

namespace vx::host {

// Exit status of a command: 0 on success.
using CommandResult = int;

void AddSettingsCommand(CLI::App& app, CommandResult& result);
void AddOpenCommand(CLI::App& app, CommandResult& result);
void AddImportCommand(CLI::App& app, CommandResult& result);
void AddOptionsCommand(CLI::App& app, CommandResult& result);
void AddRibbonCommands(CLI::App& app, CommandResult& result);
void AddRegisterCommands(CLI::App& app, CommandResult& result);

// Loads an .xlsx workbook; on failure writes one line on stderr and gives nothing.
std::unique_ptr<spreadsheet::model::Workbook> LoadBook(const std::string& path);

}  // namespace vx::host
