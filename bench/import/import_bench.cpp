// How fast `vornetrix import` turns a formatted worksheet into records, in one run:
//
//   1. a generated worksheet (python3-xlsxwriter, started with an argument vector);
//   2. `vornetrix import BOOK --capture FILE` as a child process (the embedded receiver):
//      cells/s, CPU time and peak memory, capturing to a new file and to /dev/null;
//   3. where that time goes: the same pieces driven in this process (in_process_import.h),
//      once with a receiver window that writes the capture and once with one that counts;
//   4. `vornetrix import BOOK` into a `vornetrix-receiver` started in another process;
//   5. the transport alone: as many 13,320-byte records to a window of another process
//      that answers at once;
//   6. the import alone and the transport alone into that window again, with both
//      processes pinned to one CPU and then to two, so that each pair is compared in the
//      same placement.
//
// Usage: import_bench [--cells N] [--repeat R] [--keep] [--only SECTION]. Every figure is
// the fastest of R runs. This process and its children use a registry store in
// a temporary folder, removed at the end unless --keep. On a shared machine wall time
// depends on the other processes: CPU times and the load average are printed beside it.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bench/cpu_placement.h"
#include "bench/import/child_process.h"
#include "bench/import/in_process_import.h"
#include "link/link_messages.h"
#include "platform/base/utf.h"

namespace {

using namespace vx;
using namespace vx::bench;
namespace fs = std::filesystem;

constexpr std::size_t kRecordSize = 13320;
constexpr std::size_t kColumns = 10;

struct Options {
  std::size_t cells = 100000;
  int repeat = 3;
  bool keep = false;
  std::string only;  // one section: command, phases, cross, transport or placement; empty: all
  bool Wants(std::string_view section) const { return only.empty() || only == section; }
};

// --- small helpers ---------------------------------------------------------------------------

std::uintmax_t FileSize(const fs::path& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  return error ? 0 : size;
}

std::size_t CountLines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> buffer(1 << 20);
  std::size_t lines = 0;
  while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
    lines += static_cast<std::size_t>(std::count(buffer.data(), buffer.data() + in.gcount(), '\n'));
  }
  return lines;
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

std::string Thousands(double value) {
  std::string digits = std::to_string(static_cast<long long>(value + 0.5));
  for (std::size_t i = digits.size(); i > 3; i -= 3)
    digits.insert(i - 3, ",");
  return digits;
}

std::string Percent(double part, double whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%5.1f%%", whole > 0 ? 100.0 * part / whole : 0.0);
  return text;
}

// Runs `once` `repeat` times and keeps the run with the smallest `key`: on a machine shared
// with other work, what the others take only ever adds to a run, so the fastest run is the
// closest to what the work itself costs.
template <typename Result>
Result BestRun(int repeat, const std::function<Result()>& once,
               const std::function<double(const Result&)>& key) {
  std::optional<Result> best;
  for (int i = 0; i < repeat; ++i) {
    Result run = once();
    if (!best || key(run) < key(*best)) best = std::move(run);
  }
  return *best;
}

double BySeconds(const ChildResult& r) {
  return r.seconds;
}

double ByImport(const ImportTimes& t) {
  return t.import;
}

// --- the sections ----------------------------------------------------------------------------

class Bench {
 public:
  Bench(const Options& options, fs::path folder)
      : options_(options),
        folder_(std::move(folder)),
        bin_(fs::read_symlink("/proc/self/exe").parent_path()),
        book_(folder_ / "import_bench.xlsx"),
        cells_(static_cast<double>(options.cells)) {}

  bool WriteWorkbook() {
    const auto written = RunChild({"/usr/bin/python3", VX_FIXTURE_SCRIPT, folder_.string(),
                                   "--import-bench", std::to_string(options_.cells)},
                                  "/dev/null", (folder_ / "python.err").string());
    if (written.exitStatus != 0 || !fs::exists(book_)) {
      std::fprintf(stderr, "python3-xlsxwriter could not write the workbook (see %s)\n",
                   (folder_ / "python.err").c_str());
      return false;
    }
    std::printf("workbook %s: %s bytes, written by python3-xlsxwriter in %.2f s\n",
                book_.filename().c_str(), Thousands(static_cast<double>(FileSize(book_))).c_str(),
                written.seconds);
    std::printf(
        "  numbers, dates, currencies, percentages, text; borders, banded fills, a\n"
        "  merged pair every 50 rows, 4 conditional-format rules over 4 columns\n\n");
    return true;
  }

