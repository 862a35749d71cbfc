// Windows and window messages: top-level windows with titles, FindWindowW, synchronous
// SendMessageW with its result, WM_COPYDATA, and the message loop.
//
// One window table per process (this library is shared by the host, the add-in module and
// the receiver). A top-level window with a title is published to other processes of the
// same user: FindWindowW in another process finds it, and SendMessageW reaches it there
// (transport.h). While a SendMessageW waits for its answer, messages that other processes
// send to this process's windows are delivered, as Windows does for a thread blocked in an
// inter-process send; posted messages wait for the message loop.
//
// Everything runs on one thread, the one that first used this layer: it runs the message
// loop, and only its windows are published. Another thread may post messages (they wake the
// loop) and ask about windows; it cannot deliver to windows it does not own
// (ERROR_ACCESS_DENIED), and it finds only this process's windows.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vx::win {

struct WindowHandle;
using HWND = WindowHandle*;
using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_COPYDATA = 0x004A;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_USER = 0x0400;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

// GetLastError codes set by this layer.
constexpr std::uint32_t ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr std::uint32_t ERROR_INVALID_PARAMETER = 87;
constexpr std::uint32_t ERROR_ACCESS_DENIED = 5;         // another process's or thread's window
constexpr std::uint32_t ERROR_MESSAGE_SYNC_ONLY = 1159;  // WM_COPYDATA cannot be posted

// The block that WM_COPYDATA carries; lParam points at it. The bytes are valid until the
// receiving window procedure returns: a window of another process gets a copy, a window of
// the sending thread the sender's own bytes.
struct COPYDATASTRUCT {
  std::uintptr_t dwData = 0;
  std::uint32_t cbData = 0;
  const void* lpData = nullptr;
};

using WindowProc = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

struct WindowDescription {
  std::u16string className;
  std::u16string title;
  HWND parent = nullptr;  // null: a top-level window
  bool visible = false;
  WindowProc procedure;  // may be empty: such a window answers 0 to everything
};

// Creates a window and sends it WM_CREATE (a procedure answering -1 refuses: null). A
// top-level window with a non-empty title is published under that title (and its class);
// when another process already publishes that title, the window is still created.
HWND CreateWindowW(WindowDescription description);
// Withdraws the title, sends WM_DESTROY, destroys the child windows, and frees the handle
// (later calls fail). A request from another process that the window is handling when it
// is destroyed is still answered.
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);
// Returns whether the window was visible before; sends WM_SHOWWINDOW when that changes.
bool ShowWindow(HWND window, int command);
bool IsWindowVisible(HWND window);
// Changes the title of an own window and publishes it under the new one.
bool SetWindowTextW(HWND window, std::u16string_view text);
std::u16string GetWindowTextW(HWND window);
HWND GetParent(HWND window);

// The top-level window whose title equals `title` exactly (any class when className is
// empty): this process's own windows first, then the windows other processes of this user
// published. Null when there is none. Finding the same window of another process again
// gives the same handle while its process keeps it.
HWND FindWindowW(std::u16string_view className, std::u16string_view title);

// Calls the window's procedure and returns its result; for a window of another process,
// waits without a time limit for that process to answer. A window that is gone, or whose
// process has gone, gives 0 with GetLastError() ERROR_INVALID_WINDOW_HANDLE, and nothing
// happens. GetLastError() is 0 after a send that reached its window.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues a message for this process's message loop (own windows only).
bool PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// The message loop: runs until PostQuitMessage (or RequestQuitFromSignal) and returns the
// exit code. Delivers posted messages and messages sent from other processes.
int RunMessageLoop();
// Delivers what is pending, waiting at most `timeout` for the first thing to arrive.
// Returns false once a quit was requested; the request stays until RunMessageLoop takes
// it, so that a loop nested in PumpMessages ends the outer loop too.
bool PumpMessages(std::chrono::milliseconds timeout);
// Async-signal-safe: makes the message loop return `exitCode` (for SIGINT and SIGTERM).
void RequestQuitFromSignal(int exitCode);

std::uint32_t GetLastError();

// Calls `handler` from the message loop (and from a waiting send) whenever `fd` is
// readable or at its end, until the registration is removed (a handler that sees the end
// removes itself). For the presenters' terminal input.
using FdHandler = std::function<void()>;
// Returns the registration (0 when it could not be made, e.g. `fd` is registered already).
int AddReadHandler(int fd, FdHandler handler);
void RemoveReadHandler(int registration);

}  // namespace vx::win
