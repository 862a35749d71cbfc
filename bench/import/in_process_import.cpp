/*
 * Times one import inside this process, step by step. It loads an .xlsx workbook, opens it in a
 * host, loads and connects the add-in module found beside the executable, then sends
 * WM_LINK_IMPORT to the window titled link::kSignalWindowTitle. One Stopwatch is passed through
 * these steps and taken after each one, so load, connect and import each get the wall and CPU time
 * since the previous take. The send path is also timed on its own by repeating one sample
 * WM_COPYDATA record, either to a window of this process or to a child started with --answer.
 */
#include "bench/import/in_process_import.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "addin/ixvx_addin.h"
#include "bench/import/child_process.h"
#include "link/link_messages.h"
#include "platform/base/utf.h"
#include "platform/com/activation.h"
#include "platform/com/class_factory.h"
#include "platform/ui/console_presenter.h"
#include "platform/window/window.h"
#include "spreadsheet/om/host.h"
#include "spreadsheet/xlsx/loader.h"

namespace vx::bench {
namespace {

namespace fs = std::filesystem;

// WM_COPYDATA payloads are sorted by exact size. A 13320-byte block counts as a cell record and a
// 5072-byte block as an object record. A 100-byte block raises only the message count.
constexpr std::size_t kRecordSize = 13320;
constexpr std::size_t kObjectRecordSize = 5072;

// Resolves through /proc/self/exe, so the add-in module and import_bench are found beside the
// program whatever the working directory is. read_symlink throws if the link cannot be read.
fs::path BinFolder() {
  return fs::read_symlink("/proc/self/exe").parent_path();
}

// A receiver window of this process: counts what it gets and, with a capture, writes it as
// the reference receiver's window does.
class BenchReceiver {
 public:
  // With a null capture, messages are only counted. The window's callback keeps `this`.
  explicit BenchReceiver(receiver::CaptureWriter* capture) : capture_(capture) {
    window_ = win::CreateWindowW(
        {u"BenchReceiver", link::kReceiverWindowTitle, nullptr, false,
         [this](win::HWND, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
           return Handle(message, wParam, lParam);
         }});
  }
  ~BenchReceiver() { win::DestroyWindow(window_); }
  // Copying is deleted because the window callback holds `this`, and a copy would route messages
  // to the old object.
  BenchReceiver(const BenchReceiver&) = delete;
  BenchReceiver& operator=(const BenchReceiver&) = delete;

  win::HWND window() const { return window_; }
  std::size_t messages() const { return messages_; }
  std::size_t records() const { return records_; }
  std::size_t objects() const { return objects_; }

 private:
  // messages_ counts every message, unhandled ones included.
  win::LRESULT Handle(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    ++messages_;
    switch (message) {
      case link::WM_LINK_TABLESIZE:
        if (capture_) capture_->TableSize(static_cast<std::int64_t>(wParam), lParam);
        return 0;
      case link::WM_LINK_STATUS:
        if (capture_) capture_->Status(lParam);
        return 0;
      case win::WM_COPYDATA: {
        const auto* data = reinterpret_cast<const win::COPYDATASTRUCT*>(lParam);
        // A null COPYDATASTRUCT returns 0 and leaves records_ and objects_ unchanged.
        if (!data) return 0;
        if (data->cbData == kRecordSize) ++records_;
        if (data->cbData == kObjectRecordSize) ++objects_;
        if (capture_) {
          capture_->CopyData({static_cast<const std::uint8_t*>(data->lpData), data->cbData});
        }
        return 1;
      }
      default:
        return 0;
    }
  }

