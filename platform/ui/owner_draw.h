// Owner drawing as data: a control that draws its own items answers a list of drawing
// operations for one item, which a presenter executes (or a test reads). Colours are
// Windows COLORREF values, 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/geometry.h"

namespace vx::ui {

using COLORREF = std::uint32_t;
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>(r & 0xFF) | (static_cast<COLORREF>(g & 0xFF) << 8) |
         (static_cast<COLORREF>(b & 0xFF) << 16);
}

// System colours of the standard scheme.
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
COLORREF GetSysColor(int index);

// Item state flags of a draw request.
constexpr std::uint32_t ODS_SELECTED = 0x1;
constexpr std::uint32_t ODS_DISABLED = 0x4;
constexpr std::uint32_t ODS_FOCUS = 0x10;

struct DrawItemRequest {
  int item = -1;  // -1: no item (an empty box)
  std::uint32_t state = 0;
  Rect rect;
};

struct FillRectOp {
  Rect rect;
  COLORREF colour;
  friend bool operator==(const FillRectOp&, const FillRectOp&) = default;
};
struct FrameRectOp {
  Rect rect;
  COLORREF colour;
  friend bool operator==(const FrameRectOp&, const FrameRectOp&) = default;
};
struct FocusRectOp {
  Rect rect;
  friend bool operator==(const FocusRectOp&, const FocusRectOp&) = default;
};
// Text drawn at `origin` (its top left), transparent unless `opaque`.
struct TextOp {
  Point origin;
  std::u16string text;
  COLORREF textColour;
  COLORREF backColour;
  bool opaque = false;
  friend bool operator==(const TextOp&, const TextOp&) = default;
};
using DrawOp = std::variant<FillRectOp, FrameRectOp, FocusRectOp, TextOp>;
using DrawList = std::vector<DrawOp>;

}  // namespace vx::ui
