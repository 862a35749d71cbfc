// The registrar on a real registry store: what a script writes, replaces and removes, and
// the scripts it refuses without writing anything.
#include "platform/com/registrar.h"

#include <gtest/gtest.h>

#include "platform/base/utf.h"
#include "platform/registry/reg_file.h"
#include "platform/registry/registry.h"
#include "platform/registry/store.h"
#include "tests/support/temp_dir.h"

namespace vx::com {
namespace {

// The key and everything below it as .reg text without its header; "" when missing.
std::string Dump(std::u16string_view keyPath) {
  reg::RegFileResult result;
  const std::u16string text = reg::ExportRegText(keyPath, &result);
  if (result.status != reg::ERROR_SUCCESS) return "";
  std::string out = Utf16ToUtf8(text);
  out = out.substr(out.find('['));
  std::string lines;
  for (char c : out)
    if (c != '\r') lines.push_back(c);
  while (!lines.empty() && lines.back() == '\n')
    lines.pop_back();
  return lines;
}

constexpr char16_t kScript[] =
    uR"(HKCR
{
  Sample.Thing = s 'Thing''s class'
  {
    CLSID = s '{11111111-2222-3333-4444-555555555555}'
  }
  NoRemove CLSID
  {
    ForceRemove {11111111-2222-3333-4444-555555555555} = s 'Thing'
    {
      InprocServer32 = s '%MODULE%'
      {
        val ThreadingModel = s 'Apartment'
      }
      'Odd Name' = s '100%% sure'
    }
  }
}
HKEY_CURRENT_USER
{
  NoRemove Software
  {
    Sample
    {
      val Level = d '3'
      val Mask = d '0x10'
    }
  }
}
)";

class RegistrarTest : public ::testing::Test {
 protected:
  RegistrarTest() { registrar.AddReplacement(u"Module", u"/opt/it's/lib.so"); }
  testing::TempRegistry registry;
  Registrar registrar;
};

TEST_F(RegistrarTest, RegisterWritesKeysValuesAndReplacements) {
  ASSERT_EQ(registrar.StringRegister(kScript), S_OK) << registrar.LastError();
  EXPECT_EQ(Dump(u"HKEY_CLASSES_ROOT\\Sample.Thing"),
            "[HKEY_CLASSES_ROOT\\Sample.Thing]\n@=\"Thing's class\"\n\n"
            "[HKEY_CLASSES_ROOT\\Sample.Thing\\CLSID]\n"
            "@=\"{11111111-2222-3333-4444-555555555555}\"");
  EXPECT_EQ(Dump(u"HKEY_CLASSES_ROOT\\CLSID\\{11111111-2222-3333-4444-555555555555}"),
            "[HKEY_CLASSES_ROOT\\CLSID\\{11111111-2222-3333-4444-555555555555}]\n@=\"Thing\"\n\n"
            "[HKEY_CLASSES_ROOT\\CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32]\n"
            "@=\"/opt/it's/lib.so\"\n\"ThreadingModel\"=\"Apartment\"\n\n"
            "[HKEY_CLASSES_ROOT\\CLSID\\{11111111-2222-3333-4444-555555555555}\\Odd Name]\n"
            "@=\"100% sure\"");
  EXPECT_EQ(Dump(u"HKEY_CURRENT_USER\\Software\\Sample"),
            "[HKEY_CURRENT_USER\\Software\\Sample]\n\"Level\"=dword:00000003\n"
            "\"Mask\"=dword:00000010");
}

TEST_F(RegistrarTest, ForceRemoveReplacesWholeAndUnregisterKeepsWhatIsNotOurs) {
  reg::RegKey stale;
  stale.Create(reg::HKEY_CLASSES_ROOT, u"CLSID\\{11111111-2222-3333-4444-555555555555}\\Stale",
               reg::KEY_ALL_ACCESS);
  reg::RegKey other;
  other.Create(reg::HKEY_CLASSES_ROOT, u"CLSID\\{AAAAAAAA-2222-3333-4444-555555555555}",
               reg::KEY_ALL_ACCESS);
  stale.Close();
  other.Close();
  ASSERT_EQ(registrar.StringRegister(kScript), S_OK);
  EXPECT_EQ(Dump(u"HKEY_CLASSES_ROOT\\CLSID\\{11111111-2222-3333-4444-555555555555}\\Stale"), "");

  // A value someone else keeps in a plain key keeps that key (without our values).
  reg::RegKey sample;
  sample.Open(reg::HKEY_CURRENT_USER, u"Software\\Sample", reg::KEY_ALL_ACCESS);
  sample.SetString(u"Theirs", u"kept");
  sample.Close();

  ASSERT_EQ(registrar.StringUnregister(kScript), S_OK) << registrar.LastError();
  EXPECT_EQ(Dump(u"HKEY_CLASSES_ROOT\\Sample.Thing"), "");
  EXPECT_EQ(Dump(u"HKEY_CLASSES_ROOT\\CLSID\\{11111111-2222-3333-4444-555555555555}"), "");
  EXPECT_NE(Dump(u"HKEY_CLASSES_ROOT\\CLSID\\{AAAAAAAA-2222-3333-4444-555555555555}"), "");
  EXPECT_EQ(Dump(u"HKEY_CURRENT_USER\\Software\\Sample"),
            "[HKEY_CURRENT_USER\\Software\\Sample]\n\"Theirs\"=\"kept\"");
  EXPECT_NE(Dump(u"HKEY_CURRENT_USER\\Software"), "");
  // Removing again finds nothing to remove and is no failure.
  EXPECT_EQ(registrar.StringUnregister(kScript), S_OK);
}

TEST_F(RegistrarTest, MalformedScriptsWriteNothing) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"HKCR { A = s 'x' { B = s 'y' }", "line 1: the script ends inside a block"},
      {u"HKXX { }", "line 1: expected a root key"},
      {u"HKCR\n{\n A = q 'x'\n}", "line 3: unknown value type 'q'"},
      {u"HKCR { A = s x }", "line 1: the value must be quoted"},
      {u"HKCR { A { val N = d '12z' } }", "line 1: not a DWORD: 12z"},
      {u"HKCR { A = s '%NOPE%' }", "line 1: no replacement for %NOPE%"},
      {u"HKCR { A = s 'open }", "line 1: a quoted text without its closing quote"},
      {u"HKCR { val N = s 'x' }", "line 1: a value outside a key"},
      {u"HKCR { 'a\\b' = s 'x' }", "line 1: not a key or value name"},
      {u"HKCR { Good = s 'x' } HKCU { Bad = s }", "line 1: the value must be quoted"},
  };
  for (const auto& [script, error] : cases) {
    EXPECT_EQ(registrar.StringRegister(script), DISP_E_EXCEPTION) << Utf16ToUtf8(script);
    EXPECT_EQ(registrar.LastError().substr(0, error.size()), error) << registrar.LastError();
  }
  EXPECT_EQ(Dump(u"HKEY_CLASSES_ROOT\\Good"), "");

  std::u16string deep = u"HKCR {";
  for (int i = 0; i < 100; ++i)
    deep += u" K {";
  for (int i = 0; i < 101; ++i)
    deep += u" }";
  EXPECT_EQ(registrar.StringRegister(deep), DISP_E_EXCEPTION);
  EXPECT_NE(registrar.LastError().find("nested too deep"), std::string::npos);
  EXPECT_EQ(Dump(u"HKEY_CLASSES_ROOT\\K"), "");
}

TEST_F(RegistrarTest, ARootThatRefusesWritesGivesTheAccessError) {
  reg::SetRootReadOnly(reg::HKEY_CLASSES_ROOT, true);
  EXPECT_EQ(registrar.StringRegister(kScript), E_ACCESSDENIED);
  EXPECT_NE(registrar.LastError().find("HKEY_CLASSES_ROOT\\Sample.Thing"), std::string::npos)
      << registrar.LastError();
  reg::SetRootReadOnly(reg::HKEY_CLASSES_ROOT, false);
  EXPECT_EQ(Dump(u"HKEY_CURRENT_USER\\Software\\Sample"), "");
}

}  // namespace
}  // namespace vx::com
