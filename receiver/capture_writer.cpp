#include "receiver/capture_writer.h"

#include <exception>
#include <utility>

#include "receiver/cell_record_json.h"

namespace vx::receiver {

CaptureWriter::CaptureWriter(const std::string& path)
    : file_(path), writer_([this] { WriteQueued(); }) {}

CaptureWriter::~CaptureWriter() {
  try {
    if (!gathered_.empty()) HandOver();
  } catch (const std::exception&) {
    // Records that cannot be handed over (no memory) are left out; the writer must end.
  }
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
  if (!stock_.empty()) {
    message.bytes = std::move(stock_.back());
    stock_.pop_back();
  }
  if (IsCellRecord(payload)) {
    CopyCellRecordForJson(payload, message.bytes);  // the used part of 13,320 bytes
  } else {
    message.bytes.assign(payload.begin(), payload.end());
  }
  Queue(std::move(message));
}

std::uint64_t CaptureWriter::Queue(Message message) {
  const bool urgent = message.kind != Message::Kind::CopyData;
  gathered_.push_back(std::move(message));
  const std::uint64_t number = ++gatheredCount_;
  // Records are handed over and the writer woken for a batch, not for each: taking the lock
  // and a wake cost more than a line.
  if (urgent || gathered_.size() >= kBatch) HandOver();
  return number;
}

void CaptureWriter::HandOver() {
  std::unique_lock lock(mutex_);
  if (queued_.size() + gathered_.size() > kMaxQueued) {
    ++sendersWaiting_;
    room_.wait(lock, [&] { return queued_.size() + gathered_.size() <= kMaxQueued; });
    --sendersWaiting_;
  }
  for (Message& message : gathered_)
    queued_.push_back(std::move(message));
  gathered_.clear();
  while (stock_.size() < kBatch && !spareBuffers_.empty()) {
    stock_.push_back(std::move(spareBuffers_.back()));
    spareBuffers_.pop_back();
  }
  // Once woken the writer takes everything queued, so it is not signalled again until it has.
  if (!wakeWriter_) {
    wakeWriter_ = true;
    lock.unlock();
    work_.notify_one();
  }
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
