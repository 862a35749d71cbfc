/*
 * Tests the parsing of a layer block: UTF-16 text whose marker lines carry a '|'-separated layer
 * list, with one name starred as current, and a colour list that fills a 257-entry colour table.
 * The same parser is reached from plain text, from little-endian bytes that end at the first NUL,
 * and from the block published under kLayerBlockName in a named file mapping. The last test starts
 * the receiver program to publish a file's block. It checks that the block disappears once the
 * receiver exits on SIGTERM, and that a missing file makes the receiver fail.
 */
#include "options/layer_block.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <csignal>
#include <fstream>

#include "platform/base/utf.h"
#include "platform/filemap/filemap.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace vx {
namespace {

// Mappings of this process only, so that tests running side by side do not meet.
const bool kOwnSession =
    ::setenv("VORNETRIX_FILEMAP_SESSION", std::to_string(::getpid()).c_str(), 1) == 0;

// Joins a marker and its payload with ':' as the separator. EdgeCases shows that the parser
// accepts any single character in that place.
std::u16string LayerLine(std::u16string_view payload) {
  return std::u16string(kLayerLineMarker) + u":" + std::u16string(payload);
}
std::u16string ColourLine(std::u16string_view payload) {
  return std::u16string(kColourLineMarker) + u":" + std::u16string(payload);
}

// A leading '*' marks the current layer and is stripped from the stored name. Each colour item
// keeps its number as value and its position as name. Entries past the given items stay zero with
// an empty name, so "0|255|65535" fills three of the 257.
TEST(LayerBlock, ExampleGivesLayersCurrentLayerAndColours) {
  const LayerBlock block =
      ParseLayerBlockText(LayerLine(u"0|*Walls|Text") + u"\n" + ColourLine(u"0|255|65535"));
  EXPECT_EQ(block.layers, (std::vector<std::u16string>{u"0", u"Walls", u"Text"}));
  EXPECT_EQ(block.currentLayer, u"Walls");
  ASSERT_TRUE(block.colours);
  ASSERT_EQ(block.colours->size(), 257u);
  EXPECT_EQ((*block.colours)[0], (controls::ColourEntry{0x000000, u"0"}));
  EXPECT_EQ((*block.colours)[1], (controls::ColourEntry{0x0000FF, u"1"}));
  EXPECT_EQ((*block.colours)[2], (controls::ColourEntry{0x00FFFF, u"2"}));
  EXPECT_EQ((*block.colours)[3], (controls::ColourEntry{0, u""}));
}

TEST(LayerBlock, EdgeCases) {
  // A layer line alone; "**" adds one "*"; empty items and lines are skipped; the
  // separator after the marker may be any character.
  LayerBlock block =
      ParseLayerBlockText(u"\n\n" + std::u16string(kLayerLineMarker) + u"#||**|a b|\n");
  EXPECT_EQ(block.layers, (std::vector<std::u16string>{u"*", u"a b"}));
  EXPECT_FALSE(block.colours);

  // A bare marker, or a marker with only its separator, carries nothing.
  block = ParseLayerBlockText(std::u16string(kLayerLineMarker) + u"\n" +
                              std::u16string(kColourLineMarker));
  EXPECT_TRUE(block.layers.empty());
  EXPECT_FALSE(block.colours);

  // Non-numbers read as 0, numbers keep their low 24 bits, past 257 items are dropped.
  std::u16string many;
  // 300 extra items push the list well past 257 entries, so only the first 257 survive.
  for (int i = 0; i < 300; ++i)
    many += u"7|";
  // 16777471 is 0x1000FF, and keeping its low 24 bits leaves 0xFF. -1 keeps all 24 bits as
  // 0xFFFFFF. "red" is not a number and reads as 0.
  block = ParseLayerBlockText(ColourLine(u"red|16777471|-1|" + many));
  ASSERT_TRUE(block.colours);
  ASSERT_EQ(block.colours->size(), 257u);
  EXPECT_EQ((*block.colours)[0].colour, 0u);
  EXPECT_EQ((*block.colours)[1].colour, 0xFFu);
  EXPECT_EQ((*block.colours)[2].colour, 0xFFFFFFu);
  // Entry 256 is the last one kept, and like every entry its name is its index.
  EXPECT_EQ((*block.colours)[256], (controls::ColourEntry{7, u"256"}));
}

// The text is turned into little-endian UTF-16 bytes, the form ParseLayerBlock reads. The NUL
// after the first line ends the text, so layer C is never seen.
TEST(LayerBlock, TextEndsAtTheFirstNulOrTheEndOfTheView) {
  std::u16string text = LayerLine(u"A|B");
  text += u'\0';
  text += u"\n" + LayerLine(u"C");
  std::vector<std::uint8_t> bytes;
  for (const char16_t c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  EXPECT_EQ(ParseLayerBlock(bytes).layers, (std::vector<std::u16string>{u"A", u"B"}));
  // Without a NUL the view's end ends the text; an odd last byte is dropped.
  bytes.resize(2 * LayerLine(u"A|B").size() + 1);
  EXPECT_EQ(ParseLayerBlock(bytes).layers, (std::vector<std::u16string>{u"A", u"B"}));
}

// Before anything is published the read finds no block. The mapping made by PublishedMapping lasts
// as long as `published`, and the same call then finds and parses its bytes.
TEST(LayerBlock, ReadsThePublishedMapping) {
  EXPECT_FALSE(ReadPublishedLayerBlock());
  const std::u16string text = LayerLine(u"Zeta|*Alpha") + u"\n";
  std::vector<std::uint8_t> bytes;
  for (const char16_t c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  filemap::PublishedMapping published(kLayerBlockName, bytes);
  ASSERT_TRUE(published.ok());
  const auto block = ReadPublishedLayerBlock();
  ASSERT_TRUE(block);
  EXPECT_EQ(block->layers, (std::vector<std::u16string>{u"Zeta", u"Alpha"}));
}

TEST(LayerBlock, TheReceiverProgramPublishesALayerFileUntilStopped) {
  testing::TempDir dir;
  const std::string file = dir.File("layers.txt");
  // The file is written in UTF-8 with a non-ASCII layer name, which must come back through the
  // receiver and the mapping as the same UTF-16 name.
  std::ofstream(file) << Utf16ToUtf8(LayerLine(u"0|*W\u00E4nde|Text") + u"\n" +
                                     ColourLine(u"0|255"));
  testing::ChildProcess receiver(testing::BuiltProgram("vornetrix-receiver"),
                                 {"--publish-layers", file});
  std::optional<LayerBlock> block;
  // Polls until the child process has published a block. If it never does, the receiver's stderr
  // is printed.
  ASSERT_TRUE(testing::WaitUntil([&] { return (block = ReadPublishedLayerBlock()).has_value(); }))
      << receiver.Stderr();
  EXPECT_EQ(block->layers, (std::vector<std::u16string>{u"0", u"W\u00E4nde", u"Text"}));
  EXPECT_EQ(block->currentLayer, u"W\u00E4nde");
  receiver.Signal(SIGTERM);
  EXPECT_EQ(receiver.Wait(), 0);
  EXPECT_FALSE(ReadPublishedLayerBlock()) << "withdrawn when the receiver stops";

  // A missing input file makes the receiver exit with status 1 and name the file on stderr.
  testing::ChildProcess missing(testing::BuiltProgram("vornetrix-receiver"),
                                {"--publish-layers", dir.File("none.txt")});
  EXPECT_EQ(missing.Wait(), 1);
  EXPECT_NE(missing.Stderr().find("none.txt"), std::string::npos) << missing.Stderr();
}

}  // namespace
}  // namespace vx
