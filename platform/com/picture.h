// IPictureDisp: a picture object that automation hands out (ribbon images), and
// OleLoadPicture, which builds one from a stream holding a Windows bitmap file.
#pragma once

#include <cstdint>

#include "platform/com/idispatch.h"
#include "platform/com/stream.h"

namespace vx::com {

constexpr std::int16_t PICTYPE_BITMAP = 1;
// The picture's data is not a picture this system can read.
constexpr HRESULT CTL_E_INVALIDPICTURE = MakeHResult(0x800A01E1);

struct IPictureDisp : IDispatch {
  static constexpr IID iid = MakeGuid("{7BF80980-BF32-101A-8BBB-00AA00300CAB}");
  using Base = IDispatch;

  virtual std::int16_t Type() = 0;  // PICTYPE_BITMAP
  // Size in pixels of the picture.
  virtual std::int32_t Width() = 0;
  virtual std::int32_t Height() = 0;
  // The pixel at x, y from the top left as 0xAARRGGBB; 0 outside the picture.
  virtual std::uint32_t Pixel(std::int32_t x, std::int32_t y) = 0;
};

// Reads `size` bytes of the stream (0: all of it, from its seek pointer) as a Windows
// bitmap file (uncompressed, 24 or 32 bits per pixel, bottom-up or top-down, at most
// 16384 pixels a side and 16M pixels in all) and answers a new picture for `iid` (IPictureDisp or
// IDispatch). CTL_E_INVALIDPICTURE for data that is not such a bitmap; `runMode` is not used.
HRESULT OleLoadPicture(IStream* stream, std::int32_t size, bool runMode, const IID& iid,
                       void** picture);

}  // namespace vx::com
