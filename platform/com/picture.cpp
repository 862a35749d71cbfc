// The OLE picture stand-in: decodes a Windows bitmap file into pixels and answers its size.
#include "platform/com/picture.h"

#include <vector>

#include "platform/com/dispatch.h"

namespace vx::com {
namespace {

constexpr std::int32_t kMaxSide = 16384;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 24;
constexpr std::uint64_t kMaxFileBytes = 14 + 124 + kMaxPixels * 4 + 4 * kMaxSide;

const InterfaceDescription& PictureDescription() {
  static const InterfaceDescription description{
      u"IPictureDisp",
      IPictureDisp::iid,
      u"Picture object",
      TYPEFLAG_FDISPATCHABLE,
      {MethodDescription{3, u"Type", InvokeKind::PropertyGet, {}, u"the kind of picture"},
       MethodDescription{4, u"Width", InvokeKind::PropertyGet, {}, u"width in pixels"},
       MethodDescription{5, u"Height", InvokeKind::PropertyGet, {}, u"height in pixels"}}};
  return description;
}

std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
         std::uint32_t{b[at + 3]} << 24;
}
std::uint16_t Read16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

struct Decoded {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;  // top row first, 0xAARRGGBB
};

bool DecodeBitmap(const std::vector<std::uint8_t>& file, Decoded* out) {
  if (file.size() < 14 + 40 || file[0] != 'B' || file[1] != 'M') return false;
  const std::uint32_t dataOffset = Read32(file, 10);
  const std::uint32_t headerSize = Read32(file, 14);
  if (headerSize < 40 || headerSize > 124 || 14 + std::uint64_t{headerSize} > file.size()) {
    return false;
  }
  const auto width = static_cast<std::int32_t>(Read32(file, 18));
  const auto rawHeight = static_cast<std::int32_t>(Read32(file, 22));
  const std::uint16_t planes = Read16(file, 26);
  const std::uint16_t bits = Read16(file, 28);
  const std::uint32_t compression = Read32(file, 30);
  if (planes != 1 || (bits != 24 && bits != 32) || compression != 0) return false;
  if (rawHeight == INT32_MIN) return false;
  const std::int32_t height = rawHeight < 0 ? -rawHeight : rawHeight;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      std::int64_t{width} * height > kMaxPixels) {
    return false;
  }
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  if (dataOffset < 14 + headerSize || dataOffset + stride * height > file.size()) return false;
  out->width = width;
  out->height = height;
  out->pixels.assign(static_cast<std::size_t>(width) * height, 0);
  const int bytesPerPixel = bits / 8;
  for (std::int32_t row = 0; row < height; ++row) {
    // Rows are stored from the bottom up unless the height is negative.
    const std::int32_t stored = rawHeight < 0 ? row : height - 1 - row;
    const std::size_t base = dataOffset + stride * stored;
    for (std::int32_t x = 0; x < width; ++x) {
      const std::size_t at = base + std::size_t(x) * bytesPerPixel;
      const std::uint32_t alpha = bits == 32 ? file[at + 3] : 0xFF;
      out->pixels[std::size_t(row) * width + x] = alpha << 24 | std::uint32_t{file[at + 2]} << 16 |
                                                  std::uint32_t{file[at + 1]} << 8 | file[at];
    }
  }
  return true;
}

class Picture : public ComObject<IPictureDisp> {
 public:
  explicit Picture(Decoded decoded) : picture_(std::move(decoded)) {}

  std::int16_t Type() override { return PICTYPE_BITMAP; }
  std::int32_t Width() override { return picture_.width; }
  std::int32_t Height() override { return picture_.height; }
  std::uint32_t Pixel(std::int32_t x, std::int32_t y) override {
    if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) return 0;
    return picture_.pixels[std::size_t(y) * picture_.width + x];
  }

  HRESULT GetTypeInfoCount(std::uint32_t* count) override {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
  }
  HRESULT GetTypeInfo(std::uint32_t index, LCID, ITypeInfo** info) override {
    return DescribedGetTypeInfo(PictureDescription(), index, info);
  }
  HRESULT GetIDsOfNames(std::span<const std::u16string_view> names, LCID,
                        std::span<DISPID> ids) override {
    return DescribedGetIDsOfNames(PictureDescription(), names, ids);
  }
  HRESULT Invoke(DISPID member, LCID, std::uint16_t flags, DispParams& params, Variant* result,
                 ExcepInfo*, std::uint32_t*) override {
    if (HRESULT hr = CheckInvoke(PictureDescription(), member, flags, params, nullptr);
        FAILED(hr)) {
      return hr;
    }
    if (!result) return S_OK;
    switch (member) {
      case 3:
        *result = Variant(Type());
        break;
      case 4:
        *result = Variant(Width());
        break;
      default:
        *result = Variant(Height());
        break;
    }
    return S_OK;
  }

 private:
  Decoded picture_;
};

}  // namespace

HRESULT OleLoadPicture(IStream* stream, std::int32_t size, bool, const IID& iid, void** picture) {
  if (!picture) return E_POINTER;
  *picture = nullptr;
  if (!stream || size < 0) return E_INVALIDARG;
  std::uint64_t total = 0;
  std::uint64_t position = 0;
  if (HRESULT hr = stream->Size(&total); FAILED(hr)) return hr;
  if (HRESULT hr = stream->Seek(0, STREAM_SEEK_CUR, &position); FAILED(hr)) return hr;
  std::uint64_t wanted = position < total ? total - position : 0;
  if (size > 0 && static_cast<std::uint64_t>(size) < wanted) wanted = size;
  if (wanted > kMaxFileBytes) return CTL_E_INVALIDPICTURE;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(wanted));
  std::uint32_t read = 0;
  if (HRESULT hr = stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read);
      FAILED(hr)) {
    return hr;
  }
  bytes.resize(read);
  Decoded decoded;
  if (!DecodeBitmap(bytes, &decoded)) return CTL_E_INVALIDPICTURE;
  auto object = MakeComObject<Picture>(std::move(decoded));
  return object->QueryInterface(iid, picture);
}

}  // namespace vx::com
