// The system colours of the standard scheme.
#include "platform/ui/owner_draw.h"

namespace vx::ui {

COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_WINDOW:
      return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
      return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT:
      return RGB(0, 120, 215);
    case COLOR_INACTIVECAPTIONTEXT:
      return RGB(67, 78, 84);
    default:
      return RGB(0, 0, 0);
  }
}

}  // namespace vx::ui