  // The whole command with the embedded receiver.
  void Command() {
    const fs::path capture = folder_ / "capture.jsonl";
    std::printf("vornetrix import BOOK --capture OUT: the embedded receiver, one process\n");
    const auto toFile = BestRun<ChildResult>(options_.repeat, ImportCommand(capture), BySeconds);
    const std::size_t lines = CountLines(capture);
    const auto bytes = FileSize(capture);
    const auto toNull =
        BestRun<ChildResult>(options_.repeat, ImportCommand("/dev/null"), BySeconds);
    PrintHeading();
    PrintChild("capture to a file", toFile);
    PrintChild("capture to /dev/null", toNull);
    std::printf(
        "  the capture: %zu lines (%zu expected: the table size, the records, the end of\n"
        "  the transfer, the add-in's disconnection), %.1f MB\n\n",
        lines, options_.cells + 3, static_cast<double>(bytes) / 1e6);
    commandSeconds_ = toFile.seconds;
    commandCpuSeconds_ = toFile.cpuSeconds;
  }

  // Where the time goes. Each piece is timed in CPU seconds, which the other processes of a
  // shared machine do not stretch: loading, connecting and the import with a counting
  // receiver are timed directly; the send path alone gives the sending part of the import,
  // the rest of it is reading; the receiver's JSON writing is what the import with the
  // capturing receiver takes beyond the one with the counting receiver.
  void Phases() {
    const fs::path capturePath = folder_ / "phases.jsonl";
    auto total = [](const ImportTimes& t) { return t.loadCpu + t.connectCpu + t.importCpu; };
    const auto counting = BestRun<ImportTimes>(
        options_.repeat, [&] { return ImportInProcess(book_, ReceiverPlace::Counting); }, total);
    const auto writing = BestRun<ImportTimes>(
        options_.repeat,
        [&] {
          receiver::CaptureWriter capture(capturePath.string());
          return ImportInProcess(book_, ReceiverPlace::Capture, &capture);
        },
        total);
    const SendTimes sends = InProcessSends(options_.cells);
    const double sendCpu = sends.cpuSeconds / cells_ * static_cast<double>(counting.messages);
    const std::array<std::pair<const char*, double>, 5> pieces{{
        {"loading (.xlsx into the workbook model)", counting.loadCpu},
        {"host open, add-in load and connect", counting.connectCpu},
        {"reading (object model into records)", std::max(0.0, counting.importCpu - sendCpu)},
        {"sending (the in-process send path)", sendCpu},
        {"receiver: JSON lines into the capture",
         std::max(0.0, writing.importCpu - counting.importCpu)},
    }};
    const double withJson = total(counting) + pieces[4].second;
    std::printf("where the time goes: the same pieces driven in this process, CPU seconds\n");
    std::printf("  %-40s %8s %7s %7s\n", "", "CPU s", "share", "no JSON");
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const auto& [what, seconds] = pieces[i];
      std::printf("  %-40s %8.3f %s %s\n", what, seconds, Percent(seconds, withJson).c_str(),
                  i < 4 ? Percent(seconds, total(counting)).c_str() : "");
    }
    std::printf("  %-40s %8.3f   %s cells per CPU second\n", "total, capture to a file", withJson,
                Thousands(cells_ / withJson).c_str());
    std::printf("  %-40s %8.3f   %s cells per CPU second\n", "total, counting receiver",
                total(counting), Thousands(cells_ / total(counting)).c_str());
    std::printf(
        "  wall: %.3f s with the capture, %.3f s counting (import alone %.3f s: %s cells/s)\n",
        writing.load + writing.connect + writing.import,
        counting.load + counting.connect + counting.import, counting.import,
        Thousands(cells_ / counting.import).c_str());
    std::printf("  the send path alone: %.2f us a message (%.2f us CPU)\n",
                sends.seconds / cells_ * 1e6, sends.cpuSeconds / cells_ * 1e6);
    std::printf("  records received: %zu and %zu; import results %d and %d\n", writing.records,
                counting.records, writing.result, counting.result);
    std::printf("\n");
  }

  // Across processes, into the reference receiver.
  void Cross() {
    const fs::path capture = folder_ / "receiver.jsonl";
    std::printf("vornetrix import BOOK into vornetrix-receiver --capture OUT, another process\n");
    const auto toFile = BestRun<ChildResult>(options_.repeat, CrossCommand(capture), BySeconds);
    const std::size_t lines = CountLines(capture);
    const auto toNull = BestRun<ChildResult>(options_.repeat, CrossCommand("/dev/null"), BySeconds);
    PrintHeading();
    PrintChild("capture to a file", toFile);
    PrintChild("capture to /dev/null", toNull);
    std::printf("  receiver CPU: %.3f s and %.3f s; the capture: %zu lines\n",
                receiverCpu_[capture.string()], receiverCpu_["/dev/null"], lines);
    const std::string receiver = (bin_ / "vornetrix-receiver").string();
    const std::array<std::pair<const char*, std::vector<std::string>>, 3> receivers{{
        {"capture to a file", {receiver, "--capture", capture.string()}},
        {"capture to /dev/null", {receiver, "--capture", "/dev/null"}},
        {"answering at once", AnsweringWindowCommand(Utf16ToUtf8(link::kReceiverWindowTitle))},
    }};
    std::printf(
        "  the import alone (this process the host; WM_LINK_IMPORT until it returns) into\n"
        "  vornetrix-receiver, and into a receiver window that answers at once:\n");
    for (const auto& [what, argv] : receivers) {
      const auto t = BestRun<ImportTimes>(options_.repeat, CrossImport(argv), ByImport);
      std::printf("  %-22s %8.3f %10s %8.3f   import result %d\n", what, t.import,
                  Thousands(cells_ / t.import).c_str(), t.importCpu, t.result);
      crossImportSeconds_.push_back(t.import);
    }
    std::printf("\n");
    crossSeconds_ = toFile.seconds;
  }

  bool Transport() {
    std::vector<SendTimes> runs;
    for (int i = 0; i < options_.repeat; ++i) {
      if (auto times = TransportAlone(options_.cells)) runs.push_back(*times);
    }
    if (runs.empty()) {
      std::fprintf(stderr, "the transport-alone child did not answer\n");
      return false;
    }
    const SendTimes best = *std::min_element(
        runs.begin(), runs.end(),
        [](const SendTimes& a, const SendTimes& b) { return a.seconds < b.seconds; });
    std::printf(
        "the transport alone: %s records of %zu bytes to a window of another process\n"
        "that answers at once\n",
        Thousands(cells_).c_str(), kRecordSize);
    std::printf("  %-22s %8s %10s %8s\n", "", "wall s", "records/s", "CPU s");
    std::printf("  %-22s %8.3f %10s %8.3f (the sender)\n\n", "SendMessageW", best.seconds,
                Thousands(cells_ / best.seconds).c_str(), best.cpuSeconds);
    transportSeconds_ = best.seconds;
    return true;
  }

  // The import alone and the transport alone with this process and the answering window
  // pinned: both on one CPU, then on two. A round trip on one CPU takes about half as long
  // as across two, and left to itself the scheduler may place the two runs differently, so
  // only figures of the same placement are compared. The runs alternate, so that both see
  // the same moments of the machine.
  void Placement() {
    std::printf(
        "the import alone and the transport alone, this process on CPU 0 and the window\n"
        "that answers at once on CPU 0 or 1\n");
    std::printf("  %-22s %12s %12s %7s\n", "", "records/s", "cells/s", "share");
    const std::string title = Utf16ToUtf8(link::kReceiverWindowTitle);
    for (const auto& [name, windowCpu] : {std::pair{"one CPU", 0}, std::pair{"two CPUs", 1}}) {
      if (windowCpu >= ::sysconf(_SC_NPROCESSORS_ONLN)) continue;
      ThreadPinnedToCpu pinned(0);
      std::optional<double> transport, import;
      for (int i = 0; i < options_.repeat; ++i) {
        if (auto t = TransportAlone(options_.cells, windowCpu)) {
          transport = std::min(transport.value_or(t->seconds), t->seconds);
        }
        const ImportTimes t = CrossImport(AnsweringWindowCommand(title, windowCpu))();
        if (t.result == 0 && t.import > 0) import = std::min(import.value_or(t.import), t.import);
      }
      if (!transport || !import) {
        std::printf("  %-22s the answering window did not answer\n", name);
        continue;
      }
      std::printf("  %-22s %12s %12s %7s\n", name, Thousands(cells_ / *transport).c_str(),
                  Thousands(cells_ / *import).c_str(), Percent(*transport, *import).c_str());
      placementShares_.emplace_back(name, *transport / *import);
    }
    std::printf("\n");
  }

  void Goals() const {
    if (!commandSeconds_ && !(crossSeconds_ && transportSeconds_) && placementShares_.empty()) {
      return;
    }
    std::printf("goals\n");
    if (commandSeconds_) {
      const double rate = cells_ / *commandSeconds_;
      std::printf("  in process, at least 200,000 cells/s: %s cells/s (%s per CPU second): %s\n",
                  Thousands(rate).c_str(), Thousands(cells_ / *commandCpuSeconds_).c_str(),
                  rate >= 200000 ? "met" : "missed");
    }
    if (crossSeconds_ && transportSeconds_) {
      const double transport = cells_ / *transportSeconds_;
      const double rate = cells_ / *crossSeconds_;
      std::printf("  across processes, at least 80%% of the transport alone: %s: %s\n",
                  Percent(rate, transport).c_str(), rate >= 0.8 * transport ? "met" : "missed");
      const char* receivers[] = {"capture to a file", "capture to /dev/null", "answering at once"};
      for (std::size_t i = 0; i < crossImportSeconds_.size(); ++i) {
        std::printf("    the import alone, %-22s %s\n", receivers[i],
                    Percent(cells_ / crossImportSeconds_[i], transport).c_str());
      }
    }
    for (const auto& [placement, share] : placementShares_) {
      std::printf("    the import alone, answering at once, %-8s (pinned) %s\n", placement,
                  Percent(share, 1).c_str());
    }
  }

 private:
  void PrintHeading() const {
    std::printf("  %-22s %8s %10s %8s %10s %9s %5s\n", "", "wall s", "cells/s", "CPU s",
                "per CPU s", "peak MB", "exit");
  }

  void PrintChild(const char* what, const ChildResult& r) const {
    std::printf("  %-22s %8.3f %10s %8.3f %10s %9.1f %5d\n", what, r.seconds,
                Thousands(cells_ / r.seconds).c_str(), r.cpuSeconds,
                Thousands(cells_ / r.cpuSeconds).c_str(), r.peakKilobytes / 1024.0, r.exitStatus);
  }

  std::function<ChildResult()> ImportCommand(const fs::path& capture) const {
    std::vector<std::string> argv{(bin_ / "vornetrix").string(), "import", book_.string()};
    if (!capture.empty()) {
      argv.push_back("--capture");
      argv.push_back(capture.string());
    }
    const std::string out = (folder_ / "import.out").string();
    const std::string err = (folder_ / "import.err").string();
    // Every run writes a new capture. Replacing the previous run's file is the file system's
    // work, not the import's: on ext4, truncating 100 MB and the flush that ext4 then makes
    // when the file is closed add about 0.1 s to the run.
    const fs::path previous = capture == "/dev/null" ? fs::path() : capture;
    return [argv, out, err, previous] {
      if (!previous.empty()) {
        std::error_code ignored;
        fs::remove(previous, ignored);
      }
      return RunChild(argv, out, err);
    };
  }

  // The receiver is started, its window awaited, the command run, the receiver stopped; a
  // receiver that does not end cleanly shows as exit status 100 + its status.
  std::function<ChildResult()> CrossCommand(const fs::path& capture) {
    const std::string receiver = (bin_ / "vornetrix-receiver").string();
    auto command = ImportCommand({});
    return [this, receiver, capture, command] {
      ServingChild child({receiver, "--capture", capture.string()}, link::kReceiverWindowTitle);
      if (!child.window()) {
        std::fprintf(stderr, "vornetrix-receiver did not publish its window\n");
        return ChildResult{};
      }
      auto result = command();
      const ChildResult stopped = child.Stop();
      if (stopped.exitStatus != 0) result.exitStatus = 100 + stopped.exitStatus;
      receiverCpu_[capture.string()] = stopped.cpuSeconds;  // of the last run
      return result;
    };
  }

  // A receiver is started, its window awaited, and the import driven in this process.
  std::function<ImportTimes()> CrossImport(const std::vector<std::string>& receiver) const {
    return [this, receiver] {
      ServingChild child(receiver, link::kReceiverWindowTitle);
      if (!child.window()) return ImportTimes{};
      return ImportInProcess(book_, ReceiverPlace::OtherProcess);
    };
  }

  const Options& options_;
  fs::path folder_;
  fs::path bin_;
  fs::path book_;
  double cells_;
  std::optional<double> commandSeconds_, commandCpuSeconds_;
  std::optional<double> crossSeconds_;
  std::vector<double> crossImportSeconds_;  // to a file, to /dev/null, answering at once
  std::optional<double> transportSeconds_;
  std::vector<std::pair<const char*, double>> placementShares_;  // the import's share, pinned
  std::map<std::string, double> receiverCpu_;
};

