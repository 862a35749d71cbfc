// Named mappings: published by one side, opened read-only by name on the other, gone with
// their publisher.
#include "platform/filemap/filemap.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vx::filemap {
namespace {

class FilemapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VORNETRIX_FILEMAP_SESSION", std::to_string(::getpid()).c_str(), 1);
  }
};

TEST_F(FilemapTest, OpensWhatIsPublishedForReadingOnly) {
  EXPECT_FALSE(OpenFileMappingW(FILE_MAP_READ, u"block"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  {
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5};
    PublishedMapping published(u"block", bytes);
    ASSERT_TRUE(published.ok());
    const MappingHandle mapping = OpenFileMappingW(FILE_MAP_READ, u"block");
    ASSERT_TRUE(mapping);
    const MappedView view = MapViewOfFile(mapping, FILE_MAP_READ);
    ASSERT_TRUE(view);
    EXPECT_EQ(std::vector<std::uint8_t>(view.bytes().begin(), view.bytes().end()), bytes);
    EXPECT_FALSE(OpenFileMappingW(0x2, u"block"));  // only read access exists
  }
  EXPECT_FALSE(OpenFileMappingW(FILE_MAP_READ, u"block"));
}

TEST_F(FilemapTest, NamesArePerUserAndSession) {
  const std::string name = SharedMemoryName(u"44B6A251/x");
  EXPECT_EQ(name, "/vornetrix-" + std::to_string(::getuid()) + "-" + std::to_string(::getpid()) +
                      "-44B6A251_x");
  PublishedMapping empty(u"empty", {});
  ASSERT_TRUE(empty.ok());
  const MappedView view = MapViewOfFile(OpenFileMappingW(FILE_MAP_READ, u"empty"), FILE_MAP_READ);
  EXPECT_TRUE(view);
  EXPECT_TRUE(view.bytes().empty());
}

}  // namespace
}  // namespace vx::filemap
