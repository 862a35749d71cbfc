// How fast records travel between two processes.
//
//   (a) SendMessageW of WM_COPYDATA with one 13,320-byte record to a window of another
//       process, which answers at once: the add-in's path to the receiver;
//   (b) the floor: the same bytes as a bare request over a SOCK_SEQPACKET socketpair to a
//       child that answers with a frame-sized reply, both blocking in recv.
//
// Usage: transport_bench [records] [records per block]. For each placement of the processes
// on the CPUs, prints records/s, MB/s and microseconds per round trip of both, and a/b.
#include <sched.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/cpu_placement.h"
#include "platform/window/transport.h"
#include "platform/window/window.h"

using namespace vx::win;
using vx::bench::PinToCpu;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t kRecordSize = 13320;
constexpr UINT kMsgStop = WM_USER + 1;

// The child behind the floor: answers every packet with a reply-sized packet.
[[noreturn]] void RunEchoChild(int fd) {
  std::vector<std::uint8_t> buffer(kRecordSize + transport::kFrameHeaderSize);
  std::uint8_t reply[transport::kFrameHeaderSize] = {};
  while (::recv(fd, buffer.data(), buffer.size(), 0) > 0) {
    if (::send(fd, reply, sizeof reply, MSG_NOSIGNAL) < 0) break;
  }
  _exit(0);
}

// The child behind (a): one published window that answers WM_COPYDATA with its size.
[[noreturn]] void RunWindowChild(const std::u16string& title, int readyFd) {
  HWND window = CreateWindowW({u"BenchWindow", title, nullptr, false,
                               [](HWND, UINT message, WPARAM, LPARAM lParam) -> LRESULT {
                                 if (message == kMsgStop) PostQuitMessage(0);
                                 if (message != WM_COPYDATA) return 0;
                                 return reinterpret_cast<const COPYDATASTRUCT*>(lParam)->cbData;
                               }});
  char ready = window ? 'r' : 'x';
  [[maybe_unused]] auto written = ::write(readyFd, &ready, 1);
  ::close(readyFd);
  _exit(RunMessageLoop());
}

// Seconds for `count` round trips of the floor.
double TimeFloor(int fd, int count) {
  std::vector<std::uint8_t> request(kRecordSize + transport::kFrameHeaderSize, 0x5A);
  std::uint8_t reply[64];
  auto start = Clock::now();
  for (int i = 0; i < count; ++i) {
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) < 0 ||
        ::recv(fd, reply, sizeof reply, 0) <= 0) {
      std::fprintf(stderr, "floor: the echo child went away\n");
      std::exit(1);
    }
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds for `count` WM_COPYDATA sends.
double TimeSends(HWND window, int count) {
  std::vector<std::uint8_t> record(kRecordSize, 0x5A);
  COPYDATASTRUCT block{0, static_cast<std::uint32_t>(kRecordSize), record.data()};
  auto start = Clock::now();
  for (int i = 0; i < count; ++i) {
    record[0] = static_cast<std::uint8_t>(i);
    if (SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)) !=
        static_cast<LRESULT>(kRecordSize)) {
      std::fprintf(stderr, "send: no answer (error %u)\n", GetLastError());
      std::exit(1);
    }
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void Print(const char* what, double seconds, int count) {
  double rate = count / seconds;
  std::printf("%-48s %10.0f records/s %8.1f MB/s %8.2f us/round trip\n", what, rate,
              rate * kRecordSize / 1e6, 1e6 / rate);
}

enum class Placement { Split, Shared };

const char* PlacementName(Placement placement) {
  switch (placement) {
    case Placement::Split:
      return "sender on CPU 0, answering processes on CPU 1";
    case Placement::Shared:
      return "all on CPU 0";
  }
  return "";
}

// The two paths take turns in short blocks, so that both see the same moment of the
// machine; prints both and their ratio.
void Measure(const char* placement, int floorFd, HWND window, int count, int block) {
  double floorTotal = 0;
  double sendTotal = 0;
  std::vector<double> ratios;
  for (int done = 0; done < count; done += block) {
    double floor = TimeFloor(floorFd, block);
    double send = TimeSends(window, block);
    floorTotal += floor;
    sendTotal += send;
    ratios.push_back(floor / send);
  }
  int total = static_cast<int>(ratios.size()) * block;
  std::printf("%s:\n", placement);
  Print("  (a) SendMessageW WM_COPYDATA across processes", sendTotal, total);
  Print("  (b) floor: bare socketpair request/reply", floorTotal, total);
  std::printf("  ratio a/b: %.1f%% overall, %.1f%% median block\n", 100.0 * floorTotal / sendTotal,
              100.0 * Median(ratios));
}

}  // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? std::atoi(argv[1]) : 100000;
  int block = argc > 2 ? std::atoi(argv[2]) : 100;
  if (count <= 0 || block <= 0) return 64;

  // Both children start before this process uses any window, so that they begin clean.
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) return 1;
  pid_t echo = ::fork();
  if (echo == 0) {
    ::close(pair[0]);
    RunEchoChild(pair[1]);
  }
  ::close(pair[1]);

  std::u16string title = u"vornetrix-bench-" + [] {
    std::u16string digits;
    for (char c : std::to_string(::getpid()))
      digits.push_back(static_cast<char16_t>(c));
    return digits;
  }();
  int ready[2];
  if (::pipe(ready) != 0) return 1;
  pid_t server = ::fork();
  if (server == 0) {
    ::close(ready[0]);
    ::close(pair[0]);
    RunWindowChild(title, ready[1]);
  }
  ::close(ready[1]);
  char byte = 0;
  if (::read(ready[0], &byte, 1) != 1 || byte != 'r') {
    std::fprintf(stderr, "the window child did not start\n");
    return 1;
  }
  HWND window = FindWindowW(u"", title);
  if (!window) {
    std::fprintf(stderr, "the window child's window was not found\n");
    return 1;
  }

  TimeFloor(pair[0], block);  // warm up both paths
  TimeSends(window, block);
  std::printf("%d records of %zu bytes per path and placement, in alternating blocks of %d\n",
              count, kRecordSize, block);
  // Where the processes run decides most of a round trip's cost on a small (virtual)
  // machine: across CPUs each round trip waits for two wake-ups of an idle CPU, on one CPU
  // it is bound by the work itself. Left to the scheduler, the parent shares its CPU with
  // one of the two children by chance, which would compare luck, so each placement is
  // pinned and measured on its own.
  int cpus = std::max(1, static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN)));
  const pid_t children[] = {echo, server};
  for (Placement placement : {Placement::Split, Placement::Shared}) {
    if (placement == Placement::Split && cpus < 2) continue;
    PinToCpu(::getpid(), 0);
    for (pid_t child : children)
      PinToCpu(child, placement == Placement::Split ? 1 : 0);
    Measure(PlacementName(placement), pair[0], window, count, block);
  }

  SendMessageW(window, kMsgStop, 0, 0);
  ::close(pair[0]);
  ::waitpid(server, nullptr, 0);
  ::waitpid(echo, nullptr, 0);
  return 0;
}
