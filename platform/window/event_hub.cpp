// The hub's waiting: one epoll set over the wake-up eventfd, the listeners, the connections
// and the read handlers; what becomes ready is read, accepted or handed to its handler.
#include "platform/window/event_hub.h"

#include <errno.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace vx::win::detail {

namespace {
std::atomic<int> wakeFd{-1};
constexpr std::uint64_t kWakeToken = 0;
// How long a wait keeps looking without sleeping after a request or a reply went out. Most
// answers come within microseconds, but about one in a hundred takes 50 to 200 (the peer
// was preempted, or its other threads ran).
constexpr auto kFollowUpPolling = std::chrono::microseconds(500);
}  // namespace

EventHub* EventHub::ForThisThread() {
  static std::once_flag once;
  static std::thread::id home;
  // Never destroyed: windows may still be destroyed from other static destructors at exit,
  // and the process's sockets close with it anyway.
  alignas(EventHub) static std::byte storage[sizeof(EventHub)];
  static EventHub* hub = nullptr;
  std::call_once(once, [] {
    home = std::this_thread::get_id();
    hub = std::construct_at(reinterpret_cast<EventHub*>(storage));
  });
  return home == std::this_thread::get_id() ? hub : nullptr;
}

void EventHub::Wake() {
  int fd = wakeFd.load(std::memory_order_acquire);
  if (fd < 0) return;
  int savedErrno = errno;
  std::uint64_t one = 1;
  [[maybe_unused]] ssize_t written = ::write(fd, &one, sizeof one);
  errno = savedErrno;
}

EventHub::EventHub()
    : wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), epoll_(::epoll_create1(EPOLL_CLOEXEC)) {
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.u64 = kWakeToken;
  ::epoll_ctl(epoll_.Get(), EPOLL_CTL_ADD, wake_.Get(), &event);
  watched_.emplace(kWakeToken, Source{SourceKind::Wake, wake_.Get(), nullptr, nullptr, 0});
  lastToken_ = kWakeToken;
  wakeFd.store(wake_.Get(), std::memory_order_release);
}

std::uint64_t EventHub::Watch(Source source) {
  std::uint64_t token = ++lastToken_;
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.u64 = token;
  if (::epoll_ctl(epoll_.Get(), EPOLL_CTL_ADD, source.fd, &event) != 0) return 0;
  watched_.emplace(token, std::move(source));
  return token;
}

void EventHub::Unwatch(std::uint64_t token) {
  auto it = watched_.find(token);
  if (it == watched_.end() || token == kWakeToken) return;
  int fd = it->second.fd;
  watched_.erase(it);
  // A handler's fd may have been closed and its number reused by a newer registration.
  bool shared = std::any_of(watched_.begin(), watched_.end(),
                            [&](const auto& entry) { return entry.second.fd == fd; });
  if (!shared) ::epoll_ctl(epoll_.Get(), EPOLL_CTL_DEL, fd, nullptr);
}

bool EventHub::WaitOnce(int timeoutMs) {
  return Wait(timeoutMs, true, -1).handled;
}

EventHub::WaitResult EventHub::Wait(int timeoutMs, bool deliver, int writableFd) {
  WaitResult result;
  if (deliver && DispatchReady()) {
    result.handled = true;
    return result;
  }
  if (deliver) {
    WaitForEvents(timeoutMs, result);
  } else {
    WaitForRoom(writableFd, result);
  }
  // Procedures and handlers run only after everything reported was taken in: they may
  // wait again themselves.
  if (deliver) {
    if (DispatchReady()) {
      result.handled = true;
    } else if (result.readyHandler != 0) {
      auto it = std::find_if(handlers_.begin(), handlers_.end(), [&](const Handler& h) {
        return h.registration == result.readyHandler;
      });
      if (it != handlers_.end()) {
        std::shared_ptr<FdHandler> call = it->call;  // survives its own removal
        (*call)();
        result.handled = true;
      }
    }
  }
  return result;
}

