// Type libraries in their stored form and their registration under HKCR.
#include "platform/com/type_library.h"

#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "tests/support/temp_dir.h"

namespace vx::com {
namespace {

const InterfaceDescription& Shape() {
  static const InterfaceDescription description{
      u"IShape",
      MakeGuid("{11111111-2222-3333-4444-555555555555}"),
      u"A shape",
      TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE,
      {MethodDescription{1,
                         u"Move",
                         InvokeKind::Method,
                         {ParamDescription{u"dx", VT_I4, ParamDirection::In, u"long"},
                          ParamDescription{u"dy", VT_I4, ParamDirection::In, u"long", true}},
                         u"method Move"},
       MethodDescription{-4,
                         u"Name",
                         InvokeKind::PropertyGet,
                         {ParamDescription{u"name", VT_BSTR, ParamDirection::OutRetval, u"BSTR*"}},
                         u""}}};
  return description;
}

const InterfaceDescription& Events() {
  static const InterfaceDescription description{
      u"IShapeEvents", MakeGuid("{21111111-2222-3333-4444-555555555555}"), u"", 0, {}};
  return description;
}

const TypeLibraryDescription& Library() {
  static const TypeLibraryDescription library{
      u"SHAPELib",
      MakeGuid("{31111111-2222-3333-4444-555555555555}"),
      2,
      1,
      0x409,
      u"Shape 2.1 Library",
      {&Shape(), &Events()},
      {CoClassDescription{u"Shape",
                          MakeGuid("{41111111-2222-3333-4444-555555555555}"),
                          u"Shape Class",
                          {&Shape(), &Events()}}}};
  return library;
}

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(TypeLibraryFile, ReadsBackWhatItWrites) {
  const std::string stored = WriteTypeLibrary(Library());
  std::unique_ptr<TypeLibrary> loaded;
  ASSERT_EQ(LoadTypeLibFromBytes(Bytes(stored), &loaded), S_OK);
  const auto& d = loaded->description;
  EXPECT_EQ(d.name, u"SHAPELib");
  EXPECT_EQ(d.libid, Library().libid);
  EXPECT_EQ(d.majorVersion, 2);
  EXPECT_EQ(d.minorVersion, 1);
  EXPECT_EQ(d.locale, 0x409u);
  EXPECT_EQ(d.helpString, u"Shape 2.1 Library");
  ASSERT_EQ(d.interfaces.size(), 2u);
  const InterfaceDescription& shape = *d.interfaces[0];
  EXPECT_EQ(shape.name, u"IShape");
  EXPECT_EQ(shape.flags, TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE);
  ASSERT_EQ(shape.methods.size(), 2u);
  EXPECT_EQ(shape.methods[0].helpString, u"method Move");
  ASSERT_EQ(shape.methods[0].params.size(), 2u);
  EXPECT_EQ(shape.methods[0].params[1].name, u"dy");
  EXPECT_TRUE(shape.methods[0].params[1].optional);
  EXPECT_EQ(shape.methods[1].id, -4);
  EXPECT_EQ(shape.methods[1].kind, InvokeKind::PropertyGet);
  EXPECT_EQ(shape.methods[1].params[0].direction, ParamDirection::OutRetval);
  EXPECT_EQ(shape.methods[1].params[0].type, VT_BSTR);
  ASSERT_EQ(d.coclasses.size(), 1u);
  EXPECT_EQ(d.coclasses[0].interfaces,
            (std::vector<const InterfaceDescription*>{d.interfaces[0], d.interfaces[1]}));
  // Written again, it is the same text.
  EXPECT_EQ(WriteTypeLibrary(d), stored);
}

TEST(TypeLibraryFile, RefusesMalformedBytes) {
  const std::string header = "VXTYPELIB\t1\n";
  const std::string library = "library\tL\t{31111111-2222-3333-4444-555555555555}\t1\t0\t409\t\n";
  const std::string cases[] = {
      "",
      "MZ\x90\x00",
      header,
      header + "library\tL\tnot-a-guid\t1\t0\t409\t\n",
      header + "library\tL\t{31111111-2222-3333-4444-555555555555}\t70000\t0\t409\t\n",
      header + library + "method\t1\tM\tmethod\t\n",
      header + library + "interface\tI\t{11111111-2222-3333-4444-555555555555}\t40\t\n" +
          "method\tx\tM\tmethod\t\n",
      header + library + "interface\tI\t{11111111-2222-3333-4444-555555555555}\t40\t\n" +
          "method\t1\tM\tsideways\t\n",
      header + library + "coclass\tC\t{41111111-2222-3333-4444-555555555555}\t\tIMissing\n",
      header + library + "library\tL\t{31111111-2222-3333-4444-555555555555}\t1\t0\t409\t\n",
  };
  for (const std::string& bytes : cases) {
    std::unique_ptr<TypeLibrary> loaded;
    std::string error;
    EXPECT_EQ(LoadTypeLibFromBytes(Bytes(bytes), &loaded, &error), TYPE_E_CANTLOADLIBRARY) << bytes;
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(error.empty());
  }
}

TEST(TypeLibraryFile, NamesWithLineBreaksCannotBeStored) {
  InterfaceDescription broken = Shape();
  broken.helpString = u"two\nlines";
  TypeLibraryDescription library = Library();
  library.interfaces = {&broken};
  library.coclasses.clear();
  EXPECT_THROW(WriteTypeLibrary(library), ComError);
}

std::u16string DefaultValue(std::u16string_view path, const char16_t* name = nullptr) {
  reg::RegKey key;
  if (key.Open(reg::HKEY_CLASSES_ROOT, path, reg::KEY_QUERY_VALUE) != reg::ERROR_SUCCESS) {
    return u"<missing>";
  }
  std::u16string value;
  key.QueryString(name, &value);
  return value;
}

TEST(TypeLibraryRegistration, WritesTheLibraryAndItsAutomationInterfacesAndRemovesThem) {
  testing::TempRegistry registry;
  ASSERT_EQ(RegisterTypeLib(Library(), u"/opt/shape.so", u"/opt"), S_OK);
  const std::u16string lib = u"TypeLib\\{31111111-2222-3333-4444-555555555555}\\2.1";
  EXPECT_EQ(DefaultValue(lib), u"Shape 2.1 Library");
  EXPECT_EQ(DefaultValue(lib + u"\\FLAGS"), u"0");
  EXPECT_EQ(DefaultValue(lib + u"\\HELPDIR"), u"/opt");
  EXPECT_EQ(DefaultValue(lib + u"\\409\\" + TypeLibPlatformName()), u"/opt/shape.so");
  const std::u16string shape = u"Interface\\{11111111-2222-3333-4444-555555555555}";
  EXPECT_EQ(DefaultValue(shape), u"IShape");
  EXPECT_EQ(DefaultValue(shape + u"\\ProxyStubClsid32"), u"{00020424-0000-0000-C000-000000000046}");
  EXPECT_EQ(DefaultValue(shape + u"\\TypeLib"), u"{31111111-2222-3333-4444-555555555555}");
  EXPECT_EQ(DefaultValue(shape + u"\\TypeLib", u"Version"), u"2.1");
  // A plain dispinterface without the dual or automation flag is not registered.
  EXPECT_EQ(DefaultValue(u"Interface\\{21111111-2222-3333-4444-555555555555}"), u"<missing>");

  ASSERT_EQ(UnRegisterTypeLib(Library()), S_OK);
  EXPECT_EQ(DefaultValue(u"TypeLib\\{31111111-2222-3333-4444-555555555555}"), u"<missing>");
  EXPECT_EQ(DefaultValue(shape), u"<missing>");
  EXPECT_EQ(UnRegisterTypeLib(Library()), TYPE_E_REGISTRYACCESS);
}

}  // namespace
}  // namespace vx::com
