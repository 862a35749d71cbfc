// OleLoadPicture on arbitrary bytes as a bitmap file: a picture of a bounded size, or
// CTL_E_INVALIDPICTURE; never a crash or an allocation the size fields alone decide.
#include <cstdint>
#include <span>

#include "platform/com/picture.h"
#include "platform/com/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto stream = vx::com::CreateReadOnlyMemoryStream(std::span(data, size));
  vx::com::ComPtr<vx::com::IPictureDisp> picture;
  if (vx::com::SUCCEEDED(vx::com::OleLoadPicture(stream.get(), 0, false,
                                                 vx::com::IPictureDisp::iid, picture.PutVoid()))) {
    const auto width = picture->Width();
    const auto height = picture->Height();
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) __builtin_trap();
    picture->Pixel(width - 1, height - 1);
  }
  return 0;
}
