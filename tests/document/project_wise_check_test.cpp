// The document check with the shipped test connector, created through the registry and
// connected through the application's COM add-ins collection as the host does it.
#include "document/project_wise_check.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

#include "document/project_wise_connector.h"
#include "document/test_connector/test_connector.h"
#include "platform/com/activation.h"
#include "platform/registry/registry.h"
#include "platform/window/window.h"
#include "resources/addin_resources.h"
#include "resources/project_wise_dialog.h"
#include "tests/addin/addin_fixture.h"

namespace vx {
namespace {

class ProjectWiseCheck : public testing::AddinFixture {
 protected:
  ProjectWiseCheck() { addin->InitApp(application().get()); }
  // The check runs inside the add-in's entry points, in the add-in's resource context.
  int Check() {
    ui::ModuleStateScope scope(resources::AddinModule());
    return CheckProjectWise(*addin);
  }
  ~ProjectWiseCheck() override {
    if (connector) connector->OnDisconnection(office::ext_dm_HostShutdown, nullptr);
  }

  // Registers the built connector module and loads it as an add-in of the application.
  void InstallConnector(bool connect = true) {
    const char* bin = std::getenv("VORNETRIX_BIN");
    const auto path = std::filesystem::canonical(std::filesystem::path(bin) / "VornetrixPW.so");
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr);
    auto registerServer =
        reinterpret_cast<com::DllRegisterServerFunction>(dlsym(module, "DllRegisterServer"));
    ASSERT_EQ(registerServer(), com::S_OK);
    if (!connect) return;
    com::CLSID clsid;
    ASSERT_EQ(com::CLSIDFromProgID(kProjectWiseProgId, &clsid), com::S_OK);
    connector = com::CreateInstance<office::_IDTExtensibility2>(clsid);
    ASSERT_TRUE(connector);
    auto comAddIn = host.AddComAddIn(kProjectWiseProgId);
    ASSERT_EQ(connector->OnConnection(application().get(), office::ext_cm_Startup,
                                      com::ComPtr<com::IDispatch>(comAddIn).get(), nullptr),
              com::S_OK);
  }

  void Configure(std::uint32_t status, const char16_t* document = nullptr,
                 const char16_t* fail = nullptr) {
    reg::RegKey key;
    key.Create(reg::HKEY_CURRENT_USER, pwtest::kSettingsKey, reg::KEY_ALL_ACCESS);
    key.SetDword(u"Status", status);
    if (document) key.SetString(u"Document", document);
    if (fail) key.SetString(u"Fail", fail);
  }
  std::u16string Journal() {
    reg::RegKey key;
    std::u16string journal;
    if (key.Open(reg::HKEY_CURRENT_USER, pwtest::kSettingsKey, reg::KEY_QUERY_VALUE) ==
        reg::ERROR_SUCCESS) {
      key.QueryString(u"Journal", &journal);
    }
    return journal;
  }
  int Saves() { return host.state().workbooks[0]->model().saveCount; }
  // The dialog's next run presses this button.
  void Press(int button) {
    presenter.QueueModal([button, this](ui::Dialog& dialog) -> std::intptr_t {
      dialogCaption = dialog.Caption();
      dialogText = dialog.GetDlgItem(resources::IDC_PW_DOCUMENT)->text();
      win::SendMessageW(dialog.GetSafeHwnd(), win::WM_COMMAND, static_cast<win::WPARAM>(button), 0);
      return ui::IDCANCEL;
    });
  }

