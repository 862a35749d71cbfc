// The host as a user runs it: `vornetrix register` writes the registration, a fresh host
// process loads the add-in from the registry alone, lists its ribbon and presses its
// buttons; add-ins that cannot be loaded are reported and the others go on.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/utf.h"
#include "platform/registry/reg_file.h"
#include "platform/registry/registry.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace vx {
namespace {

using nlohmann::json;

struct CommandRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class HostCommands : public ::testing::Test {
 protected:
  CommandRun Vornetrix(std::vector<std::string> arguments) {
    testing::ChildProcess child(
        testing::BuiltProgram("vornetrix"), std::move(arguments),
        {"VORNETRIX_REGISTRY=" + registry_.storePath(), "VORNETRIX_OPENER=" + opener_});
    CommandRun run;
    run.exitCode = child.Wait().value_or(-1);
    run.out = child.Stdout();
    run.err = child.Stderr();
    return run;
  }
  static std::string Built(const std::string& name) {
    return std::filesystem::canonical(testing::BuiltProgram(name)).string();
  }
  std::vector<json> Capture() const {
    std::vector<json> messages;
    std::ifstream in(capture_);
    for (std::string line; std::getline(in, line);)
      messages.push_back(json::parse(line));
    return messages;
  }
  std::vector<std::pair<int, int>> Tables() const {
    std::vector<std::pair<int, int>> tables;
    for (const auto& m : Capture()) {
      if (m["msg"] == "tablesize") tables.emplace_back(m["rows"], m["cols"]);
    }
    return tables;
  }
  // Registers a class and its add-in key by hand (this process shares the store).
  static void RegisterFaultyAddin(const std::string& progId, const std::string& clsid,
                                  const std::string& module) {
    const std::string text =
        "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\" + progId + "\\CLSID]\n@=\"" +
        clsid + "\"\n\n[HKEY_CLASSES_ROOT\\CLSID\\" + clsid + "\\InprocServer32]\n@=\"" + module +
        "\"\n\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\Excel\\Addins\\" + progId +
        "]\n\"LoadBehavior\"=dword:00000003\n";
    ASSERT_EQ(reg::ImportRegData(text).status, reg::ERROR_SUCCESS);
  }
  static std::string Journal() {
    reg::RegKey key;
    std::u16string journal;
    key.Open(reg::HKEY_CURRENT_USER, u"Software\\Zeqor\\VornetrixPW\\TestConnector",
             reg::KEY_QUERY_VALUE);
    key.QueryString(u"Journal", &journal);
    return Utf16ToUtf8(journal);
  }

  testing::TempRegistry registry_;
  testing::TempDir dir_;
  std::string capture_ = dir_.File("capture.jsonl");
  std::string opened_ = dir_.File("opened.txt");
  std::string opener_ = dir_.File("opener.sh");
  const std::string book_ = VX_SAMPLE_WORKBOOK;

  void SetUp() override {
    std::ofstream(opener_) << "#!/bin/sh\necho \"$1\" > '" << opened_ << "'\n";
    std::filesystem::permissions(opener_, std::filesystem::perms::owner_all);
  }
};

constexpr char kRibbon[] =
    "add-in Vornetrix.VX2025 \"Vornetrix2025\"\n"
    "  tab VornetrixTab \"Vornetrix\"\n"
    "    group Zeqor_Vornetrix_AutoCAD \"Vornetrix For AutoCAD 2025\"\n"
    "      button Vornetrix_Finish \"Finish\" onAction=OnRibbonFinish\n"
    "      button Vornetrix_RangeImport \"Range Import\" onAction=OnRibbonRangeImport\n"
    "      button Vornetrix_Options \"Options\" onAction=OnRibbonOptions\n"
    "      button Vornetrix_Help \"Help\" onAction=OnRibbonHelp\n";

