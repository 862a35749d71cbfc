// ActiveX controls of a real package through the import: the object model answers them as
// the application does (Type 12, OLEFormat.Object, its Object by name, type information named
// IMdcCheckBox for a check box, a boolean Value), and the shape pass sends check boxes when
// ImportObj has bit 0x100, quietly skipping other classes and controls it cannot read.
#include "import/run_import.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "spreadsheet/xlsx/loader.h"
#include "tests/import/import_fixture.h"
#include "tests/spreadsheet/xlsx_drawing/activex_book.h"

namespace vx::testing {
namespace {

constexpr std::int32_t kWithControls = 0x7F | 0x100;

class ActiveXImport : public ImportFixture {
 protected:
  void SetUp() override {
    const auto bytes =
        spreadsheet::xlsx::testing::BuildDrawingBook(spreadsheet::xlsx::testing::ActiveXBook());
    host.Open(spreadsheet::xlsx::LoadWorkbookFromBytes(bytes));
    ASSERT_EQ(addin->InitApp(com::ComPtr<com::IDispatch>(host.Application()).get()), com::S_OK);
  }
  com::ComPtr<excel::Shape> Shape(std::u16string_view name) {
    return host.Application()->ActiveSheet().As<excel::Worksheet>()->Shapes()->Item(
        com::Variant(name));
  }
  // The control's own object: OLEFormat.Object, then its "Object" by name.
  com::ComPtr<com::IDispatch> ControlObject(std::u16string_view name) {
    const auto holder = Shape(name)->OLEFormat()->Object();
    return com::GetProperty(holder.get(), u"Object").dispatch();
  }
};

TEST_F(ActiveXImport, TheObjectModelAnswersAsTheApplicationDoes) {
  const auto bagged = Shape(u"Bagged");
  EXPECT_EQ(bagged->Type(), excel::msoOLEControlObject);
  EXPECT_EQ(bagged->AutoShapeType(), -2);
  const auto holder = bagged->OLEFormat()->Object();
  EXPECT_EQ(com::GetTypeName(holder.get()), u"OLEObject");
  EXPECT_EQ(com::GetProperty(holder.get(), u"progID").bstr(), u"Forms.CheckBox.1");

  const auto check = ControlObject(u"Bagged");
  EXPECT_EQ(com::GetTypeName(check.get()), u"IMdcCheckBox");
  const com::Variant value = com::GetProperty(check.get(), u"value");  // names in any case
  ASSERT_EQ(value.vt(), com::VT_BOOL);
  EXPECT_TRUE(value.ToBool());
  EXPECT_EQ(com::GetProperty(check.get(), u"Caption").bstr(), u"Subscribe");
  EXPECT_FALSE(com::GetProperty(ControlObject(u"Broken").get(), u"Value").ToBool());

  const auto text = ControlObject(u"Text");
  EXPECT_EQ(com::GetTypeName(text.get()), u"IMdcText");
  EXPECT_EQ(com::GetProperty(text.get(), u"Value").bstr(), u"typed");
  const com::Variant scroll = com::GetProperty(ControlObject(u"Scroll").get(), u"Value");
  ASSERT_EQ(scroll.vt(), com::VT_I4);
  EXPECT_EQ(scroll.ToInt64(), -5);
  // Members a class does not have are unknown names.
  try {
    com::GetProperty(text.get(), u"Caption");
    ADD_FAILURE() << "a text box has no caption";
  } catch (const com::ComError& error) {
    EXPECT_EQ(error.Error(), com::DISP_E_UNKNOWNNAME);
  }
}

TEST_F(ActiveXImport, CheckBoxesAreSentOnlyWithTheControlsBit) {
  EXPECT_EQ(RunImport(*addin, 0), 0);
  EXPECT_TRUE(ObjectRecords().empty());  // ImportObj 127: bit 0x100 clear

  Set(settings::ImportObj, kWithControls);
  EXPECT_EQ(RunImport(*addin, 0), 0);
  const auto records = ObjectRecords();
  ASSERT_EQ(records.size(), 3u);  // neither the (hidden) text box nor the scroll bar
  const double values[] = {1, 1, 0};
  const double tops[] = {15, 60, 105};
  for (std::size_t i = 0; i < records.size(); ++i) {
    const ObjectRecord& r = records[i];
    EXPECT_EQ(r.shapeType, 12);
    EXPECT_EQ(r.autoShapeType, -2);
    EXPECT_EQ(r.controlKind, 1);
    EXPECT_EQ(r.valueOrOrientation, values[i]);
    EXPECT_DOUBLE_EQ(r.top, tops[i]);
    EXPECT_DOUBLE_EQ(r.width, 96);
    EXPECT_EQ(r.lineVisible, 0);
    EXPECT_EQ(r.fillVisible, 0);
    EXPECT_EQ(Text(r.text), u"");
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ActiveXImport, ControlsThatCannotBeReadAreSkippedQuietly) {
  Set(settings::ImportObj, kWithControls);
  host.faults().Add({u"OLEObject", u"Bagged", u"Object", com::E_FAIL});
  host.faults().Add({u"IMdcCheckBox", u"Streamed", u"Value", com::E_FAIL});
  host.faults().Add({u"OLEFormat", u"Broken", u"Object", com::E_FAIL});
  EXPECT_EQ(RunImport(*addin, 0), 0);
  EXPECT_TRUE(ObjectRecords().empty());
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace vx::testing
