// The receiver's window: titled as the add-in looks for it, it takes the table sizes, the
// records and the status codes and hands each to the capture.
#pragma once

#include "platform/window/window.h"
#include "receiver/capture_writer.h"

namespace vx::receiver {

class ReceiverWindow {
 public:
  // Throws std::runtime_error when the window cannot be made.
  explicit ReceiverWindow(CaptureWriter& capture);
  ~ReceiverWindow();
  ReceiverWindow(const ReceiverWindow&) = delete;
  ReceiverWindow& operator=(const ReceiverWindow&) = delete;

  win::HWND handle() const { return window_; }

 private:
  win::LRESULT Handle(win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

  CaptureWriter& capture_;
  win::HWND window_ = nullptr;
};

}  // namespace vx::receiver
