// The OLE picture stand-in: bitmaps decoded from read-only memory streams, and the bitmaps
// it refuses.
#include "platform/com/picture.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/com/dispatch.h"

namespace vx::com {
namespace {

void Put(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A bitmap file of the given size whose pixel at x, y (from the top) has blue x, green y.
std::vector<std::uint8_t> Bitmap(int width, int height, int bits, bool topDown) {
  const int stride = (width * bits + 31) / 32 * 4;
  std::vector<std::uint8_t> b(54 + stride * height);
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 2, static_cast<std::uint32_t>(b.size()), 4);
  Put(b, 10, 54, 4);
  Put(b, 14, 40, 4);
  Put(b, 18, width, 4);
  Put(b, 22, static_cast<std::uint32_t>(topDown ? -height : height), 4);
  Put(b, 26, 1, 2);
  Put(b, 28, bits, 2);
  for (int y = 0; y < height; ++y) {
    const int row = topDown ? y : height - 1 - y;
    for (int x = 0; x < width; ++x) {
      const std::size_t at = 54 + row * stride + x * bits / 8;
      b[at] = static_cast<std::uint8_t>(x);
      b[at + 1] = static_cast<std::uint8_t>(y);
      b[at + 2] = 0x80;
      if (bits == 32) b[at + 3] = 0x40;
    }
  }
  return b;
}

HRESULT Load(const std::vector<std::uint8_t>& bytes, ComPtr<IPictureDisp>* picture,
             std::int32_t size = 0) {
  auto stream = CreateReadOnlyMemoryStream(bytes);
  return OleLoadPicture(stream.get(), size, false, IPictureDisp::iid, picture->PutVoid());
}

TEST(Picture, DecodesBottomUpAndTopDownBitmaps) {
  struct Case {
    int bits;
    bool topDown;
    std::uint32_t alpha;
  };
  for (const Case c : {Case{24, false, 0xFF000000}, Case{32, true, 0x40000000}}) {
    ComPtr<IPictureDisp> picture;
    ASSERT_EQ(Load(Bitmap(3, 2, c.bits, c.topDown), &picture), S_OK);
    EXPECT_EQ(picture->Type(), PICTYPE_BITMAP);
    EXPECT_EQ(picture->Width(), 3);
    EXPECT_EQ(picture->Height(), 2);
    EXPECT_EQ(picture->Pixel(0, 0), c.alpha | 0x800000);
    EXPECT_EQ(picture->Pixel(2, 1), c.alpha | 0x800102);
    EXPECT_EQ(picture->Pixel(3, 0), 0u);
    // Late-bound callers read the size by name.
    EXPECT_EQ(GetProperty(picture.get(), u"Width").ToInt32(), 3);
    EXPECT_EQ(GetProperty(picture.get(), u"height").ToInt32(), 2);
  }
}

TEST(Picture, RefusesWhatIsNotAReadableBitmap) {
  const auto good = Bitmap(4, 4, 32, false);
  auto with = [&good](std::size_t at, std::uint32_t value, int bytes) {
    auto b = good;
    Put(b, at, value, bytes);
    return b;
  };
  const std::vector<std::uint8_t> cases[] = {
      {},
      {'B', 'M'},
      with(0, 'P' | 'K' << 8, 2),                               // not a bitmap
      std::vector<std::uint8_t>(good.begin(), good.end() - 1),  // truncated pixels
      with(28, 8, 2),                                           // palette bitmaps are not read
      with(30, 1, 4),                                           // compressed
      with(18, 0, 4),                                           // no width
      with(18, 20000, 4),                                       // too wide
      with(22, 0x80000000u, 4),                                 // no height to speak of
      with(14, 12, 4),                                          // an old header
      with(10, 0xFFFFFFF0u, 4),                                 // pixels beyond the end
  };
  for (const auto& bytes : cases) {
    ComPtr<IPictureDisp> picture;
    EXPECT_EQ(Load(bytes, &picture), CTL_E_INVALIDPICTURE) << bytes.size();
    EXPECT_FALSE(picture);
  }
  // Reading fewer bytes than the file holds cuts its pixels off.
  ComPtr<IPictureDisp> picture;
  EXPECT_EQ(Load(good, &picture, 60), CTL_E_INVALIDPICTURE);
}

TEST(Picture, TheMemoryStreamIsReadOnly) {
  const std::vector<std::uint8_t> bytes{1, 2, 3};
  auto stream = CreateReadOnlyMemoryStream(bytes);
  std::uint8_t buffer[8] = {};
  std::uint32_t count = 0;
  EXPECT_EQ(stream->Write(buffer, 1, &count), STG_E_ACCESSDENIED);
  EXPECT_EQ(stream->Seek(1, STREAM_SEEK_SET, nullptr), S_OK);
  EXPECT_EQ(stream->Read(buffer, 8, &count), S_FALSE);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(buffer[0], 2);
  EXPECT_EQ(stream->Seek(-5, STREAM_SEEK_CUR, nullptr), STG_E_INVALIDFUNCTION);
}

}  // namespace
}  // namespace vx::com
