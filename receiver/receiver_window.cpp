/*
 * Creates the window that link messages are sent to, and has its procedure pass each message to
 * the CaptureWriter in the order it arrives. The destructor destroys the window.
 */
#include "receiver/receiver_window.h"

#include <stdexcept>

#include "link/link_messages.h"

namespace vx::receiver {

ReceiverWindow::ReceiverWindow(CaptureWriter& capture) : capture_(capture) {
  window_ = win::CreateWindowW(win::WindowDescription{
      u"VornetrixReceiver", link::kReceiverWindowTitle, nullptr, false,
      [this](win::HWND, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
        return Handle(message, wParam, lParam);
      }});
  if (!window_) throw std::runtime_error("cannot create the receiver window");
}

ReceiverWindow::~ReceiverWindow() {
  win::DestroyWindow(window_);
}

win::LRESULT ReceiverWindow::Handle(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  switch (message) {
    case link::WM_LINK_TABLESIZE:
      capture_.TableSize(static_cast<std::int64_t>(wParam), lParam);
      return 0;
    case link::WM_LINK_STATUS:
      capture_.Status(lParam);
      return 0;
    case win::WM_COPYDATA: {
      const auto* data = reinterpret_cast<const win::COPYDATASTRUCT*>(lParam);
      if (!data) return 0;
      // The COPYDATASTRUCT is valid only during this call; CopyData copies the bytes before it
      // returns.
      capture_.CopyData({static_cast<const std::uint8_t*>(data->lpData), data->cbData});
      // Returning 1 reports the data as taken; a null structure returns 0.
      return 1;
    }
    default:
      return 0;
  }
}

}  // namespace vx::receiver
