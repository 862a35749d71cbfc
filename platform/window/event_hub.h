// The event hub of the thread that runs this process's windows: the listening sockets of
// published windows, the connections to and from other processes, the registered read
// handlers and the wake-up eventfd, all waited on with one epoll set that changes only
// when a member comes or goes.
//
// Waiting delivers: a request that completes on a server connection is handed to its
// window's procedure at once (even inside a waiting send: nested delivery), a reply is kept
// for the send that waits for it.
#pragma once

#include <poll.h>
#include <sys/epoll.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/window/byte_buffer.h"
#include "platform/window/transport.h"
#include "platform/window/unique_fd.h"
#include "platform/window/window.h"
#include "platform/window/window_table.h"

namespace vx::win::detail {

struct Connection {
  enum class Role { Server, Client };
  Role role = Role::Client;
  UniqueFd fd;
  std::uint64_t token = 0;  // in the hub's epoll set
  bool closed = false;

  // The frame being received: its bytes so far and the size its header announced.
  ByteBuffer inbound;
  std::size_t expected = 0;
  bool frameReady = false;

  // Server side: the window the requests are for; requests being handled now.
  std::shared_ptr<LocalWindow> window;
  int dispatching = 0;
  bool closeWhenIdle = false;

  // Client side: sequence numbers sent and not yet answered, and answers not yet taken.
  std::uint64_t lastSequence = 0;
  std::vector<std::uint64_t> awaiting;
  std::vector<std::pair<std::uint64_t, std::int64_t>> replies;
};

struct Listener {
  UniqueFd fd;
  std::uint64_t token = 0;
  std::shared_ptr<LocalWindow> window;
  std::string name;
};

class EventHub {
 public:
  // The hub of the thread that runs the windows (the first thread to use them); null on
  // any other thread, which can then only reach its own windows directly.
  static EventHub* ForThisThread();
  // Wakes a waiting hub; async-signal-safe.
  static void Wake();

  EventHub();
  EventHub(const EventHub&) = delete;
  EventHub& operator=(const EventHub&) = delete;

  // Binds the names of the window's current title (and class) that it does not hold yet,
  // and drops those of an earlier title. A name held by a live socket elsewhere is skipped.
  void Publish(const std::shared_ptr<LocalWindow>& window);
  // Stops publishing the window and closes the connections that reach it (those in the
  // middle of a request close after their reply).
  void Withdraw(const LocalWindow& window);
  // Lets other own windows with this title take over names that were just released.
  void PublishWaiting(std::u16string_view title);

  // Connects to a published name whose listener belongs to this user; null otherwise.
  std::shared_ptr<Connection> Connect(const std::string& socketName);
  // Whether the other end still holds the connection.
  bool Alive(const std::shared_ptr<Connection>& connection);
  // Sends a request and waits for its reply, delivering incoming requests meanwhile.
  // Nullopt when the connection broke.
  std::optional<LRESULT> Call(const std::shared_ptr<Connection>& connection,
                              const transport::FrameView& request);

  // Waits at most timeoutMs (-1: no limit) for something to happen and handles it.
  // Returns whether anything was handled.
  bool WaitOnce(int timeoutMs);

  int AddReadHandler(int fd, FdHandler handler);
  void RemoveReadHandler(int registration);

 private:
  enum class SourceKind : std::uint8_t { Wake, Listener, Connection, Handler };
  struct Source {
    SourceKind kind;
    int fd;
    std::shared_ptr<Listener> listener;
    std::shared_ptr<Connection> connection;
    int handler = 0;
  };
  struct Handler {
    int registration;
    std::uint64_t token;
    std::shared_ptr<FdHandler> call;
  };
  struct WaitResult {
    bool handled = false;
    bool writable = false;
    int readyHandler = 0;
  };

  // With `deliver`, a whole request is handed to its window and a ready handler is called;
  // without it only reading and accepting happen (used while a send waits for room to
  // write on `writableFd`, which is then watched too).
  WaitResult Wait(int timeoutMs, bool deliver, int writableFd);
  void WaitForEvents(int timeoutMs, WaitResult& result);
  void WaitForRoom(int writableFd, WaitResult& result);
  void HandleReady(std::uint64_t token, WaitResult& result);
  bool DispatchReady();

  // Adds a source to the epoll set; its token identifies it in what the wait reports.
  std::uint64_t Watch(Source source);
  void Unwatch(std::uint64_t token);

  void DropListeners(const std::function<bool(const Listener&)>& which);
  void AcceptAll(const std::shared_ptr<Listener>& listener);
  void ReadPackets(const std::shared_ptr<Connection>& connection);
  void FrameCompleted(const std::shared_ptr<Connection>& connection);
  void DispatchRequest(const std::shared_ptr<Connection>& connection);
  bool SendFrame(const std::shared_ptr<Connection>& connection, const transport::FrameView& frame);
  void Close(const std::shared_ptr<Connection>& connection);
  ByteBuffer TakeSpareBuffer();
  void ReturnSpareBuffer(ByteBuffer buffer);

  UniqueFd wake_;
  // Every source stays in the epoll set from its arrival to its removal, so that a wait
  // costs one epoll_wait however many sources there are.
  UniqueFd epoll_;
  std::unordered_map<std::uint64_t, Source> watched_;
  std::uint64_t lastToken_ = 0;
  std::array<epoll_event, 32> events_;
  // The poll set of the rare wait for room to write.
  std::vector<pollfd> roomPollSet_;
  std::vector<std::uint64_t> roomPollTokens_;

  std::vector<std::shared_ptr<Listener>> listeners_;
  std::vector<std::shared_ptr<Connection>> connections_;
  std::vector<Handler> handlers_;
  int lastRegistration_ = 0;
  std::deque<std::shared_ptr<Connection>> ready_;  // server connections with a whole request
  std::vector<ByteBuffer> spareBuffers_;
  // Set when a request or a reply has just been sent: its answer, or the peer's next
  // request, is then likely to follow within microseconds.
  bool followUpExpected_ = false;
};

}  // namespace vx::win::detail
