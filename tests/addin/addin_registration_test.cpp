// Registration of the built add-in module through its exported entry points, as the
// system's registration tool calls them, and the class factory with an outer object.
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

#include "addin/ixvx_addin.h"
#include "addin/module.h"
#include "addin/type_library.h"
#include "platform/base/utf.h"
#include "platform/com/activation.h"
#include "platform/com/type_library.h"
#include "platform/registry/reg_file.h"
#include "platform/registry/registry.h"
#include "platform/registry/store.h"
#include "platform/ui/resources.h"
#include "resources/addin_resources.h"
#include "resources/binary_resources.h"
#include "tests/addin/addin_fixture.h"

namespace vx {
namespace {

// The key and everything below it as .reg text without its header; "" when missing.
std::string Dump(std::u16string_view keyPath) {
  reg::RegFileResult result;
  const std::u16string text = reg::ExportRegText(keyPath, &result);
  if (result.status != reg::ERROR_SUCCESS) return "";
  std::string lines;
  for (char c : Utf16ToUtf8(text).substr(Utf16ToUtf8(text).find('[')))
    if (c != '\r') lines.push_back(c);
  while (!lines.empty() && lines.back() == '\n')
    lines.pop_back();
  return lines;
}

// The built module, loaded as the registration tool loads it.
class BuiltModule {
 public:
  BuiltModule() {
    const char* bin = std::getenv("VORNETRIX_BIN");
    path_ = std::filesystem::canonical(std::filesystem::path(bin ? bin : ".") / "Vornetrix.so");
    handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  ~BuiltModule() {
    if (handle_) dlclose(handle_);
  }
  com::HRESULT Call(const char* entry) {
    auto function = reinterpret_cast<com::DllRegisterServerFunction>(dlsym(handle_, entry));
    return function ? function() : com::E_UNEXPECTED;
  }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
  void* handle_ = nullptr;
};

class AddinRegistration : public ::testing::Test {
 protected:
  testing::TempRegistry registry;
  BuiltModule module;
};

constexpr char kClsidKey[] = "HKEY_CLASSES_ROOT\\CLSID\\{87FCAF06-B162-41D8-9E69-B42D5EC91551}";
constexpr char16_t kAddinKey[] =
    u"HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\Excel\\Addins\\Vornetrix.VX2025";

TEST_F(AddinRegistration, RegisterWritesTheClassProgIdsTypeLibraryAndAddinKey) {
  ASSERT_EQ(module.Call("DllRegisterServer"), com::S_OK);
  EXPECT_EQ(Dump(u"HKEY_CLASSES_ROOT\\Vornetrix.VX2025.1"),
            "[HKEY_CLASSES_ROOT\\Vornetrix.VX2025.1]\n@=\"VX2025 Class\"\n\n"
            "[HKEY_CLASSES_ROOT\\Vornetrix.VX2025.1\\CLSID]\n"
            "@=\"{87FCAF06-B162-41D8-9E69-B42D5EC91551}\"");
  EXPECT_EQ(Dump(u"HKEY_CLASSES_ROOT\\Vornetrix.VX2025"),
            "[HKEY_CLASSES_ROOT\\Vornetrix.VX2025]\n@=\"VX2025 Class\"\n\n"
            "[HKEY_CLASSES_ROOT\\Vornetrix.VX2025\\CLSID]\n"
            "@=\"{87FCAF06-B162-41D8-9E69-B42D5EC91551}\"\n\n"
            "[HKEY_CLASSES_ROOT\\Vornetrix.VX2025\\CurVer]\n@=\"Vornetrix.VX2025.1\"");
  const std::string clsid = kClsidKey;
  EXPECT_EQ(Dump(Utf8ToUtf16(clsid)),
            "[" + clsid + "]\n@=\"VX2025 Class\"\n\n" + "[" + clsid + "\\InprocServer32]\n@=\"" +
                module.path() + "\"\n\"ThreadingModel\"=\"Apartment\"\n\n" + "[" + clsid +
                "\\ProgID]\n@=\"Vornetrix.VX2025.1\"\n\n" + "[" + clsid + "\\Programmable]\n\n" +
                "[" + clsid + "\\TypeLib]\n@=\"{73AC3455-3592-4439-BFD1-616CC2CEE677}\"\n\n" + "[" +
                clsid + "\\VersionIndependentProgID]\n@=\"Vornetrix.VX2025\"");
  EXPECT_EQ(Dump(kAddinKey), "[" + Utf16ToUtf8(kAddinKey) +
                                 "]\n\"CommandLineSafe\"=dword:00000001\n"
                                 "\"Description\"=\"Vornetrix2025\"\n"
                                 "\"FriendlyName\"=\"Vornetrix2025\"\n"
                                 "\"LoadBehavior\"=dword:00000003");
  const std::string library =
      Dump(u"HKEY_CLASSES_ROOT\\TypeLib\\{73AC3455-3592-4439-BFD1-616CC2CEE677}");
  EXPECT_NE(library.find("\\1.0\\409\\" + Utf16ToUtf8(com::TypeLibPlatformName()) + "]\n@=\"" +
                         module.path() + "\""),
            std::string::npos)
      << library;
  EXPECT_NE(Dump(u"HKEY_CLASSES_ROOT\\Interface\\{F335792E-571A-4ACC-A0A4-78BE4B26D927}")
                .find("@=\"IXVXAddin\""),
            std::string::npos);

  // Registering again replaces the class key whole: what was added below it goes.
  reg::RegKey extra;
  extra.Create(reg::HKEY_CLASSES_ROOT,
               u"CLSID\\{87FCAF06-B162-41D8-9E69-B42D5EC91551}\\Programmable\\Stale",
               reg::KEY_ALL_ACCESS);
  extra.Close();
  ASSERT_EQ(module.Call("DllRegisterServer"), com::S_OK);
  EXPECT_EQ(Dump(Utf8ToUtf16(clsid + "\\Programmable")), "[" + clsid + "\\Programmable]");
}

TEST_F(AddinRegistration, UnregisterRemovesWhatRegistrationWroteAndKeepsClsid) {
  reg::RegKey other;
  other.Create(reg::HKEY_CURRENT_USER, u"Software\\Microsoft\\Office\\Excel\\Addins\\Other.Addin",
               reg::KEY_ALL_ACCESS);
  other.Close();
  ASSERT_EQ(module.Call("DllRegisterServer"), com::S_OK);
  ASSERT_EQ(module.Call("DllUnregisterServer"), com::S_OK);
  for (const char16_t* gone :
       {u"HKEY_CLASSES_ROOT\\Vornetrix.VX2025.1", u"HKEY_CLASSES_ROOT\\Vornetrix.VX2025",
        u"HKEY_CLASSES_ROOT\\CLSID\\{87FCAF06-B162-41D8-9E69-B42D5EC91551}", kAddinKey,
        u"HKEY_CLASSES_ROOT\\TypeLib\\{73AC3455-3592-4439-BFD1-616CC2CEE677}",
        u"HKEY_CLASSES_ROOT\\Interface\\{F335792E-571A-4ACC-A0A4-78BE4B26D927}"}) {
    EXPECT_EQ(Dump(gone), "") << Utf16ToUtf8(gone);
  }
  EXPECT_EQ(Dump(u"HKEY_CLASSES_ROOT\\CLSID"), "[HKEY_CLASSES_ROOT\\CLSID]");
  EXPECT_NE(Dump(u"HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\Excel\\Addins\\Other.Addin"),
            "");
  // Unregistering a module that is not registered finds nothing to do.
  EXPECT_EQ(module.Call("DllUnregisterServer"), com::S_OK);
}

TEST_F(AddinRegistration, ClassesRootThatRefusesWritesGivesTheAccessError) {
  reg::SetRootReadOnly(reg::HKEY_CLASSES_ROOT, true);
  EXPECT_EQ(module.Call("DllRegisterServer"), com::E_ACCESSDENIED);
  reg::SetRootReadOnly(reg::HKEY_CLASSES_ROOT, false);
  EXPECT_EQ(Dump(kAddinKey), "");
  EXPECT_EQ(Dump(u"HKEY_CLASSES_ROOT\\Vornetrix.VX2025.1"), "");
}

TEST(AddinTypeLibrary, TheModulesResourceDescribesTheClassAndItsThirteenMethods) {
  ui::ModuleStateScope scope(resources::AddinModule());
  const auto bytes = ui::FindResource(u"TYPELIB", 1);
  ASSERT_TRUE(bytes);
  std::unique_ptr<com::TypeLibrary> library;
  ASSERT_EQ(com::LoadTypeLibFromBytes(*bytes, &library), com::S_OK);
  const auto& d = library->description;
  EXPECT_EQ(d.name, u"VORNETRIXLib");
  EXPECT_EQ(d.libid, LIBID_VORNETRIXLib);
  EXPECT_EQ(d.locale, 0x409u);
  ASSERT_EQ(d.coclasses.size(), 1u);
  EXPECT_EQ(d.coclasses[0].name, u"XVXAddin");
  EXPECT_EQ(d.coclasses[0].helpString, u"VXAddin2025 Class");
  const com::InterfaceDescription& i = *d.coclasses[0].interfaces.at(0);
  EXPECT_EQ(i.helpString, u"IXVXAddin2025 Interface");
  EXPECT_EQ(i.flags,
            com::TYPEFLAG_FDUAL | com::TYPEFLAG_FOLEAUTOMATION | com::TYPEFLAG_FDISPATCHABLE);
  std::u16string signatures;
  for (const auto& method : i.methods) {
    EXPECT_EQ(method.helpString, u"method " + method.name);
    signatures += AsciiToUtf16(std::to_string(method.id)) + u" " + method.name + u"(";
    for (const auto& param : method.params)
      signatures += param.name + (&param == &method.params.back() ? u"" : u", ");
    signatures += u") ";
  }
  EXPECT_EQ(signatures,
            u"1 LoadAutoCADImage(pbstrImageId, ppdispImage) 2 GetAutoCADImage(pControl, "
            u"ppdispImage) 3 OnRibbonFinish(pIDispControl) 4 OnRibbonRangeImport(pDispControl) "
            u"5 OnRibbonOptions(pDispControl) 6 OnRibbonHelp(pDispControl) 7 InitApp(Application) "
            u"8 Vornetrix_Finish() 9 Vornetrix_RangeImport() 10 Vornetrix_Option() "
            u"11 Vornetrix_Help() 12 UninitApp() 13 ImportWorksheet(bSelectedRange) ");
}

// An object that aggregates the add-in: it answers IUnknown itself and asks the add-in for
// everything else.
class Outer final : public com::IUnknown {
 public:
  com::HRESULT QueryInterface(const com::IID& iid, void** object) override {
    if (iid == com::IUnknown::iid) {
      *object = this;
      AddRef();
      return com::S_OK;
    }
    return inner->QueryInterface(iid, object);
  }
  std::uint32_t AddRef() override { return ++references; }
  std::uint32_t Release() override { return --references; }

