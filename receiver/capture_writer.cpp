#include "receiver/capture_writer.h"

#include <exception>
#include <utility>

#include "receiver/cell_record_json.h"

namespace vx::receiver {

CaptureWriter::CaptureWriter(const std::string& path)
    : file_(path), writer_([this] { WriteQueued(); }) {}

CaptureWriter::~CaptureWriter() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  work_.notify_one();
  writer_.join();
}

void CaptureWriter::TableSize(std::int64_t rows, std::int64_t columns) {
  WaitUntilWritten(Queue({Message::Kind::TableSize, rows, columns, {}}));
}

void CaptureWriter::Status(std::int64_t code) {
  WaitUntilWritten(Queue({Message::Kind::Status, code, 0, {}}));
}

void CaptureWriter::CopyData(std::span<const std::uint8_t> payload) {
  Message message;
  message.bytes = std::move(nextBuffer_);
  if (IsCellRecord(payload)) {
    CopyCellRecordForJson(payload, message.bytes);  // the used part of 13,320 bytes
  } else {
    message.bytes.assign(payload.begin(), payload.end());
  }
  Queue(std::move(message));
}

std::uint64_t CaptureWriter::Queue(Message message) {
  const bool urgent = message.kind != Message::Kind::CopyData;
  std::unique_lock lock(mutex_);
  if (queued_.size() >= kMaxQueued) {
    ++sendersWaiting_;
    room_.wait(lock, [&] { return queued_.size() < kMaxQueued; });
    --sendersWaiting_;
  }
  queued_.push_back(std::move(message));
  const std::uint64_t number = ++queuedCount_;
  // The next record's buffer is taken now, under the same lock.
  if (nextBuffer_.capacity() == 0 && !spareBuffers_.empty()) {
    nextBuffer_ = std::move(spareBuffers_.back());
    spareBuffers_.pop_back();
  }
  // The writer is woken for a batch of records, not for each: a wake costs more than a line.
  // Once woken it takes everything queued, so it is not signalled again until it has.
  if ((urgent || queued_.size() >= kBatch) && !wakeWriter_) {
    wakeWriter_ = true;
    lock.unlock();
    work_.notify_one();
  }
  return number;
}

void CaptureWriter::WaitUntilWritten(std::uint64_t number) {
  std::unique_lock lock(mutex_);
  ++sendersWaiting_;
  room_.wait(lock, [&] { return writtenCount_ >= number; });
  --sendersWaiting_;
}

void CaptureWriter::Write(const Message& message) {
  switch (message.kind) {
    case Message::Kind::TableSize:
      file_.TableSize(message.first, message.second);
      break;
    case Message::Kind::Status:
      file_.Status(message.first);
      break;
    case Message::Kind::CopyData:
      file_.CopyData(message.bytes);
      break;
  }
}

void CaptureWriter::WriteQueued() {
  std::vector<Message> batch;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      work_.wait(lock, [&] { return wakeWriter_ || closing_; });
      wakeWriter_ = false;
      if (queued_.empty()) {
        if (closing_) return;  // everything is written
        continue;
      }
      batch.swap(queued_);
      if (sendersWaiting_ > 0) room_.notify_all();  // room in the queue again
    }
    for (const Message& message : batch) {
      try {
        Write(message);
      } catch (const std::exception&) {
        // A line that cannot be made (no memory) is left out; the thread must go on.
      }
    }
    std::lock_guard lock(mutex_);
    writtenCount_ += batch.size();
    for (Message& message : batch) {
      if (!message.bytes.empty() && spareBuffers_.size() < kMaxQueued) {
        spareBuffers_.push_back(std::move(message.bytes));
      }
    }
    batch.clear();
    if (sendersWaiting_ > 0) room_.notify_all();
  }
}

}  // namespace vx::receiver
