// The import driven inside the benchmark's own process, piece by piece as `vornetrix import`
// runs it (the .xlsx loader, the host, the add-in module connected through its class
// factory, WM_LINK_IMPORT to its signal window), so that each piece can be timed without
// changing what the product does; and the send path timed on its own.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "receiver/capture_writer.h"
#include "spreadsheet/model/workbook.h"

namespace vx::bench {

// CPU time of this process so far (every thread), in seconds.
double ProcessCpuSeconds();

struct ImportTimes {
  // Wall and CPU seconds of each piece.
  double load = 0, loadCpu = 0;        // the .xlsx into the workbook model
  double connect = 0, connectCpu = 0;  // the host opens it; the add-in is loaded and connected
  double import = 0, importCpu = 0;    // WM_LINK_IMPORT sent until it returns
  std::size_t messages = 0;            // what the receiver window of this process got
  std::size_t records = 0;             // cell records
  std::size_t objects = 0;             // object records
  int result = -1;                     // the import's result; -1 when the add-in did not connect
};

enum class ReceiverPlace {
  Counting,     // a window of this process that counts what it gets
  Capture,      // a window of this process that writes the capture, as the reference receiver
  OtherProcess  // none here: whatever receiver window another process publishes
};

// One import. `capture` is used with ReceiverPlace::Capture only.
ImportTimes ImportInProcess(const std::filesystem::path& book, ReceiverPlace place,
                            receiver::CaptureWriter* capture = nullptr);
// The same for a workbook already in memory (the load time stays 0).
ImportTimes ImportBookInProcess(std::unique_ptr<spreadsheet::model::Workbook> workbook,
                                ReceiverPlace place, receiver::CaptureWriter* capture = nullptr);

struct SendTimes {
  double seconds = 0;
  double cpuSeconds = 0;  // of this process
};

// `count` SendMessageW calls of one 13,320-byte WM_COPYDATA record to a window of this
// process that only counts: the in-process send path alone.
SendTimes InProcessSends(std::size_t count);

// The same `count` sends to a window of another process (this program started with
// --answer) that answers at once, pinned to `childCpu` when given; nothing when that child
// does not answer.
std::optional<SendTimes> TransportAlone(std::size_t count,
                                        std::optional<int> childCpu = std::nullopt);

// The arguments that start this program as such a window, with `title`.
std::vector<std::string> AnsweringWindowCommand(std::string_view title,
                                                std::optional<int> cpu = std::nullopt);

// The hidden mode behind TransportAlone: publishes the window and serves until SIGTERM.
int RunAnsweringWindow(const std::u16string& title);

}  // namespace vx::bench
