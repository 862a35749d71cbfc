// vornetrix import BOOK.xlsx [--sheet NAME] [--select REF] [--capture OUT.jsonl]
//
// Opens the workbook in the spreadsheet host, makes NAME the active sheet, loads the add-in
// module beside this program and connects it, and asks its signal window to import (the
// message the receiver sends: the whole sheet, or with --select the selection). With
// --capture a receiver runs inside this process and writes what it gets to OUT.jsonl;
// without it the records go to whatever receiver window exists. Message boxes and the
// progress bar go to the terminal. Exit status 0 when the import result is 0; otherwise 1
// with "import result: N" on stderr.
#include <filesystem>
#include <iostream>
#include <optional>

#include "addin/ixvx_addin.h"
#include "apps/vornetrix/commands.h"
#include "apps/vornetrix/session.h"
#include "link/link_messages.h"
#include "platform/base/utf.h"
#include "platform/com/activation.h"
#include "platform/com/class_factory.h"
#include "platform/window/window.h"
#include "spreadsheet/om/host.h"

namespace vx::host {
namespace {

struct ImportArguments {
  std::string book;
  std::string sheet;
  std::string select;
  std::string capture;
};

// The add-in module that ships beside this program.
std::string ModulePath() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (self.parent_path() / "Vornetrix.so").string();
}

// Loads the module, creates the add-in through its class factory and connects it to the
// application as the spreadsheet application does when it loads an add-in.
com::ComPtr<office::_IDTExtensibility2> ConnectAddin(spreadsheet::om::Host& host,
                                                     std::string& error) {
  const com::LoadedModule* module = nullptr;
  if (com::FAILED(com::LoadServerModule(ModulePath(), &module, &error))) return {};
  com::ComPtr<com::IClassFactory> factory;
  auto status = module->getClassObject(CLSID_XVXAddin, com::IClassFactory::iid, factory.PutVoid());
  com::ComPtr<office::_IDTExtensibility2> addin;
  if (com::SUCCEEDED(status)) {
    status = factory->CreateInstance(nullptr, office::_IDTExtensibility2::iid, addin.PutVoid());
  }
  if (com::FAILED(status) || !addin) {
    error = "the add-in module gave no add-in: " + Utf16ToUtf8(com::SystemErrorText(status));
    return {};
  }
  auto comAddIn = host.AddComAddIn(u"Vornetrix.VX2025");
  addin->OnConnection(com::ComPtr<com::IDispatch>(host.Application()).get(),
                      office::ext_cm_AfterStartup, com::ComPtr<com::IDispatch>(comAddIn).get(),
                      nullptr);
  return addin;
}

int RunImportCommand(const ImportArguments& arguments) {
  Session session;
  if (!session.Open(
          SessionOptions{arguments.book, arguments.sheet, arguments.select, arguments.capture})) {
    return 1;
  }
  auto& host = session.host();
  std::string error;
  auto addin = ConnectAddin(host, error);
  if (!addin) return Fail("cannot load the add-in: " + error);
  const win::HWND signal = win::FindWindowW({}, link::kSignalWindowTitle);
  std::optional<win::LRESULT> result;
  if (signal) {
    result = win::SendMessageW(signal, link::WM_LINK_IMPORT, 0, arguments.select.empty() ? 0 : 1);
  }
  addin->OnDisconnection(office::ext_dm_HostShutdown, nullptr);
  if (!result) return Fail("the add-in did not connect");
  if (*result != 0) {
    std::cerr << "import result: " << *result << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

void AddImportCommand(CLI::App& app, CommandResult& result) {
  auto* command = app.add_subcommand("import", "Import a worksheet through the add-in");
  auto arguments = std::make_shared<ImportArguments>();
  command->add_option("book", arguments->book, "The workbook (.xlsx)")->required();
  command->add_option("--sheet", arguments->sheet, "The sheet to import (default: the active one)");
  command->add_option("--select", arguments->select,
                      "Import this selection: A1 areas joined by commas, or a defined name");
  command->add_option("--capture", arguments->capture,
                      "Run a receiver in this process that writes what it gets here (JSON Lines)");
  command->callback([&result, arguments] { result = RunImportCommand(*arguments); });
}

}  // namespace vx::host
