#include "platform/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/base/utf.h"

namespace vx {

int ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return errno;
  int error = 0;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error = written < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  // A new file gets the permissions a plain create would give it.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (error == 0 && ::fchmod(fd, 0666 & ~mask) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.c_str());
  return error;
}

int ReadFileUpTo(const std::string& path, std::uintmax_t limit, std::vector<std::uint8_t>* bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat info {};
  int error = 0;
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (!S_ISREG(info.st_mode)) {
    error = EISDIR;
  } else if (static_cast<std::uintmax_t>(info.st_size) > limit) {
    error = EFBIG;
  }
  bytes->clear();
  std::uint8_t buffer[65536];
  while (error == 0) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    if (bytes->size() + static_cast<std::size_t>(got) > limit) {
      error = EFBIG;
      break;
    }
    bytes->insert(bytes->end(), buffer, buffer + got);
  }
  ::close(fd);
  return error;
}

int CreateFolder(std::u16string_view path) {
  return ::mkdir(Utf16ToUtf8(path).c_str(), 0777) == 0 ? 0 : errno;
}

bool PathExists(std::u16string_view path) {
  struct stat info {};
  return ::stat(Utf16ToUtf8(path).c_str(), &info) == 0;
}

bool ExistsButCannotBeWritten(std::u16string_view path) {
  const int fd = ::open(Utf16ToUtf8(path).c_str(), O_WRONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return false;
  }
  return errno != ENOENT;
}

}  // namespace vx
