// Windows of this process: creation, titles, lookup, direct sends, WM_COPYDATA blocks,
// posting, the message loop and stale handles.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "platform/window/window.h"
#include "tests/platform/window/peer_process.h"

namespace vx::win {
namespace {

using testing::UniqueTitle;

struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// A window that records what reaches it and answers with `answer`.
class RecordingWindow {
 public:
  explicit RecordingWindow(std::u16string title, std::u16string className = u"TestWindow",
                           HWND parent = nullptr) {
    handle = CreateWindowW({std::move(className), std::move(title), parent, false,
                            [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
                              received.push_back({message, wParam, lParam});
                              return answer(message, wParam, lParam);
                            }});
  }
  ~RecordingWindow() {
    if (IsWindow(handle)) DestroyWindow(handle);
  }
  std::vector<UINT> Messages() const {
    std::vector<UINT> messages;
    for (const auto& r : received)
      messages.push_back(r.message);
    return messages;
  }

  HWND handle = nullptr;
  std::vector<Received> received;
  std::function<LRESULT(UINT, WPARAM, LPARAM)> answer = [](UINT, WPARAM, LPARAM) {
    return LRESULT{0};
  };
};

TEST(WindowLocal, CreateFindAndDestroy) {
  auto title = UniqueTitle("find");
  RecordingWindow window(title, u"FindClass");
  ASSERT_NE(window.handle, nullptr);
  EXPECT_EQ(window.Messages(), std::vector<UINT>{WM_CREATE});
  EXPECT_TRUE(IsWindow(window.handle));
  EXPECT_EQ(GetWindowTextW(window.handle), title);
  EXPECT_EQ(GetParent(window.handle), nullptr);

  EXPECT_EQ(FindWindowW(u"", title), window.handle);
  EXPECT_EQ(FindWindowW(u"FindClass", title), window.handle);
  EXPECT_EQ(FindWindowW(u"OtherClass", title), nullptr);
  EXPECT_EQ(FindWindowW(u"", title + u"x"), nullptr);

  // Child windows are not found by title.
  auto childTitle = UniqueTitle("child");
  RecordingWindow child(childTitle, u"FindClass", window.handle);
  EXPECT_EQ(GetParent(child.handle), window.handle);
  EXPECT_EQ(FindWindowW(u"", childTitle), nullptr);

  // Destroying the parent destroys the child; both get WM_DESTROY, the handles die.
  EXPECT_TRUE(DestroyWindow(window.handle));
  EXPECT_EQ(window.received.back().message, WM_DESTROY);
  EXPECT_EQ(child.received.back().message, WM_DESTROY);
  EXPECT_FALSE(IsWindow(window.handle));
  EXPECT_FALSE(IsWindow(child.handle));
  EXPECT_EQ(FindWindowW(u"", title), nullptr);
  EXPECT_FALSE(DestroyWindow(window.handle));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST(WindowLocal, FindsTheOldestOfSeveralWithOneTitle) {
  auto title = UniqueTitle("same");
  RecordingWindow first(title);
  RecordingWindow second(title);
  EXPECT_EQ(FindWindowW(u"", title), first.handle);
  DestroyWindow(first.handle);
  EXPECT_EQ(FindWindowW(u"", title), second.handle);
}

TEST(WindowLocal, TitleChangesMoveTheWindow) {
  auto before = UniqueTitle("before");
  auto after = UniqueTitle("after");
  RecordingWindow window(before);
  ASSERT_TRUE(SetWindowTextW(window.handle, after));
  EXPECT_EQ(GetWindowTextW(window.handle), after);
  EXPECT_EQ(FindWindowW(u"", before), nullptr);
  EXPECT_EQ(FindWindowW(u"", after), window.handle);
}

TEST(WindowLocal, ShowWindowReportsThePreviousState) {
  RecordingWindow parent(UniqueTitle("show"));
  RecordingWindow child(u"", u"TestWindow", parent.handle);
  EXPECT_FALSE(IsWindowVisible(parent.handle));
  EXPECT_FALSE(ShowWindow(parent.handle, SW_SHOW));
  EXPECT_TRUE(ShowWindow(parent.handle, SW_SHOWNORMAL));
  EXPECT_TRUE(IsWindowVisible(parent.handle));
  ShowWindow(child.handle, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(child.handle));
  ShowWindow(parent.handle, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(child.handle));  // hidden with its parent
  // WM_SHOWWINDOW only when the state changed: shown once, hidden once.
  int shows = 0;
  for (const auto& r : parent.received)
    shows += r.message == WM_SHOWWINDOW;
  EXPECT_EQ(shows, 2);
}

TEST(WindowLocal, CreateRefusedByTheProcedure) {
  auto title = UniqueTitle("refused");
  HWND window = CreateWindowW(
      {u"TestWindow", title, nullptr, false, [](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
         return message == WM_CREATE ? -1 : 0;
       }});
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(FindWindowW(u"", title), nullptr);
}

TEST(WindowLocal, SendReturnsTheProcedureResult) {
  RecordingWindow window(UniqueTitle("send"));
  window.answer = [](UINT message, WPARAM wParam, LPARAM lParam) {
    return static_cast<LRESULT>(message + wParam * 10 + lParam * 100);
  };
  EXPECT_EQ(SendMessageW(window.handle, WM_USER + 5, 2, -3), WM_USER + 5 + 20 - 300);
  EXPECT_EQ(GetLastError(), 0u);
  HWND empty = CreateWindowW({u"TestWindow", u"", nullptr, false, nullptr});
  EXPECT_EQ(SendMessageW(empty, WM_USER, 1, 1), 0);  // no procedure: answers 0
  DestroyWindow(empty);
}

TEST(WindowLocal, CopyDataReachesAWindowOfThisThreadDirectly) {
  RecordingWindow window(UniqueTitle("copy"));
  std::vector<std::uint8_t> seen;
  const void* seenPointer = nullptr;
  COPYDATASTRUCT seenBlock;
  window.answer = [&](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
    if (message != WM_COPYDATA) return 0;
    seenBlock = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    seenPointer = seenBlock.lpData;
    auto bytes = static_cast<const std::uint8_t*>(seenBlock.lpData);
    seen.assign(bytes, bytes + seenBlock.cbData);
    return 77;
  };
  std::vector<std::uint8_t> record(13320);
  for (std::size_t i = 0; i < record.size(); ++i)
    record[i] = static_cast<std::uint8_t>(i);
  COPYDATASTRUCT block{0xABCD, static_cast<std::uint32_t>(record.size()), record.data()};
  EXPECT_EQ(SendMessageW(window.handle, WM_COPYDATA, 0x1234, reinterpret_cast<LPARAM>(&block)), 77);
  EXPECT_EQ(seenPointer, record.data());  // as Windows does within a thread: no copy
  EXPECT_EQ(seenBlock.cbData, 13320u);
  EXPECT_EQ(seenBlock.dwData, 0xABCDu);
  EXPECT_EQ(window.received.back().wParam, 0x1234u);
  EXPECT_EQ(seen, record);

  // Bad blocks are refused before reaching the window.
  auto before = window.received.size();
  COPYDATASTRUCT noBytes{0, 10, nullptr};
  EXPECT_EQ(SendMessageW(window.handle, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&noBytes)), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(SendMessageW(window.handle, WM_COPYDATA, 0, 0), 0);
  EXPECT_EQ(window.received.size(), before);
  // An empty block is fine.
  COPYDATASTRUCT empty{5, 0, nullptr};
  EXPECT_EQ(SendMessageW(window.handle, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&empty)), 77);
  EXPECT_TRUE(seen.empty());
}

TEST(WindowLocal, StaleHandlesNeverReachNewerWindows) {
  std::vector<HWND> stale;
  for (int i = 0; i < 50; ++i) {
    HWND window = CreateWindowW({u"TestWindow", u"", nullptr, false, nullptr});
    stale.push_back(window);
    DestroyWindow(window);
  }
  RecordingWindow fresh(UniqueTitle("fresh"));
  for (HWND handle : stale) {
    EXPECT_NE(handle, fresh.handle);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(SendMessageW(handle, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(PostMessageW(handle, WM_USER, 0, 0));
    EXPECT_FALSE(SetWindowTextW(handle, u"x"));
    EXPECT_EQ(GetWindowTextW(handle), u"");
  }
  EXPECT_EQ(fresh.Messages(), std::vector<UINT>{WM_CREATE});
  EXPECT_FALSE(IsWindow(nullptr));
  EXPECT_EQ(SendMessageW(reinterpret_cast<HWND>(std::uintptr_t{12345}), WM_USER, 0, 0), 0);
}

TEST(WindowLocal, WindowDestroyedInsideItsOwnHandler) {
  auto title = UniqueTitle("selfdestroy");
  std::vector<UINT> seen;
  HWND window = CreateWindowW({u"TestWindow", title, nullptr, false,
                               [&seen](HWND self, UINT message, WPARAM, LPARAM) -> LRESULT {
                                 seen.push_back(message);
                                 if (message != WM_CLOSE) return 0;
                                 DestroyWindow(self);
                                 DestroyWindow(self);  // a second time is refused
                                 seen.push_back(IsWindow(self) ? 1 : 0);
                                 return 5;  // the captures are still alive here
                               }});
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(SendMessageW(window, WM_CLOSE, 0, 0), 5);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_CREATE, WM_CLOSE, WM_DESTROY, 0}));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(FindWindowW(u"", title), nullptr);
  EXPECT_EQ(SendMessageW(window, WM_CLOSE, 0, 0), 0);
}

TEST(WindowLocal, PostedMessagesWaitForTheLoopAndKeepTheirOrder) {
  RecordingWindow window(UniqueTitle("post"));
  RecordingWindow doomed(UniqueTitle("doomed"));
  ASSERT_TRUE(PostMessageW(window.handle, WM_USER + 1, 1, 2));
  ASSERT_TRUE(PostMessageW(doomed.handle, WM_USER + 1, 0, 0));
  ASSERT_TRUE(PostMessageW(window.handle, WM_USER + 2, 3, 4));
  DestroyWindow(doomed.handle);  // what was posted to it is dropped
  EXPECT_EQ(window.Messages(), std::vector<UINT>{WM_CREATE});
  EXPECT_TRUE(PumpMessages(std::chrono::milliseconds(0)));
  EXPECT_EQ(window.Messages(), (std::vector<UINT>{WM_CREATE, WM_USER + 1, WM_USER + 2}));
  EXPECT_EQ(window.received[2].wParam, 3u);
  EXPECT_EQ(window.received[2].lParam, 4);
  EXPECT_EQ(doomed.Messages(), (std::vector<UINT>{WM_CREATE, WM_DESTROY}));

  COPYDATASTRUCT block{};
  EXPECT_FALSE(PostMessageW(window.handle, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)));
  EXPECT_EQ(GetLastError(), ERROR_MESSAGE_SYNC_ONLY);
}