int Run(const Options& options) {
  char pattern[] = "/tmp/vx-import-bench-XXXXXX";
  if (!::mkdtemp(pattern)) {
    std::perror("mkdtemp");
    return 1;
  }
  struct Cleanup {
    fs::path folder;
    bool keep;
    ~Cleanup() {
      std::error_code error;
      if (!keep) fs::remove_all(folder, error);
    }
  } cleanup{pattern, options.keep};
  // The registry store of this process and of every child: a temporary one.
  ::setenv("VORNETRIX_REGISTRY", (cleanup.folder / "registry.sqlite3").c_str(), 1);

  std::printf("import benchmark: %s cells (%zu rows x %zu columns), %ld CPUs, best of %d runs\n",
              Thousands(static_cast<double>(options.cells)).c_str(), options.cells / kColumns,
              kColumns, ::sysconf(_SC_NPROCESSORS_ONLN), options.repeat);
  std::printf("load average at the start: %s; folder %s%s\n\n", LoadAverage().c_str(),
              cleanup.folder.c_str(), options.keep ? " (kept)" : "");
  Bench bench(options, cleanup.folder);
  if (!bench.WriteWorkbook()) return 1;
  if (options.Wants("command")) bench.Command();
  if (options.Wants("phases")) bench.Phases();
  if (options.Wants("cross")) bench.Cross();
  if (options.Wants("transport") && !bench.Transport()) return 1;
  if (options.Wants("placement")) bench.Placement();
  bench.Goals();
  std::printf("load average at the end: %s\n", LoadAverage().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--answer" && i + 1 < argc) {
      if (i + 3 < argc && std::string_view(argv[i + 2]) == "--cpu") {
        PinToCpu(0, std::atoi(argv[i + 3]));
      }
      return RunAnsweringWindow(Utf8ToUtf16(argv[i + 1]));
    }
    if (arg == "--cells" && i + 1 < argc) {
      options.cells = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--repeat" && i + 1 < argc) {
      options.repeat = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--keep") {
      options.keep = true;
    } else if (arg == "--only" && i + 1 < argc) {
      options.only = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: import_bench [--cells N] [--repeat R] [--keep] "
                   "[--only command|phases|cross|transport|placement]\n");
      return 64;
    }
  }
  options.cells -= options.cells % kColumns;
  if (options.cells < 2 * kColumns) return 64;
  return Run(options);
}
