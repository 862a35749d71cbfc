// Named file mappings: one process publishes a block of shared memory under a name, others
// open it by that name and map it for reading. The Linux implementation is POSIX shared
// memory, named per user (the session namespace of the platform): "/vornetrix-<uid>-<name>",
// or "/vornetrix-<uid>-<session>-<name>" when $VORNETRIX_FILEMAP_SESSION names a session of
// its own (tests, side-by-side runs).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vx::filemap {

constexpr std::uint32_t FILE_MAP_READ = 0x4;
constexpr std::uint32_t ERROR_FILE_NOT_FOUND = 2;
constexpr std::uint32_t ERROR_ACCESS_DENIED = 5;
constexpr std::uint32_t ERROR_INVALID_PARAMETER = 87;

// The shared-memory object name that a mapping name stands for.
std::string SharedMemoryName(std::u16string_view mappingName);

// An open mapping (the handle OpenFileMappingW gives); closed when it goes.
class MappingHandle {
 public:
  MappingHandle() = default;
  explicit MappingHandle(int fd) : fd_(fd) {}
  ~MappingHandle();
  MappingHandle(MappingHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  MappingHandle& operator=(MappingHandle&& other) noexcept;
  explicit operator bool() const { return fd_ >= 0; }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// A mapped view of a whole mapping, read-only; unmapped when it goes.
class MappedView {
 public:
  MappedView() = default;
  MappedView(const void* address, std::size_t size) : address_(address), size_(size) {}
  ~MappedView();
  MappedView(MappedView&& other) noexcept;
  MappedView& operator=(MappedView&& other) noexcept;
  explicit operator bool() const { return address_ != nullptr || mappedEmpty_; }
  std::span<const std::uint8_t> bytes() const {
    return {static_cast<const std::uint8_t*>(address_), size_};
  }
  static MappedView Empty() {
    MappedView view;
    view.mappedEmpty_ = true;
    return view;
  }

 private:
  const void* address_ = nullptr;
  std::size_t size_ = 0;
  bool mappedEmpty_ = false;
};

// Opens the mapping published under `name`, for reading only (FILE_MAP_READ is the one
// access there is). An empty handle when there is none; GetLastError tells why.
MappingHandle OpenFileMappingW(std::uint32_t access, std::u16string_view name);
// Maps the whole mapping for reading; an empty view on failure.
MappedView MapViewOfFile(const MappingHandle& mapping, std::uint32_t access);
std::uint32_t GetLastError();

// The publishing side (the drawing-side receiver, tests): a mapping that holds `bytes`
// under `name` for the life of the object, replacing any earlier one of that name.
class PublishedMapping {
 public:
  PublishedMapping(std::u16string_view name, std::span<const std::uint8_t> bytes);
  ~PublishedMapping();
  PublishedMapping(const PublishedMapping&) = delete;
  PublishedMapping& operator=(const PublishedMapping&) = delete;
  // False when the mapping could not be made (then errorNumber holds errno).
  bool ok() const { return ok_; }
  int errorNumber() const { return error_; }

 private:
  std::string name_;
  bool ok_ = false;
  int error_ = 0;
};

}  // namespace vx::filemap