  com::ComPtr<office::_IDTExtensibility2> connector;
  std::u16string dialogCaption;
  std::u16string dialogText;
};

TEST_F(ProjectWiseCheck, WithoutTheConnectorTheImportGoesOn) {
  EXPECT_EQ(Check(), 6);  // not installed
  InstallConnector(false);
  EXPECT_EQ(Check(), 6);  // installed, not loaded in the application
  EXPECT_EQ(Journal(), u"");
  EXPECT_TRUE(presenter.boxes().empty());
}

TEST_F(ProjectWiseCheck, NoWorkbookOpenAnswersAtOnce) {
  InstallConnector();
  host.state().workbooks.clear();
  EXPECT_EQ(Check(), 6);
  EXPECT_EQ(Journal(), u"");
}

TEST_F(ProjectWiseCheck, ADocumentIsSavedAndTheChoiceSentWithItsLink) {
  InstallConnector();
  const struct {
    int button;
    std::u16string journal;
  } cases[] = {
      {ui::IDOK, u"SendChoice pw:doc 1010\nSetDocumentLink pw:doc?\n"},
      {resources::IDC_PW_UPDATE_SERVER, u"SendChoice pw:doc 1010\nSetDocumentLink pw:doc\n"},
      {resources::IDC_PW_FREE, u"SendChoice pw:doc 1013\nSetDocumentLink pw:doc?\n"},
      {ui::IDCANCEL, u"SendChoice pw:doc 1013\nSetDocumentLink pw:doc\n"},
  };
  int saves = Saves();
  for (const auto& c : cases) {
    reg::RegDeleteTreeW(reg::HKEY_CURRENT_USER, pwtest::kSettingsKey);
    Configure(0, u"pw:doc");
    Press(c.button);
    EXPECT_EQ(Check(), 6) << c.button;
    EXPECT_EQ(Journal(), u"QueryDocument\n" + c.journal) << c.button;
    EXPECT_EQ(Saves(), ++saves);
    EXPECT_EQ(dialogCaption, u"Vornetrix for ProjectWise");
    EXPECT_EQ(dialogText, u"Document: Book1.xlsx");
  }
  EXPECT_TRUE(presenter.boxes().empty());
}

TEST_F(ProjectWiseCheck, WithoutTheDocumentTheUserMayUseTheLocalPath) {
  InstallConnector();
  const struct {
    std::uint32_t status;
    const char16_t* document;
    int answer;
    int result;
    std::u16string question;
    std::u16string journal;
  } cases[] = {
      {50000, u"", ui::IDNO, 7,
       u"Cannot find Book1.xlsx on the active ProjectWise datasource. Are you sure you want to "
       u"use the local path of the workbook for the imported table?",
       u"QueryDocument\n"},
      {50000, u"", ui::IDYES, 6, {}, u"QueryDocument\nSetDocumentLink /data/books/Book1.xlsx\n"},
      {7, u"**Server is down..", ui::IDYES, 6,
       u"Server is down. Are you sure you want to use the local path of the workbook for the "
       u"imported table?",
       u"QueryDocument\nSetDocumentLink /data/books/Book1.xlsx\n"},
      {7, u"*Refused", ui::IDNO, 7, {}, u"QueryDocument\n"},
  };
  for (const auto& c : cases) {
    reg::RegDeleteTreeW(reg::HKEY_CURRENT_USER, pwtest::kSettingsKey);
    Configure(c.status, c.document);
    presenter.Clear();
    presenter.QueueAnswer(c.answer);
    EXPECT_EQ(Check(), c.result) << c.status;
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_EQ(presenter.boxes()[0].type, ui::MB_YESNO);
    if (!c.question.empty()) EXPECT_EQ(presenter.boxes()[0].text, c.question);
    EXPECT_EQ(Journal(), c.journal);
  }
}

TEST_F(ProjectWiseCheck, SilentAnswers) {
  InstallConnector();
  const struct {
    std::uint32_t status;
    const char16_t* document;
    const char16_t* fail;
    int result;
  } cases[] = {
      {7, u"Refused without a mark", nullptr, 7},  // an error without a message
      {0, u"", nullptr, 7},                        // a document without its text
      {0, u"pw:doc", u"SendChoice", 6},            // a failing connector lets the import go on
      {0, u"pw:doc", u"QueryDocument", 6},
  };
  for (const auto& c : cases) {
    reg::RegDeleteTreeW(reg::HKEY_CURRENT_USER, pwtest::kSettingsKey);
    Configure(c.status, c.document, c.fail);
    presenter.Clear();
    EXPECT_EQ(Check(), c.result) << c.status;
    EXPECT_TRUE(presenter.boxes().empty());
  }
}

TEST_F(ProjectWiseCheck, FinishRunsTheCheckAndImportWorksheetDoesNot) {
  InstallConnector();
  Configure(50000);
  presenter.QueueAnswer(ui::IDNO);
  addin->Vornetrix_Finish();
  EXPECT_EQ(Journal(), u"QueryDocument\n");
  addin->ImportWorksheet(0);
  EXPECT_EQ(Journal(), u"QueryDocument\n");
}

}  // namespace
}  // namespace vx