  receiver::CaptureWriter* capture_;
  win::HWND window_ = nullptr;
  std::size_t messages_ = 0;
  std::size_t records_ = 0;
  std::size_t objects_ = 0;
};

// Loads the add-in module beside this program and connects it, as `vornetrix import` does.
com::ComPtr<office::_IDTExtensibility2> ConnectAddin(spreadsheet::om::Host& host) {
  // If loading fails, the error is printed and null is returned. A failed class factory or
  // CreateInstance also yields null, caught by the check below.
  const com::LoadedModule* module = nullptr;
  std::string error;
  if (com::FAILED(
          com::LoadServerModule((BinFolder() / "Vornetrix.so").string(), &module, &error))) {
    std::fprintf(stderr, "cannot load the add-in module: %s\n", error.c_str());
    return {};
  }
  com::ComPtr<com::IClassFactory> factory;
  com::ComPtr<office::_IDTExtensibility2> addin;
  if (com::SUCCEEDED(
          module->getClassObject(CLSID_XVXAddin, com::IClassFactory::iid, factory.PutVoid()))) {
    factory->CreateInstance(nullptr, office::_IDTExtensibility2::iid, addin.PutVoid());
  }
  if (!addin) return {};
  // The COM add-in entry is registered first so it can be passed to OnConnection as the add-in's
  // own instance, with ext_cm_AfterStartup.
  auto comAddIn = host.AddComAddIn(u"Vornetrix.VX2025");
  addin->OnConnection(com::ComPtr<com::IDispatch>(host.Application()).get(),
                      office::ext_cm_AfterStartup, com::ComPtr<com::IDispatch>(comAddIn).get(),
                      nullptr);
  return addin;
}

// Wall and CPU time from construction to Take().
class Stopwatch {
 public:
  // Each take returns the time since construction or the previous take, then restarts both clocks.
  // Consecutive takes therefore split a run into back-to-back pieces.
  void Take(double& wall, double& cpu) {
    wall = Seconds(wall_);
    cpu = ProcessCpuSeconds() - cpu_;
    wall_ = Clock::now();
    cpu_ = ProcessCpuSeconds();
  }

