// The capture file: each message the receiver gets as one line of JSON. Records are
// buffered (a write per line would cost more than decoding it); every other message flushes
// what came before it, so the file is complete when an import's status line is there, and
// the rest reaches the file when it closes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

namespace vx::receiver {

class CaptureFile {
 public:
  // Throws std::runtime_error naming the file when it cannot be created.
  explicit CaptureFile(const std::string& path);

  void TableSize(std::int64_t rows, std::int64_t columns);
  void Status(std::int64_t code);
  // A WM_COPYDATA payload: a cell or object record when its size says so, else its size.
  void CopyData(std::span<const std::uint8_t> payload);

 private:
  void WriteLine(bool flush);

  static constexpr std::size_t kBufferSize = 1 << 20;

  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::string path_;
  std::string line_;  // reused for every line
};

}  // namespace vx::receiver
