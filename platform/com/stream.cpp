/*
 * Serves IStream reads and seeks over a borrowed byte span, keeping only a 64-bit seek position
 * beside it, and refuses writes. CreateReadOnlyMemoryStream builds the object through
 * MakeComObject, so the returned ComPtr holds its single starting reference.
 */
#include "platform/com/stream.h"

#include <algorithm>
#include <cstring>

namespace vx::com {
namespace {

class MemoryStream : public ComObject<IStream> {
 public:
  explicit MemoryStream(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  HRESULT Read(void* buffer, std::uint32_t size, std::uint32_t* read) override {
    if (!buffer && size) return E_POINTER;
    // A seek may leave position_ past the end. Then nothing is left, no bytes are copied, and any
    // nonzero size gets S_FALSE. Example: with 10 bytes, position 8 and size 4, count is 2 and the
    // answer is S_FALSE.
    const std::uint64_t left = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
    const auto count = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, left));
    if (count) std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    if (read) *read = count;
    return count == size ? S_OK : S_FALSE;
  }
  HRESULT Write(const void*, std::uint32_t, std::uint32_t* written) override {
    if (written) *written = 0;
    return STG_E_ACCESSDENIED;
  }
  HRESULT Seek(std::int64_t move, std::uint32_t origin, std::uint64_t* position) override {
    std::int64_t base = 0;
    switch (origin) {
      case STREAM_SEEK_SET:
        break;
      case STREAM_SEEK_CUR:
        base = static_cast<std::int64_t>(position_);
        break;
      case STREAM_SEEK_END:
        base = static_cast<std::int64_t>(bytes_.size());
        break;
      default:
        return STG_E_INVALIDFUNCTION;
    }
    // Seeks to a position below zero or beyond INT64_MAX are refused, but any position past the
    // end is allowed. Example: over 10 bytes, END with move -3 lands at 7.
    if ((move < 0 && base + move < 0) || (move > 0 && base > INT64_MAX - move)) {
      return STG_E_INVALIDFUNCTION;
    }
    position_ = static_cast<std::uint64_t>(base + move);
    if (position) *position = position_;
    return S_OK;
  }
  HRESULT Size(std::uint64_t* size) override {
    if (!size) return E_POINTER;
    *size = bytes_.size();
    return S_OK;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::uint64_t position_ = 0;
};

}  // namespace

ComPtr<IStream> CreateReadOnlyMemoryStream(std::span<const std::uint8_t> bytes) {
  return MakeComObject<MemoryStream>(bytes);
}

}  // namespace vx::com
