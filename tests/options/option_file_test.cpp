/*
 * Tests the archive format that option files use, and the option file format built on it. Wide
 * strings carry a tag and a length whose width grows with the string. An option file is a
 * signature string, an int32 version and then the layer, scale, object and other records, whose
 * fields are read only when the version calls for them. Reading gives a status of kOk,
 * kNotOptionsFile or kReadError and keeps whatever was read before a cut. Saving goes through
 * ReplaceFileContents and reads back with ReadWholeFile, and both report failures as errno values.
 */
#include "options/option_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "options/archive.h"
#include "tests/support/temp_dir.h"

namespace vx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes each UTF-16 unit low byte first, the layout the archive uses for wide strings, as the
// header test below relies on.
Bytes Utf16le(std::u16string_view text) {
  Bytes bytes;
  for (const char16_t c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  return bytes;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Gives every record non-default values, so that a round trip fails if any field is dropped or
// read into the wrong place. other.rotation 12.5 is located again by its bytes in the rotation
// test.
OptionFileContents FullContents() {
  OptionFileContents c;
  c.layer = {u"Borders", u"Texts", u"Shapes", u"Images", u"", 1, 2, 0, 3, 4, 5, 6};
  c.scale = {1, 24, 1.0, 48.0, 0, -1, 2.5, 72.0};
  c.object = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0x121, 1, 0, 1, 0, 1};
  c.other = {12.5, 2, u"pics/", 1, u"gjq", 0.75};
  return c;
}

// After the FF FE FF tag, a length below 255 takes one byte. FF followed by a word holds lengths
// up to 0xFFFD. Larger lengths take FF FF FF followed by a dword, so 0xFFFE is written as FF FF FF
// FE FF 00 00. Each case must also read back exactly, leaving no bytes over.
TEST(ArchiveString, LengthFormsAndTagAsWritten) {
  struct Case {
    std::size_t length;
    Bytes prefix;
  };
  const Case cases[] = {
      {0, {0xFF, 0xFE, 0xFF, 0x00}},
      {254, {0xFF, 0xFE, 0xFF, 0xFE}},
      {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
      {0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
      {0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {0x10000, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    ArchiveWriter writer;
    const std::u16string text(c.length, u'x');
    writer.WriteString(text);
    const Bytes& bytes = writer.bytes();
    ASSERT_EQ(bytes.size(), c.prefix.size() + 2 * c.length) << c.length;
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin())) << c.length;
    ArchiveReader reader(bytes);
    EXPECT_EQ(reader.ReadString(), text) << c.length;
    EXPECT_EQ(reader.remaining(), 0u);
  }
}

// Without the tag, the length counts single bytes that are decoded through the Windows code page.
// In the first string, 04 announces four bytes and E9 reads as é.
TEST(ArchiveString, ReadsSingleByteStringsInTheWindowsCodePage) {
  const Bytes bytes = {0x04, 'c', 'a', 'f', 0xE9, 0xFF, 0x02, 0x00, 0x80, 'x'};
  ArchiveReader reader(bytes);
  EXPECT_EQ(reader.ReadString(), u"café");
  EXPECT_EQ(reader.ReadString(), u"€x");  // the word length form, single bytes
}

// Each length claims far more than the input holds, and the reader must throw kBadString before
// reserving that much. The quad case gives a 64-bit count after the dword escape FFFFFFFF. The
// dword case asks for 0x40000000 units. The byte case asks for five single bytes when only two
// follow.
TEST(ArchiveString, LengthsBeyondTheInputStopWithoutAllocating) {
  // 64-bit length form after the 32-bit escape, and a 32-bit length, both far too long.
  const Bytes quad = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a',  0};
  const Bytes dword = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x40};
  const Bytes byteLength = {0x05, 'a', 'b'};
  for (const Bytes& bytes : {quad, dword, byteLength}) {
    ArchiveReader reader(bytes);
    try {
      reader.ReadString();
      ADD_FAILURE() << "read past the end";
    } catch (const ArchiveError& error) {
      EXPECT_EQ(error.kind(), ArchiveError::Kind::kBadString);
    }
  }
  const Bytes cut = {0xFF, 0xFE};  // ends inside the length
  ArchiveReader reader(cut);
  EXPECT_THROW(reader.ReadString(), ArchiveError);
}

// The header is the FF FE FF tag, the length byte 0x11 for the 17-unit signature, the signature in
// UTF-16LE and version 6 as a little-endian int32. OptionFileHeader must produce the same bytes.
TEST(OptionFile, SavedFileStartsWithTagSignatureAndVersion) {
  const Bytes bytes = WriteOptionFile(FullContents());
  const Bytes expected =
      Concat({{0xFF, 0xFE, 0xFF, 0x11}, Utf16le(u"Vornetrix Options"), {0x06, 0x00, 0x00, 0x00}});
  ASSERT_GE(bytes.size(), expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin()));
  EXPECT_EQ(OptionFileHeader(), expected);
}

// A full round trip gives status kOk, version 6 and equal contents. The rotation double appears
// twice in a saved file. Overwriting the first 12.5 with 99.0 still reads back 12.5, which shows
// that the later copy is the one kept.
TEST(OptionFile, RoundTripsEveryFieldAndTheSecondRotationWins) {
  OptionFileRead read = ReadOptionFile(WriteOptionFile(FullContents()), u"a.opt");
  ASSERT_EQ(read.status, OptionFileRead::Status::kOk);
  EXPECT_EQ(read.version, 6);
  EXPECT_EQ(read.contents, FullContents());

  // Field 45 overwrites field 40: patch the first rotation and read again.
  Bytes bytes = WriteOptionFile(FullContents());
  ArchiveWriter probe;
  probe.WriteDouble(12.5);
  // Finds the first place where the eight bytes of 12.5 occur. The patch relies on no earlier
  // field sharing those bytes.
  const auto first =
      std::search(bytes.begin(), bytes.end(), probe.bytes().begin(), probe.bytes().end());
  ASSERT_NE(first, bytes.end());
  ArchiveWriter other;
  other.WriteDouble(99.0);
  std::copy(other.bytes().begin(), other.bytes().end(), first);
  EXPECT_EQ(ReadOptionFile(bytes, u"a.opt").contents.other.rotation, 12.5);
}

// A file of an older version, written field by field as that version had them.
Bytes VersionFile(std::int32_t version) {
  // The writer follows these version gates. Shape and image layers come after version 1, the fill
  // layer after 2 and the fill-by-layer int after 3. Three import ints come after 4 and three more
  // ints from 6. The whole other record is written from version 2 on. The reader must apply the
  // same gates to stay in step with the bytes.
  ArchiveWriter w;
  w.WriteString(u"Vornetrix Options");
  w.WriteInt32(version);
  w.WriteString(u"B");
  w.WriteString(u"T");
  if (version > 1) {
    w.WriteString(u"S");
    w.WriteString(u"I");
  }
  if (version > 2) w.WriteString(u"F");
  if (version > 3) w.WriteInt32(1);
  // Six layer ints, 0 to 5, so the last of them, which the v1 check reads as boldColour, is 5.
  for (int i = 0; i < 6; ++i)
    w.WriteInt32(i);
  // The scale record is two ints, two doubles, two ints and two doubles. The second int, 3, is
  // what the v1 check reads as cellScaleIndex.
  w.WriteInt32(1);
  w.WriteInt32(3);
  w.WriteDouble(1);
  w.WriteDouble(72);
  w.WriteInt32(0);
  w.WriteInt32(0);
  w.WriteDouble(1);
  w.WriteDouble(72);
  // Eleven object flags that alternate 0 and 1.
  for (int i = 0; i < 11; ++i)
    w.WriteInt32(i % 2);
  if (version > 4) {
    w.WriteInt32(0x100);
    w.WriteInt32(1);
    w.WriteInt32(1);
  }
  if (version >= 6) {
    for (int i = 0; i < 3; ++i)
      w.WriteInt32(0);
  }
  // The other record has two doubles, 5 and 6, in rotation place. The v2 check reads rotation as
  // 6, the later one, as in the full round trip.
  if (version >= 2) {
    w.WriteDouble(5);
    w.WriteInt32(1);
    w.WriteString(u"p/");
    w.WriteInt32(1);
    w.WriteString(u"gj");
    w.WriteDouble(6);
    w.WriteDouble(0.5);
  }
  return w.bytes();
}

// Fields that a version lacks stay at their defaults. v1 has no shape, image or fill layer, no
// import bits and an empty other record. v5 has the import bits 0x100 but not the header row flag,
// which only version 6 adds.
TEST(OptionFile, VersionConditions) {
  const OptionFileRead v1 = ReadOptionFile(VersionFile(1), u"v1.opt");
  ASSERT_EQ(v1.status, OptionFileRead::Status::kOk);
  EXPECT_EQ(v1.contents.layer.borderLayer, u"B");
  EXPECT_FALSE(v1.contents.layer.shapeLayer);
  EXPECT_FALSE(v1.contents.layer.imageLayer);
  EXPECT_FALSE(v1.contents.layer.fillLayer);
  EXPECT_FALSE(v1.contents.layer.fillColorByLayer);
  EXPECT_EQ(v1.contents.layer.boldColour, 5);
  EXPECT_EQ(v1.contents.scale.cellScaleIndex, 3);
  EXPECT_EQ(v1.contents.object.importChart, 0);
  EXPECT_FALSE(v1.contents.object.importBits);
  EXPECT_FALSE(v1.contents.object.whiteBorder);
  EXPECT_FALSE(v1.contents.object.hasTitleRow);
  EXPECT_EQ(v1.contents.other, OtherPageRecord{});

  const OptionFileRead v2 = ReadOptionFile(VersionFile(2), u"v2.opt");
  EXPECT_EQ(v2.contents.layer.imageLayer, u"I");
  EXPECT_FALSE(v2.contents.layer.fillLayer);
  EXPECT_EQ(v2.contents.other.rotation, 6.0);
  EXPECT_EQ(v2.contents.other.descenderOffset, 0.5);

  const OptionFileRead v5 = ReadOptionFile(VersionFile(5), u"v5.opt");
  ASSERT_EQ(v5.status, OptionFileRead::Status::kOk);
  EXPECT_EQ(v5.contents.layer.fillColorByLayer, 1);
  EXPECT_EQ(v5.contents.object.importBits, 0x100);
  EXPECT_FALSE(v5.contents.object.hasHeaderRow);
  EXPECT_EQ(v5.contents.other.picturesFolder, u"p/");

  // -3 fails every greater-than gate, so the file holds only the v1 fields, and it still reads as
  // kOk. Version 6 passes every gate.
  EXPECT_EQ(ReadOptionFile(VersionFile(-3), u"n.opt").status, OptionFileRead::Status::kOk);
  EXPECT_EQ(ReadOptionFile(VersionFile(6), u"n.opt").status, OptionFileRead::Status::kOk);
}

// A signature that differs only in case, and version 7 above the supported 6, both give
// kNotOptionsFile and leave the contents at their defaults. Byte 38 is the version's low byte: 3
// tag bytes, 1 length byte and 34 signature bytes.
TEST(OptionFile, RejectsOtherSignaturesAndLaterVersions) {
  ArchiveWriter lowerCase;
  lowerCase.WriteString(u"vornetrix options");
  lowerCase.WriteInt32(6);
  Bytes version7 = WriteOptionFile(FullContents());
  version7[38] = 7;
  for (const Bytes& bytes : {lowerCase.bytes(), version7}) {
    const OptionFileRead read = ReadOptionFile(bytes, u"x.opt");
    EXPECT_EQ(read.status, OptionFileRead::Status::kNotOptionsFile);
    EXPECT_EQ(read.contents, OptionFileContents{});
  }
}

// Every proper prefix, down to zero bytes, must give kReadError with the file's name in the
// message. Rotation stays unset after a cut at half the file, because the other record comes last.
TEST(OptionFile, TruncatedFilesKeepWhatWasReadAndSayWhy) {
  const Bytes whole = WriteOptionFile(FullContents());
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const OptionFileRead read = ReadOptionFile(std::span(whole).first(size), u"cut.opt");
    ASSERT_EQ(read.status, OptionFileRead::Status::kReadError) << size;
    EXPECT_NE(read.error.find(u"cut.opt"), std::u16string::npos);
  }
  // Cut inside the scale record: the layer record is whole, the scale record partly read.
  const OptionFileRead partial = ReadOptionFile(std::span(whole).first(whole.size() / 2), u"c");
  EXPECT_EQ(partial.contents.layer, FullContents().layer);
  EXPECT_FALSE(partial.contents.other.rotation);
}

// Both helpers return 0 or an errno value. After a save the folder holds exactly one entry, so no
// temporary file is left behind. A missing parent folder gives ENOENT, and reading a folder gives
// EISDIR.
TEST(OptionFile, SaveReplacesTheFileOnlyWhenWhollyWritten) {
  testing::TempDir dir;
  const std::string path = dir.File("a.opt");
  const Bytes bytes = WriteOptionFile(FullContents());
  ASSERT_EQ(ReplaceFileContents(path, bytes), 0);
  Bytes back;
  ASSERT_EQ(ReadWholeFile(path, &back), 0);
  EXPECT_EQ(back, bytes);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  EXPECT_EQ(ReplaceFileContents(dir.File("missing/a.opt"), bytes), ENOENT);
  EXPECT_EQ(ReadWholeFile(dir.File("none.opt"), &back), ENOENT);
  EXPECT_EQ(ReadWholeFile(dir.path().string(), &back), EISDIR);
}

}  // namespace
}  // namespace vx
