// Named file mappings over POSIX shared memory.
#include "platform/filemap/filemap.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/base/utf.h"

namespace vx::filemap {
namespace {

thread_local std::uint32_t lastError = 0;

std::uint32_t ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
      return ERROR_ACCESS_DENIED;
    default:
      return ERROR_INVALID_PARAMETER;
  }
}

}  // namespace

std::string SharedMemoryName(std::u16string_view mappingName) {
  std::string name = "/vornetrix-" + std::to_string(::getuid()) + "-";
  if (const char* session = std::getenv("VORNETRIX_FILEMAP_SESSION"); session && *session) {
    name += std::string(session) + "-";
  }
  for (const char c : Utf16ToUtf8(mappingName))
    name.push_back(c == '/' ? '_' : c);
  return name;
}

MappingHandle::~MappingHandle() {
  if (fd_ >= 0) ::close(fd_);
}

MappingHandle& MappingHandle::operator=(MappingHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

MappedView::~MappedView() {
  if (address_) ::munmap(const_cast<void*>(address_), size_);
}

MappedView::MappedView(MappedView&& other) noexcept
    : address_(other.address_), size_(other.size_), mappedEmpty_(other.mappedEmpty_) {
  other.address_ = nullptr;
  other.size_ = 0;
}

MappedView& MappedView::operator=(MappedView&& other) noexcept {
  if (this != &other) {
    if (address_) ::munmap(const_cast<void*>(address_), size_);
    address_ = other.address_;
    size_ = other.size_;
    mappedEmpty_ = other.mappedEmpty_;
    other.address_ = nullptr;
    other.size_ = 0;
  }
  return *this;
}

MappingHandle OpenFileMappingW(std::uint32_t access, std::u16string_view name) {
  if (access != FILE_MAP_READ || name.empty()) {
    lastError = ERROR_INVALID_PARAMETER;
    return {};
  }
  const int fd = ::shm_open(SharedMemoryName(name).c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) {
    lastError = ErrorFromErrno(errno);
    return {};
  }
  lastError = 0;
  return MappingHandle(fd);
}

MappedView MapViewOfFile(const MappingHandle& mapping, std::uint32_t access) {
  struct stat info {};
  if (!mapping || access != FILE_MAP_READ || ::fstat(mapping.fd(), &info) != 0) {
    lastError = ERROR_INVALID_PARAMETER;
    return {};
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  if (size == 0) return MappedView::Empty();
  void* address = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, mapping.fd(), 0);
  if (address == MAP_FAILED) {
    lastError = ErrorFromErrno(errno);
    return {};
  }
  lastError = 0;
  return MappedView(address, size);
}

std::uint32_t GetLastError() {
  return lastError;
}

PublishedMapping::PublishedMapping(std::u16string_view name, std::span<const std::uint8_t> bytes)
    : name_(SharedMemoryName(name)) {
  ::shm_unlink(name_.c_str());
  const int fd = ::shm_open(name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error_ = errno;
    return;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error_ = written < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  ::close(fd);
  ok_ = error_ == 0;
  if (!ok_) ::shm_unlink(name_.c_str());
}

PublishedMapping::~PublishedMapping() {
  if (ok_) ::shm_unlink(name_.c_str());
}

}  // namespace vx::filemap