TEST(WindowLocal, QuitEndsTheLoopWithItsCode) {
  RecordingWindow window(UniqueTitle("quit"));
  window.answer = [](UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message == WM_CLOSE) PostQuitMessage(static_cast<int>(wParam));
    return 0;
  };
  PostMessageW(window.handle, WM_CLOSE, 3, 0);
  EXPECT_EQ(RunMessageLoop(), 3);
  // The request was taken: the loop runs again and waits.
  EXPECT_TRUE(PumpMessages(std::chrono::milliseconds(0)));
}

TEST(WindowLocal, PostFromAnotherThreadWakesTheLoop) {
  RecordingWindow window(UniqueTitle("thread"));
  window.answer = [](UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == WM_CLOSE) PostQuitMessage(9);
    return 0;
  };
  std::thread poster([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Another thread cannot deliver directly, but it can post.
    EXPECT_EQ(SendMessageW(window.handle, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(PostMessageW(window.handle, WM_CLOSE, 0, 0));
  });
  EXPECT_EQ(RunMessageLoop(), 9);
  poster.join();
  EXPECT_EQ(window.Messages(), (std::vector<UINT>{WM_CREATE, WM_CLOSE}));
}

TEST(WindowLocal, SignalEndsTheLoop) {
  struct sigaction action {
  }, previous{};
  action.sa_handler = [](int) { RequestQuitFromSignal(15); };
  sigaction(SIGUSR1, &action, &previous);
  std::thread signaller([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(::getpid(), SIGUSR1);
  });
  EXPECT_EQ(RunMessageLoop(), 15);
  signaller.join();
  sigaction(SIGUSR1, &previous, nullptr);
}

TEST(WindowLocal, ReadHandlersRunUntilRemoved) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  int calls = 0;
  int registration = AddReadHandler(fds[0], [&] {
    char byte;
    ASSERT_EQ(::read(fds[0], &byte, 1), 1);
    ++calls;
  });
  ASSERT_NE(registration, 0);
  EXPECT_TRUE(PumpMessages(std::chrono::milliseconds(0)));
  EXPECT_EQ(calls, 0);
  ASSERT_EQ(::write(fds[1], "ab", 2), 2);
  PumpMessages(std::chrono::milliseconds(1000));
  EXPECT_EQ(calls, 2);
  RemoveReadHandler(registration);
  ASSERT_EQ(::write(fds[1], "c", 1), 1);
  PumpMessages(std::chrono::milliseconds(20));
  EXPECT_EQ(calls, 2);
  ::close(fds[0]);
  ::close(fds[1]);
}

}  // namespace
}  // namespace vx::win
