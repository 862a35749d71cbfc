// IStream: a sequence of bytes read (and written) through a seek pointer, and the read-only
// stream over bytes in memory that a picture is loaded from.
#pragma once

#include <cstdint>
#include <span>

#include "platform/com/unknown.h"

namespace vx::com {

constexpr std::uint32_t STREAM_SEEK_SET = 0;
constexpr std::uint32_t STREAM_SEEK_CUR = 1;
constexpr std::uint32_t STREAM_SEEK_END = 2;
constexpr HRESULT STG_E_ACCESSDENIED = MakeHResult(0x80030005);
constexpr HRESULT STG_E_INVALIDFUNCTION = MakeHResult(0x80030001);

struct IStream : IUnknown {
  static constexpr IID iid = MakeGuid("{0000000C-0000-0000-C000-000000000046}");
  using Base = IUnknown;

  // Reads up to `size` bytes; S_FALSE when fewer were left.
  virtual HRESULT Read(void* buffer, std::uint32_t size, std::uint32_t* read) = 0;
  virtual HRESULT Write(const void* buffer, std::uint32_t size, std::uint32_t* written) = 0;
  virtual HRESULT Seek(std::int64_t move, std::uint32_t origin, std::uint64_t* position) = 0;
  // The stream's size in bytes (what Stat reports as cbSize).
  virtual HRESULT Size(std::uint64_t* size) = 0;
};

// A stream over `bytes`, which must outlive it (a module's resource); writes are refused.
ComPtr<IStream> CreateReadOnlyMemoryStream(std::span<const std::uint8_t> bytes);

}  // namespace vx::com