  std::uint32_t references = 1;
  com::IUnknown* inner = nullptr;
};

TEST(AddinFactory, CreatesTheAddinAloneOrAsPartOfAnOuterObject) {
  com::ComPtr<com::IClassFactory> factory;
  ASSERT_EQ(GetAddinClassObject(CLSID_XVXAddin, com::IClassFactory::iid, factory.PutVoid()),
            com::S_OK);
  Outer outer;
  void* object = nullptr;
  EXPECT_EQ(factory->CreateInstance(&outer, IXVXAddin::iid, &object), com::CLASS_E_NOAGGREGATION);
  ASSERT_EQ(factory->CreateInstance(&outer, com::IUnknown::iid, &object), com::S_OK);
  outer.inner = static_cast<com::IUnknown*>(object);
  const auto aliveBefore = AddinModuleCount().count();

  // The add-in's interfaces count on the outer object and lead back to it.
  com::ComPtr<IXVXAddin> addin;
  ASSERT_EQ(outer.QueryInterface(IXVXAddin::iid, addin.PutVoid()), com::S_OK);
  EXPECT_EQ(outer.references, 2u);
  com::ComPtr<com::IUnknown> identity;
  ASSERT_EQ(addin->QueryInterface(com::IUnknown::iid, identity.PutVoid()), com::S_OK);
  EXPECT_EQ(identity.get(), &outer);
  auto ribbon = addin.As<office::IRibbonExtensibility>();
  EXPECT_TRUE(ribbon);
  ribbon = nullptr;
  identity = nullptr;
  addin = nullptr;
  EXPECT_EQ(outer.references, 1u);
  // Releasing the inner unknown ends the add-in.
  EXPECT_EQ(outer.inner->Release(), 0u);
  EXPECT_EQ(AddinModuleCount().count(), aliveBefore - 1);
}

}  // namespace
}  // namespace vx
