// The option file stream: signature, version, then the four page records in page order
// (layer and colour, scale, object and font, other), each field present by the version.
#include "options/option_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "options/archive.h"
#include "platform/base/format.h"

namespace vx {
namespace {

// Reads or writes one field: the same function serves both directions so that the field
// order and the version conditions are written down once.
class FieldIo {
 public:
  explicit FieldIo(ArchiveReader* reader) : reader_(reader) {}
  explicit FieldIo(ArchiveWriter* writer) : writer_(writer) {}

  void Int(std::optional<std::int32_t>& field) {
    if (reader_) {
      field = reader_->ReadInt32();
    } else {
      writer_->WriteInt32(field.value_or(0));
    }
  }
  void Real(std::optional<double>& field) {
    if (reader_) {
      field = reader_->ReadDouble();
    } else {
      writer_->WriteDouble(field.value_or(0.0));
    }
  }
  void Text(std::optional<std::u16string>& field) {
    if (reader_) {
      field = reader_->ReadString();
    } else {
      writer_->WriteString(field ? *field : std::u16string());
    }
  }

 private:
  ArchiveReader* reader_ = nullptr;
  ArchiveWriter* writer_ = nullptr;
};

void LayerFields(FieldIo& io, LayerPageRecord& r, std::int32_t version) {
  io.Text(r.borderLayer);
  io.Text(r.textLayer);
  if (version > 1) {
    io.Text(r.shapeLayer);
    io.Text(r.imageLayer);
  }
  if (version > 2) io.Text(r.fillLayer);
  if (version > 3) io.Int(r.fillColorByLayer);
  io.Int(r.borderColourOption);
  io.Int(r.textColourOption);
  io.Int(r.thinColour);
  io.Int(r.thickColour);
  io.Int(r.regularColour);
  io.Int(r.boldColour);
}

void ScaleFields(FieldIo& io, ScalePageRecord& r) {
  io.Int(r.cellScaleOption);
  io.Int(r.cellScaleIndex);
  io.Real(r.cellDrawingUnits);
  io.Real(r.cellExcelPoints);
  io.Int(r.textScaleOption);
  io.Int(r.textScaleIndex);
  io.Real(r.textDrawingUnits);
  io.Real(r.textExcelPoints);
}

void ObjectFields(FieldIo& io, ObjectPageRecord& r, std::int32_t version) {
  io.Int(r.tableObject);
  io.Int(r.borderObject);
  io.Int(r.fontOption);
  io.Int(r.textObject);
  io.Int(r.importBorder);
  io.Int(r.importText);
  io.Int(r.importPattern);
  io.Int(r.importShading);
  io.Int(r.importAutoShape);
  io.Int(r.importPicture);
  io.Int(r.importChart);
  if (version > 4) {
    io.Int(r.importBits);
    io.Int(r.whiteBorder);
    io.Int(r.whiteShading);
  }
  if (version >= 6) {
    io.Int(r.hasTitleRow);
    io.Int(r.hasHeaderRow);
    io.Int(r.applyTableStyleAlign);
  }
}

// Written always; read from version 2 on. The rotation is written a second time, and the
// second copy is the one a read keeps.
void OtherFields(FieldIo& io, OtherPageRecord& r) {
  io.Real(r.rotation);
  io.Int(r.linkPathType);
  io.Text(r.picturesFolder);
  io.Int(r.offsetDescenders);
  io.Text(r.descenderCharacters);
  io.Real(r.rotation);
  io.Real(r.descenderOffset);
}

void AllFields(FieldIo& io, OptionFileContents& contents, std::int32_t version, bool reading) {
  LayerFields(io, contents.layer, version);
  ScaleFields(io, contents.scale);
  ObjectFields(io, contents.object, version);
  if (!reading || version >= 2) OtherFields(io, contents.other);
}

constexpr off_t kLargestOptionFile = 64 << 20;

}  // namespace

OptionFileRead ReadOptionFile(std::span<const std::uint8_t> bytes, std::u16string_view fileName) {
  OptionFileRead result;
  ArchiveReader reader(bytes);
  try {
    const std::u16string signature = reader.ReadString();
    result.version = reader.ReadInt32();
    if (signature != kOptionFileSignature || result.version > kOptionFileVersion) {
      result.status = OptionFileRead::Status::kNotOptionsFile;
      return result;
    }
    FieldIo io(&reader);
    AllFields(io, result.contents, result.version, true);
  } catch (const ArchiveError& error) {
    result.status = OptionFileRead::Status::kReadError;
    result.error = error.kind() == ArchiveError::Kind::kEndOfFile
                       ? Format(u"Unexpected end of file while reading %s.", fileName)
                       : Format(u"%s holds a malformed string; reading stopped.", fileName);
  }
  return result;
}

std::vector<std::uint8_t> OptionFileHeader() {
  ArchiveWriter writer;
  writer.WriteString(kOptionFileSignature);
  writer.WriteInt32(kOptionFileVersion);
  return writer.bytes();
}

std::vector<std::uint8_t> WriteOptionFile(const OptionFileContents& contents) {
  ArchiveWriter writer;
  writer.WriteString(kOptionFileSignature);
  writer.WriteInt32(kOptionFileVersion);
  OptionFileContents copy = contents;
  FieldIo io(&writer);
  AllFields(io, copy, kOptionFileVersion, false);
  return writer.bytes();
}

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

int ReadWholeFile(const std::string& path, std::vector<std::uint8_t>* bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat info {};
  int error = 0;
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (!S_ISREG(info.st_mode)) {
    error = EISDIR;
  } else if (info.st_size > kLargestOptionFile) {
    error = EFBIG;
  }
  bytes->clear();
  std::uint8_t buffer[65536];
  while (error == 0) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    if (bytes->size() + static_cast<std::size_t>(got) > kLargestOptionFile) {
      error = EFBIG;
      break;
    }
    bytes->insert(bytes->end(), buffer, buffer + got);
  }
  ::close(fd);
  return error;
}

}  // namespace vx
