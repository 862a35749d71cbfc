// One run of the host for a command: the spreadsheet application with the workbook open
// (its sheet made active and its selection set when asked), message boxes and dialogs on
// the console, and with --capture a receiver inside this process that records what it gets.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/console_presenter.h"
#include "receiver/capture_writer.h"
#include "receiver/receiver_window.h"
#include "spreadsheet/om/host.h"

namespace vx::host {

struct SessionOptions {
  std::string book;     // empty: no workbook open
  std::string sheet;    // empty: the active sheet
  std::string select;   // empty: the selection the workbook was saved with
  std::string capture;  // empty: records go to whatever receiver window exists
};

class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // False with one line on stderr when the workbook, the sheet, the selection or the
  // capture file cannot be had.
  bool Open(const SessionOptions& options);

  spreadsheet::om::Host& host() { return host_; }

 private:
  spreadsheet::om::Host host_;
  ui::ConsolePresenter console_;
  ui::ScopedPresenter presenterScope_{console_};
  std::unique_ptr<receiver::CaptureWriter> capture_;
  std::unique_ptr<receiver::ReceiverWindow> receiverWindow_;
};

// Writes "vornetrix: MESSAGE" on stderr and gives the exit status 1.
int Fail(const std::string& message);

}  // namespace vx::host
