#include "receiver/capture_file.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "receiver/cell_record_json.h"
#include "receiver/json_writer.h"
#include "receiver/object_record_json.h"

namespace vx::receiver {

CaptureFile::CaptureFile(const std::string& path)
    : file_(std::fopen(path.c_str(), "wb")), path_(path) {
  if (!file_) throw std::runtime_error(path + ": " + std::strerror(errno));
  std::setvbuf(file_.get(), nullptr, _IOFBF, kBufferSize);
}

void CaptureFile::TableSize(std::int64_t rows, std::int64_t columns) {
  line_.clear();
  JsonObjectWriter json(line_);
  json.Text("msg", "tablesize");
  json.Integer("rows", rows);
  json.Integer("cols", columns);
  json.End();
  WriteLine(true);
}

void CaptureFile::Status(std::int64_t code) {
  line_.clear();
  JsonObjectWriter json(line_);
  json.Text("msg", "status");
  json.Integer("code", code);
  json.End();
  WriteLine(true);
}

void CaptureFile::CopyData(std::span<const std::uint8_t> payload) {
  line_.clear();
  if (IsCellRecord(payload)) {
    AppendCellRecordJson(line_, payload);
    WriteLine(false);
    return;
  }
  if (IsObjectRecord(payload)) {
    AppendObjectRecordJson(line_, payload);
    WriteLine(false);
    return;
  }
  JsonObjectWriter json(line_);
  json.Text("msg", "copydata");
  json.Integer("size", static_cast<std::int64_t>(payload.size()));
  json.End();
  WriteLine(true);
}

void CaptureFile::WriteLine(bool flush) {
  line_.push_back('\n');
  std::fwrite(line_.data(), 1, line_.size(), file_.get());
  if (flush) std::fflush(file_.get());
}

}  // namespace vx::receiver
