// `vornetrix options` as a process: the sheet described on the terminal, a script of actions
// replayed, and what OK stores read back with `vornetrix settings`.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace vx {
namespace {

struct CommandRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class OptionsCommand : public ::testing::Test {
 protected:
  CommandRun Vornetrix(std::vector<std::string> arguments) {
    testing::ChildProcess child(
        testing::BuiltProgram("vornetrix"), std::move(arguments),
        {"VORNETRIX_REGISTRY=" + dir_.File("registry.sqlite3"), "HOME=" + dir_.path().string()});
    CommandRun run;
    run.exitCode = child.Wait().value_or(-1);
    run.out = child.Stdout();
    run.err = child.Stderr();
    return run;
  }
  std::string Script(const std::string& lines) {
    const std::string path = dir_.File("script.txt");
    std::ofstream(path) << lines;
    return path;
  }

  testing::TempDir dir_;
};

TEST_F(OptionsCommand, AScriptChangesTheOtherPageAndOkStoresIt) {
  const CommandRun run =
      Vornetrix({"options", "--script",
                 Script("page 3\nclick 221\ntype 227 " + dir_.File("pics") + "/\nok\n")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("dialog: Options"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("[3 Other]"), std::string::npos);
  EXPECT_NE(run.out.find("221 BUTTON \"Import the print area only\" [ ]"), std::string::npos);

  EXPECT_EQ(Vornetrix({"settings", "get", "OnlyPrintArea", "--section", "global"}).out, "1\n");
  EXPECT_EQ(Vornetrix({"settings", "get", "PicturesFolder", "--section", "global"}).out,
            dir_.File("pics") + "/\n");
}

TEST_F(OptionsCommand, CancelStoresNothing) {
  const CommandRun run = Vornetrix({"options", "--script", Script("page 3\nclick 221\ncancel\n")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(Vornetrix({"settings", "get", "OnlyPrintArea", "--section", "global"}).out, "1\n");
}

}  // namespace
}  // namespace vx
