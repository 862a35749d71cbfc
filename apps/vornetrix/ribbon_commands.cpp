// The commands that run the way the spreadsheet application runs: the add-ins are loaded
// from the registry and their ribbon buttons are pressed.
//
//   vornetrix ribbon                              the tabs, groups and buttons on offer
//   vornetrix finish BOOK.xlsx [--sheet NAME] [--capture OUT.jsonl]
//   vornetrix range-import BOOK.xlsx --select REF [--sheet NAME] [--capture OUT.jsonl]
//   vornetrix help
//
// Add-ins that cannot be loaded are listed on stderr with the reason ("add-in X not
// loaded: ..."); the rest go on. Exit status 1 when the button is not on offer or its
// callback fails.
#include <iostream>

#include "apps/vornetrix/addin_host.h"
#include "apps/vornetrix/commands.h"
#include "apps/vornetrix/session.h"
#include "platform/base/utf.h"

namespace vx::host {
namespace {

std::string Quoted(const std::u16string& text) {
  return "\"" + Utf16ToUtf8(text) + "\"";
}

void ReportFailures(const AddinHost& addins) {
  for (const AddinFailure& failure : addins.failures()) {
    std::cerr << "vornetrix: add-in " << Utf16ToUtf8(failure.progId)
              << " not loaded: " << failure.reason << "\n";
  }
}

int PrintRibbon() {
  Session session;
  if (!session.Open({})) return 1;
  AddinHost addins(session.host());
  addins.LoadStartupAddins();
  ReportFailures(addins);
  for (const LoadedAddin& addin : addins.loaded()) {
    std::cout << "add-in " << Utf16ToUtf8(addin.progId) << " " << Quoted(addin.friendlyName)
              << "\n";
    for (const RibbonTab& tab : addin.ribbon) {
      std::cout << "  tab " << Utf16ToUtf8(tab.id) << " " << Quoted(tab.label) << "\n";
      for (const RibbonGroup& group : tab.groups) {
        std::cout << "    group " << Utf16ToUtf8(group.id) << " " << Quoted(group.label) << "\n";
        for (const RibbonButton& button : group.buttons) {
          std::cout << "      button " << Utf16ToUtf8(button.id) << " " << Quoted(button.label)
                    << " onAction=" << Utf16ToUtf8(button.onAction) << "\n";
        }
      }
    }
  }
  return 0;
}

int PressButton(const SessionOptions& options, std::u16string_view buttonId) {
  Session session;
  if (!session.Open(options)) return 1;
  AddinHost addins(session.host());
  addins.LoadStartupAddins();
  ReportFailures(addins);
  std::string error;
  if (!addins.PressButton(buttonId, &error)) return Fail(error);
  return 0;
}

void AddBookOptions(CLI::App* command, SessionOptions& options) {
  command->add_option("book", options.book, "The workbook (.xlsx)")->required();
  command->add_option("--sheet", options.sheet, "The sheet to import (default: the active one)");
  command->add_option("--capture", options.capture,
                      "Run a receiver in this process that writes what it gets here (JSON Lines)");
}

}  // namespace

void AddRibbonCommands(CLI::App& app, CommandResult& result) {
  app.add_subcommand("ribbon", "Load the add-ins and list the ribbon buttons they offer")
      ->callback([&result] { result = PrintRibbon(); });

  auto finish = std::make_shared<SessionOptions>();
  auto* finishCommand =
      app.add_subcommand("finish", "Press the add-in's Finish button: import the whole sheet");
  AddBookOptions(finishCommand, *finish);
  finishCommand->callback(
      [&result, finish] { result = PressButton(*finish, u"Vornetrix_Finish"); });

  auto range = std::make_shared<SessionOptions>();
  auto* rangeCommand = app.add_subcommand(
      "range-import", "Select a range and press the add-in's Range Import button");
  AddBookOptions(rangeCommand, *range);
  rangeCommand
      ->add_option("--select", range->select, "A1 areas joined by commas, or a defined name")
      ->required();
  rangeCommand->callback(
      [&result, range] { result = PressButton(*range, u"Vornetrix_RangeImport"); });

  app.add_subcommand("help", "Press the add-in's Help button: open its help file")
      ->callback([&result] { result = PressButton({}, u"Vornetrix_Help"); });
}

}  // namespace vx::host
