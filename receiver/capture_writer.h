// Writes what the receiver gets to its capture file (capture_file.h) on a thread of its own,
// so that turning records into JSON runs beside the import that sends them. Messages are
// written in the order they came. A table size or a status returns once it, and everything
// before it, is in the file; the rest is there when the writer is destroyed. Messages come
// from one thread, the receiver window's.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "receiver/capture_file.h"

namespace vx::receiver {

class CaptureWriter {
 public:
  // Throws std::runtime_error naming the file when it cannot be created.
  explicit CaptureWriter(const std::string& path);
  ~CaptureWriter();
  CaptureWriter(const CaptureWriter&) = delete;
  CaptureWriter& operator=(const CaptureWriter&) = delete;

  void TableSize(std::int64_t rows, std::int64_t columns);
  void Status(std::int64_t code);
  // A WM_COPYDATA payload, copied: the caller's bytes are free again on return.
  void CopyData(std::span<const std::uint8_t> payload);

 private:
  struct Message {
    enum class Kind : std::uint8_t { TableSize, Status, CopyData };
    Kind kind = Kind::CopyData;
    std::int64_t first = 0;
    std::int64_t second = 0;
    std::vector<std::uint8_t> bytes;
  };
  // Messages waiting at most: the sender waits for room beyond that, so that a slow disk
  // holds the sender back instead of growing the queue.
  static constexpr std::size_t kMaxQueued = 256;
  // Records gathered before they are handed to the writer, which is then woken. Waking a
  // sleeping thread takes a system call and, on a virtual machine, an interrupt to the other
  // CPU: at 32 records a batch those wakes took about 4% of an in-process import's CPU time.
  static constexpr std::size_t kBatch = 128;

  // Queues the message; returns its number in the order of all messages.
  std::uint64_t Queue(Message message);
  // Hands the gathered messages to the writer, under the lock, once for a batch.
  void HandOver();
  void WaitUntilWritten(std::uint64_t number);
  void WriteQueued();  // the writer's thread
  void Write(const Message& message);

  CaptureFile file_;
  std::mutex mutex_;
  std::condition_variable work_;  // the writer waits for messages
  std::condition_variable room_;  // senders wait for room in the queue or for lines written
  // The sender's side, used without the lock: messages not yet handed over, their count, and
  // buffers of written records to copy the next records into.
  std::vector<Message> gathered_;
  std::uint64_t gatheredCount_ = 0;
  std::vector<std::vector<std::uint8_t>> stock_;
  // Shared with the writer, under the lock.
  std::vector<Message> queued_;
  std::vector<std::vector<std::uint8_t>> spareBuffers_;  // of written records, to reuse
  std::uint64_t writtenCount_ = 0;
  int sendersWaiting_ = 0;
  bool wakeWriter_ = false;
  bool closing_ = false;
  std::thread writer_;  // last: started once everything above is ready
};

}  // namespace vx::receiver