 private:
  Clock::time_point wall_ = Clock::now();
  double cpu_ = ProcessCpuSeconds();
};

// The record is 13320 bytes of 0x5A, with its first four bytes overwritten by the size as an int32
// in host byte order.
std::vector<std::uint8_t> SampleRecord() {
  std::vector<std::uint8_t> record(kRecordSize, 0x5A);
  const std::int32_t size = kRecordSize;
  std::copy_n(reinterpret_cast<const std::uint8_t*>(&size), sizeof size, record.begin());
  return record;
}

}  // namespace

// std::clock gives this process's processor time in ticks. Dividing by CLOCKS_PER_SEC turns it
// into seconds.
double ProcessCpuSeconds() {
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

namespace {

// The command's progress line goes to a terminal only; here, as in the benchmark's
// children, it goes nowhere.
struct NullConsole {
  // fd is declared first, so /dev/null is open before the presenter is built on it.
  int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  ui::ConsolePresenter console{0, fd};
  ui::ScopedPresenter scope{console};
  ~NullConsole() { ::close(fd); }
};

void Import(std::unique_ptr<spreadsheet::model::Workbook> workbook, ReceiverPlace place,
            receiver::CaptureWriter* capture, Stopwatch& stopwatch, ImportTimes& times) {
  spreadsheet::om::Host host;
  // The host opens the workbook, and a local receiver is created, before the add-in connects. With
  // OtherProcess there is no local window, so the message counts stay 0.
  host.Open(std::move(workbook));
  std::optional<BenchReceiver> receiver;
  if (place != ReceiverPlace::OtherProcess) {
    receiver.emplace(place == ReceiverPlace::Capture ? capture : nullptr);
  }
  auto addin = ConnectAddin(host);
  // If the add-in or its signal window is missing, only the connect time is recorded. result then
  // stays -1 and the import times stay 0.
  const win::HWND signal = addin ? win::FindWindowW({}, link::kSignalWindowTitle) : nullptr;
  stopwatch.Take(times.connect, times.connectCpu);
  if (!signal) return;

  times.result = static_cast<int>(win::SendMessageW(signal, link::WM_LINK_IMPORT, 0, 0));
  stopwatch.Take(times.import, times.importCpu);
  // Disconnection comes after the import take, so its cost is counted in neither piece.
  addin->OnDisconnection(office::ext_dm_HostShutdown, nullptr);
  if (receiver) {
    times.messages = receiver->messages();
    times.records = receiver->records();
    times.objects = receiver->objects();
  }
}

}  // namespace

ImportTimes ImportInProcess(const fs::path& book, ReceiverPlace place,
                            receiver::CaptureWriter* capture) {
  ImportTimes times;
  // The console is set up before the Stopwatch exists, so that setup falls outside the load time.
  NullConsole console;
  Stopwatch stopwatch;
  auto workbook = spreadsheet::xlsx::LoadWorkbook(book);
  stopwatch.Take(times.load, times.loadCpu);
  Import(std::move(workbook), place, capture, stopwatch, times);
  return times;
}

ImportTimes ImportBookInProcess(std::unique_ptr<spreadsheet::model::Workbook> workbook,
                                ReceiverPlace place, receiver::CaptureWriter* capture) {
  ImportTimes times;
  NullConsole console;
  Stopwatch stopwatch;
  // The Stopwatch starts just before Import, so connect covers the host opening the in-memory
  // workbook.
  Import(std::move(workbook), place, capture, stopwatch, times);
  return times;
}

SendTimes InProcessSends(std::size_t count) {
  BenchReceiver receiver(nullptr);
  auto record = SampleRecord();
  win::COPYDATASTRUCT block{0, static_cast<std::uint32_t>(kRecordSize), record.data()};
  SendTimes times;
  Stopwatch stopwatch;
  // Each send runs BenchReceiver::Handle synchronously. Because the payload is kRecordSize bytes,
  // each one adds to records_.
  for (std::size_t i = 0; i < count; ++i) {
    win::SendMessageW(receiver.window(), win::WM_COPYDATA, 0,
                      reinterpret_cast<win::LPARAM>(&block));
  }
  stopwatch.Take(times.seconds, times.cpuSeconds);
  return times;
}

std::vector<std::string> AnsweringWindowCommand(std::string_view title, std::optional<int> cpu) {
  // The arguments are the path of import_bench, "--answer" and the title, followed by "--cpu N"
  // when a CPU is given.
  std::vector<std::string> argv{(BinFolder() / "import_bench").string(), "--answer",
                                std::string(title)};
  if (cpu) {
    argv.push_back("--cpu");
    argv.push_back(std::to_string(*cpu));
  }
  return argv;
}

std::optional<SendTimes> TransportAlone(std::size_t count, std::optional<int> childCpu) {
  // Adding the pid gives each concurrent benchmark run its own window title for its child.
  const std::string title = "vornetrix-import-bench-" + std::to_string(::getpid());
  ServingChild child(AnsweringWindowCommand(title, childCpu), Utf8ToUtf16(title));
  if (!child.window()) return std::nullopt;
  auto record = SampleRecord();
  win::COPYDATASTRUCT block{0, static_cast<std::uint32_t>(kRecordSize), record.data()};
  SendTimes times;
  Stopwatch stopwatch;
  for (std::size_t i = 0; i < count; ++i) {
    // Byte 8 takes the low byte of i, wrapping every 256 sends, so successive payloads differ. Any
    // reply other than 1 abandons the whole measurement.
    record[8] = static_cast<std::uint8_t>(i);
    if (win::SendMessageW(child.window(), win::WM_COPYDATA, 0,
                          reinterpret_cast<win::LPARAM>(&block)) != 1) {
      return std::nullopt;
    }
  }
  stopwatch.Take(times.seconds, times.cpuSeconds);
  return times;
}

int RunAnsweringWindow(const std::u16string& title) {
  // On SIGTERM the handler asks the message loop to quit, so RunMessageLoop returns and the child
  // exits normally.
  struct sigaction action {};
  action.sa_handler = [](int) { win::RequestQuitFromSignal(0); };
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  const win::HWND window = win::CreateWindowW(
      {u"BenchAnswer", title, nullptr, false,
       [](win::HWND, win::UINT message, win::WPARAM, win::LPARAM) -> win::LRESULT {
         // The window answers 1 to every WM_COPYDATA, which is the reply TransportAlone requires,
         // and 0 to anything else.
         return message == win::WM_COPYDATA ? 1 : 0;
       }});
  // If the window cannot be created, the child exits with 1. TransportAlone then finds no window
  // and returns nothing.
  if (!window) return 1;
  return win::RunMessageLoop();
}

}  // namespace vx::bench