TEST_F(HostCommands, RegisteredAddinIsLoadedFromTheRegistryAndItsButtonsPressed) {
  // Nothing registered: nothing loaded, no button to press.
  EXPECT_EQ(Vornetrix({"ribbon"}).out, "");
  CommandRun run = Vornetrix({"finish", book_, "--capture", capture_});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("no loaded add-in offers a ribbon button Vornetrix_Finish"),
            std::string::npos);

  run = Vornetrix({"register"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "DllRegisterServer in " + Built("Vornetrix.so") + " succeeded.\n");
  run = Vornetrix({"ribbon"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, kRibbon);
  EXPECT_EQ(run.err, "");

  run = Vornetrix({"finish", book_, "--capture", capture_});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Tables(), (std::vector<std::pair<int, int>>{{9, 6}}));

  run = Vornetrix({"range-import", book_, "--select", "B3:C4,E5", "--capture", capture_});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Tables(), (std::vector<std::pair<int, int>>{{2, 2}, {1, 1}}));

  // Help opens the help file of the installation folder.
  std::ofstream(dir_.File("Vornetrix.chm")) << "help";
  reg::RegKey install;
  install.Create(reg::HKEY_LOCAL_MACHINE, u"software\\Zeqor\\Zeqor2025\\Vornetrix",
                 reg::KEY_ALL_ACCESS);
  install.SetString(u"Path", Utf8ToUtf16(dir_.path().string() + "/"));
  run = Vornetrix({"help"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(testing::WaitUntil([this] { return std::filesystem::exists(opened_); }));
  std::string opened;
  ASSERT_TRUE(testing::WaitUntil([&] {
    opened.clear();
    std::getline(std::ifstream(opened_), opened);
    return !opened.empty();
  }));
  EXPECT_EQ(opened, dir_.File("Vornetrix.chm"));

  run = Vornetrix({"unregister"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Vornetrix({"ribbon"}).out, "");
}

TEST_F(HostCommands, FinishRunsTheDocumentCheckWithTheTestConnector) {
  ASSERT_EQ(Vornetrix({"register"}).exitCode, 0);
  CommandRun run = Vornetrix({"register", Built("VornetrixPW.so")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The connector answers that the workbook is a document; nobody is at the terminal, so
  // the dialog is cancelled: action 1013, the link without "?", and the import goes on.
  run = Vornetrix({"finish", book_, "--capture", capture_});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("dialog: Vornetrix for ProjectWise"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Document: price-list.xlsx"), std::string::npos) << run.err;
  EXPECT_EQ(Tables(), (std::vector<std::pair<int, int>>{{9, 6}}));
  EXPECT_EQ(Journal(),
            "QueryDocument\nSendChoice pw:\\\\Vornetrix\\price-list.xlsx 1013\n"
            "SetDocumentLink pw:\\\\Vornetrix\\price-list.xlsx\n")
      << run.err;
}

TEST_F(HostCommands, AddinsThatCannotBeLoadedAreReportedAndTheOthersGoOn) {
  ASSERT_EQ(Vornetrix({"register"}).exitCode, 0);
  RegisterFaultyAddin("Faulty.Missing", "{0FA17A00-0000-4000-8000-0000000000AA}",
                      dir_.File("nowhere.so"));
  RegisterFaultyAddin("Faulty.NoEntry", "{0FA17A00-0000-4000-8000-0000000000BB}",
                      Built("NoEntryPoints.so"));
  RegisterFaultyAddin("Faulty.Factory", "{0FA17A00-0000-4000-8000-000000000001}",
                      Built("FaultyAddin.so"));
  RegisterFaultyAddin("Faulty.Ribbon", "{0FA17A00-0000-4000-8000-000000000002}",
                      Built("FaultyAddin.so"));
  const CommandRun run = Vornetrix({"ribbon"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, kRibbon);
  for (const std::string expected :
       {"add-in Faulty.Missing not loaded: cannot load its module: ",
        "add-in Faulty.NoEntry not loaded: cannot load its module: ",
        "add-in Faulty.Factory not loaded: the class could not be created: ",
        "add-in Faulty.Ribbon not loaded: its ribbon markup was refused: the markup is not "
        "well-formed XML"}) {
    EXPECT_NE(run.err.find(expected), std::string::npos) << expected << "\n" << run.err;
  }
  EXPECT_NE(run.err.find("no DllGetClassObject"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("(0x8007000E)"), std::string::npos) << run.err;
}

TEST_F(HostCommands, RegistrationFailuresAreClear) {
  CommandRun run = Vornetrix({"register", dir_.File("nowhere.so")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("no module file"), std::string::npos) << run.err;
  run = Vornetrix({"register", Built("NoEntryPoints.so")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("has no entry point DllRegisterServer"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace vx
