// Pinning a benchmark's processes to CPUs: a synchronous round trip between two processes
// costs much less when both run on one CPU than across two, so figures that are compared
// must be taken in the same placement.
#pragma once

#include <sched.h>
#include <sys/types.h>

namespace vx::bench {

// Pins a process (or, with 0, the calling thread) to one CPU.
inline void PinToCpu(pid_t pid, int cpu) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  ::sched_setaffinity(pid, sizeof set, &set);
}

// Pins the calling thread to one CPU for its lifetime, then lets it run anywhere it could
// before.
class ThreadPinnedToCpu {
 public:
  explicit ThreadPinnedToCpu(int cpu) {
    CPU_ZERO(&before_);
    ::sched_getaffinity(0, sizeof before_, &before_);
    PinToCpu(0, cpu);
  }
  ~ThreadPinnedToCpu() { ::sched_setaffinity(0, sizeof before_, &before_); }
  ThreadPinnedToCpu(const ThreadPinnedToCpu&) = delete;
  ThreadPinnedToCpu& operator=(const ThreadPinnedToCpu&) = delete;

 private:
  cpu_set_t before_;
};

}  // namespace vx::bench
