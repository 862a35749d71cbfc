/*
 * Supplies one process-wide system clock, a function-local static, whose Sleep blocks the calling
 * thread and whose Now reads system time.
 */
#include "objects/wait_clock.h"

#include <thread>

namespace vx {
namespace {

class SystemClock final : public WaitClock {
 public:
  void Sleep(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }
  std::chrono::system_clock::time_point Now() override { return std::chrono::system_clock::now(); }
};

}  // namespace

WaitClock& SystemWaitClock() {
  static SystemClock clock;
  return clock;
}

}  // namespace vx
