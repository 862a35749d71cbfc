// The option file stream: signature, version, then the four page records in page order
// (layer and colour, scale, object and font, other), each field present by the version.
#include "options/option_file.h"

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

constexpr std::uintmax_t kLargestOptionFile = 64 << 20;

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

int ReadWholeFile(const std::string& path, std::vector<std::uint8_t>* bytes) {
  return ReadFileUpTo(path, kLargestOptionFile, bytes);
}

}  // namespace vx
