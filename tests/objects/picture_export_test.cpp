// Picture files: the pictures folder and its settings, file names with their stamps and
// uniqueness numbers, and the clipboard's image or metafile written to a file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "objects/picture_export.h"
#include "options/settings_names.h"
#include "options/settings_store.h"
#include "platform/base/utf.h"
#include "platform/clipboard/clipboard.h"
#include "platform/excel/shapes.h"
#include "platform/ui/presenter.h"
#include "tests/support/temp_dir.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// A clock at a fixed local time that records the waits instead of sleeping.
class FixedClock final : public WaitClock {
 public:
  FixedClock() {
    std::tm local{};
    local.tm_year = 2025 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 11;
    local.tm_hour = 23;
    local.tm_min = 45;
    local.tm_sec = 30;
    local.tm_isdst = -1;
    now_ = std::chrono::system_clock::from_time_t(std::mktime(&local));
  }
  void Sleep(std::chrono::milliseconds duration) override { waits.push_back(duration.count()); }
  std::chrono::system_clock::time_point Now() override { return now_; }

  std::vector<long long> waits;

 private:
  std::chrono::system_clock::time_point now_;
};

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class PictureExport : public ::testing::Test {
 protected:
  void SetUp() override {
    CRegistry::SetRoot(reg::HKEY_CURRENT_USER, kCompanyKey);
    SetFolder(pictures());
    clip::EmptyClipboard();
  }
  void TearDown() override { clip::EmptyClipboard(); }
  void SetFolder(const std::string& folder) {
    CRegistry::WriteString(kGlobalSection, settings::PicturesFolder.name, Utf8ToUtf16(folder));
  }
  std::string pictures() const { return dir.File("pictures"); }

  testing::TempRegistry registry;
  testing::TempDir dir;
  ui::RecordingPresenter presenter;
  ui::ScopedPresenter presenterScope{presenter};
  FixedClock clock;
};

TEST_F(PictureExport, NamesFromTheWorkbookOrTheTimeStamp) {
  const std::u16string folder = Utf8ToUtf16(pictures()) + u"/";
  EXPECT_EQ(MakePictureFileName(2, u"/books", u"Budget.xlsx", u"Sheet1", excel::msoPicture, clock),
            folder + u"Budget_Sheet1_pic2");
  EXPECT_EQ(MakePictureFileName(3, u"", u"Book1", u"Sheet1", excel::msoChart, clock),
            folder + u"202512112345_Sheet1chart3.png");
  EXPECT_EQ(MakePictureFileName(7, u"/books", u"a.b.xlsx", u"S", excel::msoAutoShape, clock),
            folder + u"a.b_S_wmf7.wmf");
  EXPECT_TRUE(fs::is_directory(pictures())) << "the folder is created";
}

TEST_F(PictureExport, NamesNeverLeaveThePicturesFolder) {
  const std::u16string path = MakePictureFileName(1, u"/books", u"../../x.xlsx",
                                                  u"../../etc/pass\nwd", excel::msoChart, clock);
  const std::u16string folder = Utf8ToUtf16(pictures()) + u"/";
  ASSERT_EQ(path.substr(0, folder.size()), folder);
  EXPECT_EQ(path.substr(folder.size()).find(u'/'), std::u16string::npos) << Utf16ToUtf8(path);
}

TEST_F(PictureExport, AFileThatCannotBeWrittenGetsTheUniquenessNumber) {
  const std::u16string first =
      MakePictureFileName(3, u"/books", u"Budget.xlsx", u"Sheet1", excel::msoChart, clock);
  fs::create_directory(Utf16ToUtf8(first));  // stands where the file would go: not writable
  const std::u16string second =
      MakePictureFileName(3, u"/books", u"Budget.xlsx", u"Sheet1", excel::msoChart, clock);
  // Seconds from 1 February 2020 to 11 December 2025, 23:45:30 local time.
  std::tm start{};
  start.tm_year = 120;
  start.tm_mon = 1;
  start.tm_mday = 1;
  start.tm_isdst = -1;
  const auto seconds = std::chrono::system_clock::to_time_t(clock.Now()) - std::mktime(&start);
  EXPECT_EQ(second, Utf8ToUtf16(pictures()) + u"/Budget_Sheet1_chart3" +
                        AsciiToUtf16(std::to_string(seconds)) + u".png");
}

