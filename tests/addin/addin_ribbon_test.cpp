// The ribbon markup as the spreadsheet application receives it, and the add-in's picture.
#include "platform/com/picture.h"
#include "platform/ui/resources.h"
#include "resources/addin_resources.h"
#include "tests/addin/addin_fixture.h"

namespace vx {
namespace {

class AddinRibbon : public testing::AddinFixture {
 protected:
  AddinRibbon() {
    host.state().version = u"16.0";
    addin->InitApp(application().get());
  }
};

TEST_F(AddinRibbon, MarkupIsTheCustomUiOfTheTabGroupAndFourButtons) {
  std::u16string markup;
  ASSERT_EQ(addin->GetCustomUI(u"Microsoft.Excel.Workbook", &markup), com::S_OK);
  EXPECT_EQ(markup,
            u"<customUI xmlns=\"http://schemas.microsoft.com/office/2006/01/customui\">\n"
            u"<ribbon>\n"
            u"<tabs>\n"
            u"<tab id=\"VornetrixTab\" label=\"Vornetrix\">\n"
            u"<group id=\"Zeqor_Vornetrix_AutoCAD\" label=\"Vornetrix For AutoCAD 2025\">\n"
            u"<button id=\"Vornetrix_Finish\" label=\"Finish\" "
            u"imageMso=\"FileCompatibilityChecker\" size=\"large\" onAction=\"OnRibbonFinish\"/>\n"
            u"<button id=\"Vornetrix_RangeImport\" label=\"Range Import\" imageMso=\"TableInsert\" "
            u"size=\"large\" onAction=\"OnRibbonRangeImport\"/>\n"
            u"<button id=\"Vornetrix_Options\" label=\"Options\" imageMso=\"PropertySheet\" "
            u"size=\"large\" onAction=\"OnRibbonOptions\"/>\n"
            u"<button id=\"Vornetrix_Help\" label=\"Help\" imageMso=\"TentativeAcceptInvitation\" "
            u"size=\"large\" onAction=\"OnRibbonHelp\"/>\n"
            u"</group>\n"
            u"</tab>\n"
            u"</tabs>\n"
            u"</ribbon>\n"
            u"</customUI>");
  std::u16string other;
  ASSERT_EQ(addin->GetCustomUI(u"Microsoft.Excel.Chart", &other), com::S_OK);
  EXPECT_EQ(other, markup);
}

TEST_F(AddinRibbon, PicturesAre32By32AndIndependent) {
  {
    ui::ModuleStateScope scope(resources::AddinModule());
    const auto bytes = ui::FindResource(u"IMAGE", 210);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 4150u);
    EXPECT_EQ((*bytes)[0], 'B');
    EXPECT_EQ((*bytes)[28], 32);  // bits per pixel
  }
  com::ComPtr<com::IPictureDisp> first, second;
  ASSERT_EQ(addin->GetAutoCADImage(nullptr, first.Put()), com::S_OK);
  ASSERT_EQ(addin->GetAutoCADImage(nullptr, second.Put()), com::S_OK);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->Width(), 32);
  EXPECT_EQ(first->Height(), 32);
  // Drawn, not blank: a transparent corner, an opaque sheet.
  EXPECT_EQ(first->Pixel(0, 0) >> 24, 0u);
  EXPECT_EQ(first->Pixel(12, 12) >> 24, 0xFFu);

  // The ribbon reaches the other one by name, with the image id it ignores.
  const com::Variant picture =
      com::CallMethod(static_cast<IXVXAddin*>(addin.get()), u"LoadAutoCADImage",
                      {com::Variant(std::u16string(u"x"))});
  auto loaded = picture.ToDispatch().As<com::IPictureDisp>();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Height(), 32);
}

}  // namespace
}  // namespace vx