void EventHub::WaitForEvents(int timeoutMs, WaitResult& result) {
  const int size = static_cast<int>(events_.size());
  int count = 0;
  if (std::exchange(followUpExpected_, false) && timeoutMs != 0) {
    // Right after a request or a reply the other side usually answers within microseconds.
    // Looking again without sleeping for a short while is much cheaper than being woken
    // from sleep (tens of microseconds on a virtual machine); the thread steps aside for
    // anything else that wants to run meanwhile.
    const auto until = std::chrono::steady_clock::now() + kFollowUpPolling;
    while ((count = ::epoll_wait(epoll_.Get(), events_.data(), size, 0)) == 0 &&
           std::chrono::steady_clock::now() < until) {
      ::sched_yield();
    }
  }
  if (count <= 0) count = ::epoll_wait(epoll_.Get(), events_.data(), size, timeoutMs);
  for (int i = 0; i < count; ++i)
    HandleReady(events_[i].data.u64, result);
}

void EventHub::WaitForRoom(int writableFd, WaitResult& result) {
  // Handlers wait for delivery, and a connection holding a whole request is not read
  // further until it has been handled.
  roomPollSet_.clear();
  roomPollTokens_.clear();
  for (const auto& [token, source] : watched_) {
    if (source.kind == SourceKind::Handler) continue;
    if (source.kind == SourceKind::Connection && source.connection->frameReady) continue;
    roomPollSet_.push_back({source.fd, POLLIN, 0});
    roomPollTokens_.push_back(token);
  }
  roomPollSet_.push_back({writableFd, POLLOUT, 0});
  int count = ::poll(roomPollSet_.data(), roomPollSet_.size(), -1);
  if (count <= 0) return;
  result.writable = roomPollSet_.back().revents != 0;
  for (std::size_t i = 0; i + 1 < roomPollSet_.size(); ++i) {
    if (roomPollSet_[i].revents != 0) HandleReady(roomPollTokens_[i], result);
  }
}

void EventHub::HandleReady(std::uint64_t token, WaitResult& result) {
  auto it = watched_.find(token);
  if (it == watched_.end()) return;  // removed since it was reported
  const Source& source = it->second;
  switch (source.kind) {
    case SourceKind::Wake: {
      std::uint64_t wakeups = 0;
      [[maybe_unused]] ssize_t got = ::read(wake_.Get(), &wakeups, sizeof wakeups);
      result.handled = true;
      break;
    }
    case SourceKind::Listener: {
      auto listener = source.listener;
      AcceptAll(listener);
      result.handled = true;
      break;
    }
    case SourceKind::Connection: {
      auto connection = source.connection;
      ReadPackets(connection);
      result.handled = true;
      break;
    }
    case SourceKind::Handler:
      if (result.readyHandler == 0) result.readyHandler = source.handler;
      break;
  }
}

bool EventHub::DispatchReady() {
  while (!ready_.empty()) {
    std::shared_ptr<Connection> connection = std::move(ready_.front());
    ready_.pop_front();
    if (connection->closed || !connection->frameReady) continue;
    DispatchRequest(connection);
    return true;
  }
  return false;
}

int EventHub::AddReadHandler(int fd, FdHandler handler) {
  if (fd < 0 || !handler) return 0;
  int registration = lastRegistration_ + 1;
  std::uint64_t token = Watch({SourceKind::Handler, fd, nullptr, nullptr, registration});
  if (token == 0) return 0;  // not a pollable fd, or one already registered
  lastRegistration_ = registration;
  handlers_.push_back({registration, token, std::make_shared<FdHandler>(std::move(handler))});
  return registration;
}

void EventHub::RemoveReadHandler(int registration) {
  auto it = std::find_if(handlers_.begin(), handlers_.end(),
                         [&](const Handler& h) { return h.registration == registration; });
  if (it == handlers_.end()) return;
  Unwatch(it->token);
  handlers_.erase(it);
}

}  // namespace vx::win::detail
