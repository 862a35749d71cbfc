// The hub's frames: reading and reassembling them, handing requests to windows, sending
// frames packet by packet, and matching replies to the sends that wait for them.
#include <algorithm>

#include "platform/window/event_hub.h"
#include "platform/window/packet_socket.h"

namespace vx::win::detail {

namespace {

// Spare receive buffers kept for reuse, and the largest one worth keeping.
constexpr std::size_t kMaxSpareBuffers = 8;
constexpr std::size_t kMaxSpareCapacity = 1u << 20;

}  // namespace

std::optional<LRESULT> EventHub::Call(const std::shared_ptr<Connection>& connection,
                                      const transport::FrameView& request) {
  if (connection->closed) return std::nullopt;
  transport::FrameView frame = request;
  frame.kind = transport::FrameKind::Request;
  frame.sequence = ++connection->lastSequence;
  connection->awaiting.push_back(frame.sequence);
  if (!SendFrame(connection, frame)) {
    Close(connection);
    return std::nullopt;
  }
  followUpExpected_ = true;
  while (true) {
    auto& replies = connection->replies;
    auto it = std::find_if(replies.begin(), replies.end(),
                           [&](const auto& reply) { return reply.first == frame.sequence; });
    if (it != replies.end()) {
      LRESULT result = static_cast<LRESULT>(it->second);
      replies.erase(it);
      return result;
    }
    if (connection->closed) return std::nullopt;
    Wait(-1, true, -1);
  }
}

void EventHub::ReadPackets(const std::shared_ptr<Connection>& connection) {
  using transport::kFrameHeaderSize;
  using transport::kMaxPacket;
  while (!connection->closed && !connection->frameReady) {
    ByteBuffer& inbound = connection->inbound;
    std::size_t room;
    if (connection->expected == 0) {
      inbound.Clear();
      inbound.Reserve(kMaxPacket);
      room = kMaxPacket;
    } else {
      // Grow with what arrives, never past what the header announced.
      room = std::min(connection->expected - inbound.Size(), kMaxPacket);
      inbound.Reserve(
          std::max(inbound.Size() + room, std::min(connection->expected, 2 * inbound.Size())));
    }
    Received got = ReceivePacket(connection->fd.Get(), {inbound.Data() + inbound.Size(), room});
    if (got.status == IoStatus::WouldBlock) return;
    if (got.status == IoStatus::Closed || got.truncated) {
      Close(connection);
      return;
    }
    inbound.SetSize(inbound.Size() + got.size);
    if (connection->expected == 0) {
      auto size = transport::FrameSizeFromHeader(inbound.Bytes());
      if (!size || got.size < kFrameHeaderSize || got.size > *size) {
        Close(connection);  // not a frame of ours: drop it unanswered
        return;
      }
      connection->expected = *size;
    }
    if (inbound.Size() == connection->expected) {
      FrameCompleted(connection);
      return;  // one whole frame per readiness: the next poll says whether more came
    }
  }
}

void EventHub::FrameCompleted(const std::shared_ptr<Connection>& connection) {
  if (connection->role == Connection::Role::Server) {
    connection->frameReady = true;
    ready_.push_back(connection);
    return;
  }
  auto frame = transport::ParseFrame(connection->inbound.Bytes());
  auto& awaiting = connection->awaiting;
  auto it = frame ? std::find(awaiting.begin(), awaiting.end(), frame->sequence) : awaiting.end();
  if (!frame || frame->kind != transport::FrameKind::Reply || it == awaiting.end()) {
    Close(connection);  // only replies to our own requests come this way
    return;
  }
  awaiting.erase(it);
  connection->replies.emplace_back(frame->sequence, frame->lParam);
  connection->inbound.Clear();
  connection->expected = 0;
}

void EventHub::DispatchRequest(const std::shared_ptr<Connection>& connection) {
  // The request's bytes leave the connection, so that a nested request on it can arrive
  // while this one's window procedure still reads them.
  ByteBuffer bytes = std::move(connection->inbound);
  connection->inbound = TakeSpareBuffer();
  connection->expected = 0;
  connection->frameReady = false;

  auto frame = transport::ParseFrame(bytes.Bytes());
  if (!frame || frame->kind != transport::FrameKind::Request) {
    ReturnSpareBuffer(std::move(bytes));
    Close(connection);
    return;
  }
  std::shared_ptr<LocalWindow> window = connection->window;
  bool gone;
  {
    std::lock_guard lock(WindowTable::Instance().Mutex());
    gone = window->destroying;
  }
  LRESULT result = 0;
  std::exception_ptr failure;
  ++connection->dispatching;
  try {
    if (!gone) {
      auto wParam = static_cast<WPARAM>(frame->wParam);
      if (frame->message == WM_COPYDATA) {
        COPYDATASTRUCT block;
        block.dwData = static_cast<std::uintptr_t>(frame->copyDataTag);
        block.cbData = static_cast<std::uint32_t>(frame->payload.size());
        block.lpData = frame->payload.data();
        result = CallProcedure(*window, frame->message, wParam, reinterpret_cast<LPARAM>(&block));
      } else {
        result = CallProcedure(*window, frame->message, wParam, static_cast<LPARAM>(frame->lParam));
      }
    }
  } catch (...) {
    failure = std::current_exception();  // answered first, so that the sender is not left waiting
  }
  --connection->dispatching;
  std::uint64_t sequence = frame->sequence;
  std::uint32_t message = frame->message;
  ReturnSpareBuffer(std::move(bytes));

  if (!connection->closed) {
    transport::FrameView reply;
    reply.kind = transport::FrameKind::Reply;
    reply.sequence = sequence;
    reply.message = message;
    reply.lParam = result;
    if (!SendFrame(connection, reply) ||
        (connection->closeWhenIdle && connection->dispatching == 0)) {
      Close(connection);
    } else {
      followUpExpected_ = true;
    }
  }
  if (failure) std::rethrow_exception(failure);
}

bool EventHub::SendFrame(const std::shared_ptr<Connection>& connection,
                         const transport::FrameView& frame) {
  using transport::kFrameHeaderSize;
  using transport::kMaxPacket;
  std::uint8_t header[kFrameHeaderSize];
  transport::EncodeFrameHeader(frame, header);
  const std::span<const std::uint8_t> payload = frame.payload;
  std::size_t sentPayload = 0;
  bool first = true;
  while (first || sentPayload < payload.size()) {
    std::span<const std::uint8_t> head;
    std::span<const std::uint8_t> body;
    if (first) {
      head = header;
      body = payload.first(std::min(payload.size(), kMaxPacket - kFrameHeaderSize));
    } else {
      head = payload.subspan(sentPayload, std::min(payload.size() - sentPayload, kMaxPacket));
    }
    if (connection->closed) return false;
    IoStatus status = SendPacket(connection->fd.Get(), head, body);
    if (status == IoStatus::Closed) return false;
    if (status == IoStatus::WouldBlock) {
      // The peer has not read yet: wait for room, still reading what arrives meanwhile so
      // that two processes writing to each other cannot block each other.
      while (!connection->closed && !Wait(-1, false, connection->fd.Get()).writable) {
      }
      continue;
    }
    sentPayload += first ? body.size() : head.size();
    first = false;
  }
  return true;
}

ByteBuffer EventHub::TakeSpareBuffer() {
  if (spareBuffers_.empty()) return {};
  ByteBuffer buffer = std::move(spareBuffers_.back());
  spareBuffers_.pop_back();
  return buffer;
}

void EventHub::ReturnSpareBuffer(ByteBuffer buffer) {
  if (buffer.Capacity() == 0 || buffer.Capacity() > kMaxSpareCapacity ||
      spareBuffers_.size() >= kMaxSpareBuffers) {
    return;
  }
  buffer.Clear();
  spareBuffers_.push_back(std::move(buffer));
}

}  // namespace vx::win::detail