TEST_F(PictureExport, FolderSettings) {
  // Empty: the default folder below the documents folder, never the root.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", dir.path().c_str(), 1);
  SetFolder("");
  EXPECT_EQ(GetPicturesFolder(), Utf8ToUtf16(dir.File("Documents/Vornetrix Pictures/")));
  // An absolute folder that does not exist is created when its parent exists.
  SetFolder(dir.File("new"));
  EXPECT_EQ(GetPicturesFolder(), Utf8ToUtf16(dir.File("new")) + u"/");
  EXPECT_TRUE(fs::is_directory(dir.File("new")));
  // A relative folder below a drawing folder whose parent is missing: the default folder.
  SetFolder("relative");
  CRegistry::WriteString(kGlobalSection, settings::CurDrawingFolder.name,
                         Utf8ToUtf16(dir.File("missing/drawings")));
  const std::u16string fallback = GetPicturesFolder();
  EXPECT_EQ(fallback, Utf8ToUtf16(dir.File("Documents/Vornetrix Pictures/")));
  setenv("HOME", home.c_str(), 1);
}

TEST_F(PictureExport, TheFirstImageFormatOnTheClipboardIsWritten) {
  const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 1, 2, 3};
  clip::SetClipboardData(clip::RegisterClipboardFormatW(u"Art::GVML ClipFormat"),
                         clip::GlobalBlock({1, 2}));
  clip::SetClipboardData(clip::RegisterClipboardFormatW(u"PNG"), clip::GlobalBlock(png));
  clip::SetClipboardData(clip::RegisterClipboardFormatW(u"JFIF"), clip::GlobalBlock({0xFF, 0xD8}));
  const std::u16string base = Utf8ToUtf16(dir.File("Budget_Sheet1_pic2"));
  EXPECT_EQ(SaveClipboardPicture(base, clock), base + u".png");
  EXPECT_EQ(ReadBytes(dir.File("Budget_Sheet1_pic2.png")), png);
  EXPECT_TRUE(presenter.texts().empty());
}

TEST_F(PictureExport, PictureFailures) {
  const std::u16string base = Utf8ToUtf16(dir.File("none"));
  // No image format: nothing written, no message.
  clip::SetClipboardData(clip::CF_UNICODETEXT, clip::GlobalBlock({'a', 0}));
  EXPECT_EQ(SaveClipboardPicture(base, clock), u"");
  // A file that cannot be created: the message with the system's error code.
  clip::SetClipboardData(clip::RegisterClipboardFormatW(u"GIF"), clip::GlobalBlock({'G', 'I'}));
  const std::u16string missing = Utf8ToUtf16(dir.File("no/such/folder/pic"));
  EXPECT_EQ(SaveClipboardPicture(missing, clock), u"");
  EXPECT_EQ(presenter.texts(), (std::vector<std::u16string>{u"Failed to save the picture file: " +
                                                            missing + u".gif. Error Code: 2."}));
  // A clipboard held open by someone else cannot be read as a data object.
  ASSERT_TRUE(clip::OpenClipboard());
  EXPECT_EQ(SaveClipboardPicture(base, clock), u"");
  clip::CloseClipboard();
  EXPECT_EQ(presenter.texts().back(), u"Failed to read the picture data.");
}

TEST_F(PictureExport, MetafileFromTheClipboard) {
  const std::string path = dir.File("shape.wmf");
  EXPECT_FALSE(SaveClipboardMetafile(Utf8ToUtf16(path))) << "no metafile";
  clip::MetafilePicture picture;
  picture.metafile = {1, 0, 9, 0, 0, 3};
  clip::SetClipboardMetafile(picture);
  EXPECT_FALSE(SaveClipboardMetafile(u""));
  EXPECT_TRUE(SaveClipboardMetafile(Utf8ToUtf16(path)));
  EXPECT_EQ(ReadBytes(path), picture.metafile);
  EXPECT_TRUE(clip::OpenClipboard()) << "closed again";
  clip::CloseClipboard();
}

}  // namespace
}  // namespace vx
