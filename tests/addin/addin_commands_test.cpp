// The commands, reached through the dispatch interface by name as the ribbon calls them.
#include <filesystem>
#include <fstream>

#include "addin/ixvx_addin.h"
#include "platform/base/utf.h"
#include "platform/com/dispatch.h"
#include "platform/registry/registry.h"
#include "platform/shell/shell.h"
#include "resources/addin_resources.h"
#include "tests/addin/addin_fixture.h"

namespace vx {
namespace {

using testing::AddinFixture;

class RecordingOpener : public shell::Opener {
 public:
  bool Open(const std::string& path) override {
    opened.push_back(path);
    return true;
  }
  std::vector<std::string> opened;
};

class AddinCommands : public AddinFixture {
 protected:
  AddinCommands() {
    shell::SetOpener(&opener);
    addin->InitApp(application().get());
    presenter.Clear();
  }
  ~AddinCommands() override { shell::SetOpener(nullptr); }

  // Calls a method of IXVXAddin by name through IDispatch, as a ribbon callback does.
  void Call(std::u16string_view name, std::vector<com::Variant> args = {}) {
    com::CallMethod(com::ComPtr<com::IDispatch>(static_cast<IXVXAddin*>(addin.get())).get(), name,
                    std::move(args));
  }

  void SetInstallPath(std::u16string_view path) {
    reg::RegKey key;
    ASSERT_EQ(key.Create(reg::HKEY_LOCAL_MACHINE, u"software\\Zeqor\\Zeqor2025\\Vornetrix",
                         reg::KEY_ALL_ACCESS),
              reg::ERROR_SUCCESS);
    ASSERT_EQ(key.SetString(u"Path", path), reg::ERROR_SUCCESS);
  }

  RecordingOpener opener;
};

TEST_F(AddinCommands, HelpOpensTheHelpFileOfTheInstallationFolder) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir.path() / "vx");
  for (auto file : {dir.path() / "vx" / "Vornetrix.chm", dir.path() / "Vornetrix.chm"}) {
    std::ofstream(file) << "help";
  }
  const std::u16string base = Utf8ToUtf16(dir.path().string());
  const struct {
    std::u16string path;
    std::filesystem::path opened;
  } cases[] = {
      {base + u"/vx/", dir.path() / "vx" / "Vornetrix.chm"},
      {base + u"/vx", dir.path() / "Vornetrix.chm"},  // its last component is not a folder
  };
  for (const auto& c : cases) {
    opener.opened.clear();
    SetInstallPath(c.path);
    Call(u"OnRibbonHelp", {com::Variant()});
    EXPECT_EQ(opener.opened, std::vector<std::string>{c.opened.string()});
  }
}

TEST_F(AddinCommands, HelpWithoutAUsableInstallationFolderUsesTheModulesFolder) {
  // The add-in is linked into this test program: the module is the program itself.
  const std::filesystem::path module(
      Utf16ToUtf8(shell::GetModuleFileNameW(resources::AddinModule()->anchor)));
  const auto help = module.parent_path() / "Vornetrix.chm";
  std::ofstream(help) << "help";
  for (std::u16string path : {std::u16string(), std::u16string(200, u'x')}) {  // none; too long
    opener.opened.clear();
    if (!path.empty()) SetInstallPath(path);
    Call(u"Vornetrix_Help");
    EXPECT_EQ(opener.opened, std::vector<std::string>{help.string()});
  }
  std::filesystem::remove(help);
}

TEST_F(AddinCommands, OptionsRunsTheOptionsSheetModally) {
  std::u16string shown;
  presenter.QueueModal([&](ui::Dialog& dialog) -> std::intptr_t {
    shown = dialog.Caption();
    return ui::IDCANCEL;
  });
  Call(u"OnRibbonOptions", {com::Variant()});
  EXPECT_FALSE(shown.empty());
  EXPECT_TRUE(presenter.boxes().empty());
}

TEST_F(AddinCommands, ImportWorksheetRunsTheDriverWithoutTheDocumentCheck) {
  ActivateSheet(1);  // the chart sheet
  Call(u"ImportWorksheet", {com::Variant(std::int32_t{1})});
  EXPECT_EQ(presenter.texts(), std::vector<std::u16string>{u"Invalid active worksheet: 0x0, 1394"});
}

TEST_F(AddinCommands, DispatchRefusesUnknownNamesAndWrongArguments) {
  auto dispatch = com::ComPtr<com::IDispatch>(static_cast<IXVXAddin*>(addin.get()));
  EXPECT_THROW(com::CallMethod(dispatch.get(), u"NoSuchMethod"), com::ComError);
  EXPECT_THROW(com::CallMethod(dispatch.get(), u"ImportWorksheet"), com::ComError);
  EXPECT_THROW(com::CallMethod(dispatch.get(), u"ImportWorksheet", {com::Variant(u"x")}),
               com::ComError);
  EXPECT_EQ(com::GetTypeName(dispatch.get()), u"IXVXAddin");
}

}  // namespace
}  // namespace vx
