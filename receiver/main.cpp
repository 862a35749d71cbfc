// vornetrix-receiver: a reference drawing-side receiver. It publishes the window the add-in
// sends to and records every message as a JSON line; it can also ask the add-in to import,
// and publish a drawing's layers and colours for the options sheet.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

#include "link/link_messages.h"
#include "platform/filemap/filemap.h"
#include "platform/window/window.h"
#include "receiver/capture_writer.h"
#include "receiver/layer_file.h"
#include "receiver/receiver_window.h"

namespace {

// Calls only vx::win::RequestQuitFromSignal, and leaves every other cleanup to main's normal
// return.
void OnSignal(int) {
  vx::win::RequestQuitFromSignal(0);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Vornetrix reference receiver"};
  std::string capturePath;
  std::optional<int> requestImport;
  std::string layersPath;
  app.add_option("--capture", capturePath, "Write every message received to this JSON Lines file");
  app.add_option(
         "--request-import", requestImport,
         "Ask the add-in to import: 0 the whole worksheet, 1 the selection; prints the result")
      ->check(CLI::Range(0, 1));
  app.add_option("--publish-layers", layersPath,
                 "Publish the layers and colours of this text file (the shared-memory block's "
                 "lines, UTF-8) until stopped");
  // CLI11_PARSE returns from main with CLI11's exit code on a parse error or after --help.
  CLI11_PARSE(app, argc, argv);
  // Exit code 2 means no mode was chosen; every failure at run time below returns 1.
  if (capturePath.empty() && !requestImport && layersPath.empty()) {
    std::cerr << "vornetrix-receiver: give --capture FILE, --request-import 0|1, "
                 "--publish-layers FILE, or several\n";
    return 2;
  }

  // Declared before the window and the capture, so the published block stays alive through the
  // message loop until main returns.
  std::optional<vx::filemap::PublishedMapping> layers;
  if (!layersPath.empty()) {
    std::string error;
    const auto block = vx::receiver::ReadLayerFile(layersPath, error);
    if (!block) {
      std::cerr << "vornetrix-receiver: " << error << "\n";
      return 1;
    }
    layers.emplace(vx::link::kLayerBlockName, *block);
    if (!layers->ok()) {
      std::cerr << "vornetrix-receiver: cannot publish the layers: "
                << std::strerror(layers->errorNumber()) << "\n";
      return 1;
    }
  }

  // capture is declared before window, so window is destroyed first and no message can reach a
  // destroyed writer; the writer's destructor then completes the file.
  std::unique_ptr<vx::receiver::CaptureWriter> capture;
  std::unique_ptr<vx::receiver::ReceiverWindow> window;
  try {
    if (!capturePath.empty()) {
      capture = std::make_unique<vx::receiver::CaptureWriter>(capturePath);
      window = std::make_unique<vx::receiver::ReceiverWindow>(*capture);
    }
  } catch (const std::exception& e) {
    std::cerr << "vornetrix-receiver: " << e.what() << "\n";
    return 1;
  }

  // The handlers are installed only after setup, so a signal during parsing or file reading keeps
  // its default action.
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);

  // With --request-import, one message is sent and main returns without running the loop, whatever
  // other options were given.
  if (requestImport) {
    const auto addin = vx::win::FindWindowW({}, vx::link::kSignalWindowTitle);
    if (!addin) {
      std::cerr << "vornetrix-receiver: no add-in window is running\n";
      return 1;
    }
    const auto result = vx::win::SendMessageW(addin, vx::link::WM_LINK_IMPORT, 0, *requestImport);
    // A result of 0 alone is ambiguous; IsWindow telling that the window no longer exists is what
    // marks the call as failed.
    if (result == 0 && !vx::win::IsWindow(addin)) {
      std::cerr << "vornetrix-receiver: the add-in's window went away\n";
      return 1;
    }
    std::cout << "import result: " << result << std::endl;
    return 0;
  }
  // Blocks here while messages are dispatched to the receiver window, with the capture and the
  // layer block alive throughout.
  vx::win::RunMessageLoop();
  return 0;
}
