// The add-in module as the host meets it: loaded from the registry, asked for its factory.
#include <cstdlib>
#include <filesystem>

#include "addin/ixvx_addin.h"
#include "addin/module.h"
#include "addin/vornetrix_app.h"
#include "platform/base/utf.h"
#include "platform/com/activation.h"
#include "platform/registry/registry.h"
#include "tests/addin/addin_fixture.h"

namespace vx {
namespace {

using testing::AddinFixture;

class AddinModule : public AddinFixture {
 protected:
  // Registers the built module for its class, as registration will.
  void RegisterBuiltModule() {
    const char* bin = std::getenv("VORNETRIX_BIN");
    ASSERT_NE(bin, nullptr);
    const auto module = std::filesystem::path(bin) / "Vornetrix.so";
    ASSERT_TRUE(std::filesystem::exists(module));
    reg::RegKey key;
    ASSERT_EQ(key.Create(reg::HKEY_CLASSES_ROOT,
                         u"CLSID\\" + com::FormatGuid(CLSID_XVXAddin) + u"\\InprocServer32",
                         reg::KEY_ALL_ACCESS),
              reg::ERROR_SUCCESS);
    key.SetString(nullptr, Utf8ToUtf16(module.string()));
    reg::RegKey progId;
    progId.Create(reg::HKEY_CLASSES_ROOT, u"Vornetrix.VX2025.1\\CLSID", reg::KEY_ALL_ACCESS);
    progId.SetString(nullptr, com::FormatGuid(CLSID_XVXAddin));
  }
};

TEST_F(AddinModule, FactoryOnlyForItsOwnClass) {
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(GetAddinClassObject(com::MakeGuid("{00000000-0000-0000-0000-000000000001}"),
                                com::IClassFactory::iid, &object),
            com::CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
}

TEST_F(AddinModule, TheApplicationObjectHoldsTheModuleStateForTheModulesLife) {
  const AddinModuleState* state = TheApp().moduleState();
  ASSERT_NE(state, nullptr) << "started with the module";
  ASSERT_EQ(state->classes.size(), 1u);
  EXPECT_EQ(state->classes[0].clsid, CLSID_XVXAddin);
  EXPECT_EQ(state->libid, LIBID_VORNETRIXLib);
  EXPECT_TRUE(std::filesystem::path(Utf16ToUtf8(state->moduleFile)).is_absolute());

  // After exit the module hands out no factory and registers nothing, until started again.
  EXPECT_EQ(TheApp().ExitInstance(), 0);
  com::ComPtr<com::IClassFactory> factory;
  EXPECT_EQ(GetAddinClassObject(CLSID_XVXAddin, com::IClassFactory::iid, factory.PutVoid()),
            com::CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(RegisterAddinServer(), com::E_UNEXPECTED);
  EXPECT_TRUE(TheApp().InitInstance());
  EXPECT_EQ(GetAddinClassObject(CLSID_XVXAddin, com::IClassFactory::iid, factory.PutVoid()),
            com::S_OK);
}

TEST_F(AddinModule, CanUnloadOnlyWhenNothingOfItIsAlive) {
  addin = nullptr;  // the fixture's object
  EXPECT_EQ(CanUnloadAddin(), com::S_OK);
  com::ComPtr<com::IClassFactory> factory;
  ASSERT_EQ(GetAddinClassObject(CLSID_XVXAddin, com::IClassFactory::iid, factory.PutVoid()),
            com::S_OK);
  EXPECT_EQ(CanUnloadAddin(), com::S_FALSE);
  com::ComPtr<IXVXAddin> object;
  ASSERT_EQ(factory->CreateInstance(nullptr, IXVXAddin::iid, object.PutVoid()), com::S_OK);
  factory = nullptr;
  EXPECT_EQ(CanUnloadAddin(), com::S_FALSE);
  object->InitApp(application().get());  // makes the signal window
  auto extensibility = object.As<office::_IDTExtensibility2>();
  object = nullptr;
  EXPECT_EQ(CanUnloadAddin(), com::S_FALSE);
  extensibility->OnDisconnection(office::ext_dm_HostShutdown, nullptr);
  extensibility = nullptr;
  EXPECT_EQ(CanUnloadAddin(), com::S_OK);
}

TEST_F(AddinModule, TheBuiltModuleIsCreatedThroughTheRegistryAndConnects) {
  RegisterBuiltModule();
  com::CLSID clsid;
  ASSERT_EQ(com::CLSIDFromProgID(u"Vornetrix.VX2025.1", &clsid), com::S_OK);
  com::HRESULT status = com::E_FAIL;
  auto extensibility = com::CreateInstance<office::_IDTExtensibility2>(clsid, &status);
  ASSERT_EQ(status, com::S_OK);
  auto comAddIn = host.AddComAddIn(u"Vornetrix.VX2025");
  EXPECT_EQ(extensibility->OnConnection(application().get(), office::ext_cm_Startup,
                                        com::ComPtr<com::IDispatch>(comAddIn).get(), nullptr),
            com::S_OK);
  // Another program reaches the add-in through the COM add-ins collection.
  auto published = comAddIn->Object().As<IXVXAddin>();
  ASSERT_TRUE(published);
  EXPECT_EQ(com::GetTypeName(comAddIn->Object().get()), u"IXVXAddin");
  EXPECT_EQ(extensibility->OnDisconnection(office::ext_dm_HostShutdown, nullptr), com::S_OK);
}

TEST_F(AddinModule, UnregisteredClassesAndMissingModulesFail) {
  com::HRESULT status = com::S_OK;
  EXPECT_FALSE(com::CreateInstance<IXVXAddin>(CLSID_XVXAddin, &status));
  EXPECT_EQ(status, com::REGDB_E_CLASSNOTREG);
  reg::RegKey key;
  key.Create(reg::HKEY_CLASSES_ROOT,
             u"CLSID\\" + com::FormatGuid(CLSID_XVXAddin) + u"\\InprocServer32",
             reg::KEY_ALL_ACCESS);
  key.SetString(nullptr, u"/nonexistent/Vornetrix.so");
  EXPECT_FALSE(com::CreateInstance<IXVXAddin>(CLSID_XVXAddin, &status));
  EXPECT_EQ(status, com::CO_E_DLLNOTFOUND);
}

}  // namespace
}  // namespace vx
