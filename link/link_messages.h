// What the add-in and the drawing-side receiver say to each other: the two window titles
// and the messages, with the meaning of their parameters.
#pragma once

#include "platform/window/window.h"

namespace vx::link {

// The add-in's hidden signal window; the receiver sends it WM_LINK_IMPORT.
inline constexpr char16_t kSignalWindowTitle[] = u"185BC96D-0FF0-4E68-A86B-734520C6C697";
// The receiver's window, found by this title (any class, top-level windows only).
inline constexpr char16_t kReceiverWindowTitle[] = u"54CABFEF-F3CF-49C7-A194-D884FBC74B72";

// The shared memory in which the receiver publishes the drawing's layers and colours (UTF-16
// text, NUL-terminated), for the options sheet to offer.
inline constexpr char16_t kLayerBlockName[] = u"44B6A251-3F73-4f4b-8A23-F17A5E2A3C5D";

// wParam rows, lParam columns of the table about to be sent.
constexpr win::UINT WM_LINK_TABLESIZE = win::WM_USER + 101;  // 1125
// wParam 0, lParam a status code.
constexpr win::UINT WM_LINK_STATUS = win::WM_USER + 102;  // 1126
// lParam 0: import the whole worksheet, non-zero: the selection. Result: the import's code.
constexpr win::UINT WM_LINK_IMPORT = win::WM_USER + 104;  // 1128

constexpr win::LPARAM kStatusTransferComplete = 1;
constexpr win::LPARAM kStatusDisconnecting = 2;

// The answer to a WM_LINK_IMPORT that arrives while an import is already running (the
// request came in while one of the import's own sends waited): it is refused, not queued.
constexpr win::LRESULT kImportBusy = -1;

}  // namespace vx::link
