// The clock the shape pass waits and stamps file names with: the system's by default; tests
// hand in one that records the waits and tells a fixed time, so that no test sleeps.
#pragma once

#include <chrono>

namespace vx {

class WaitClock {
 public:
  virtual ~WaitClock() = default;
  virtual void Sleep(std::chrono::milliseconds duration) = 0;
  virtual std::chrono::system_clock::time_point Now() = 0;
};

// The real clock: Sleep blocks the thread.
WaitClock& SystemWaitClock();

}  // namespace vx
