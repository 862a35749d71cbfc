// SendMessageW and PostMessageW: a direct call for own windows, a request over the
// window's connection for a window of another process.
#include "platform/window/event_hub.h"
#include "platform/window/transport.h"
#include "platform/window/window.h"
#include "platform/window/window_table.h"

namespace vx::win {

using detail::SetLastError;
using detail::WindowTable;

namespace {

// The WM_COPYDATA block lParam points at, when it is usable.
const COPYDATASTRUCT* CopyDataBlock(LPARAM lParam) {
  auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (!block || (block->cbData != 0 && !block->lpData)) return nullptr;
  if (block->cbData > transport::kMaxPayload) return nullptr;
  return block;
}

}  // namespace

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& table = WindowTable::Instance();
  if (message == WM_COPYDATA && !CopyDataBlock(lParam)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (auto local = table.FindLocal(window)) {
    if (!detail::OwnedByThisThread(*local)) {
      SetLastError(ERROR_ACCESS_DENIED);  // only the window's own thread delivers to it
      return 0;
    }
    // A window of this thread is called directly, its WM_COPYDATA block included: the
    // bytes stay the sender's, read-only to the window, until the procedure returns.
    LRESULT result = detail::CallProcedure(*local, message, wParam, lParam);
    SetLastError(0);
    return result;
  }
  auto remote = table.FindRemote(window);
  auto* hub = detail::EventHub::ForThisThread();
  if (!remote || !hub) {
    SetLastError(remote ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  transport::FrameView request;
  request.message = message;
  request.wParam = wParam;
  if (message == WM_COPYDATA) {
    const COPYDATASTRUCT* block = CopyDataBlock(lParam);
    request.copyDataTag = block->dwData;
    request.payload = {static_cast<const std::uint8_t*>(block->lpData), block->cbData};
  } else {
    request.lParam = lParam;
  }
  auto result = hub->Call(remote->connection, request);
  if (!result) {
    table.Remove(remote->id);  // its process, or the window, is gone
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  SetLastError(0);
  return *result;
}

bool PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& table = WindowTable::Instance();
  if (message == WM_COPYDATA) {
    SetLastError(ERROR_MESSAGE_SYNC_ONLY);  // its bytes live only as long as a send
    return false;
  }
  if (!table.FindLocal(window)) {
    SetLastError(table.FindRemote(window) ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  table.Post({detail::ToId(window), message, wParam, lParam});
  detail::EventHub::Wake();  // the loop may be waiting, possibly on another thread
  return true;
}

}  // namespace vx::win
