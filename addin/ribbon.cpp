// The ribbon markup and the add-in's own picture.
#include "addin/xvx_addin.h"
#include "platform/ui/resources.h"
#include "resources/addin_resources.h"
#include "resources/binary_resources.h"

namespace vx {
namespace {

constexpr char16_t kRibbonMarkup[] =
    u"<customUI xmlns=\"http://schemas.microsoft.com/office/2006/01/customui\">\n"
    u"<ribbon>\n"
    u"<tabs>\n"
    u"<tab id=\"VornetrixTab\" label=\"Vornetrix\">\n"
    u"<group id=\"Zeqor_Vornetrix_AutoCAD\" label=\"Vornetrix For AutoCAD 2025\">\n"
    u"<button id=\"Vornetrix_Finish\" label=\"Finish\" imageMso=\"FileCompatibilityChecker\" "
    u"size=\"large\" onAction=\"OnRibbonFinish\"/>\n"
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
    u"</customUI>";

// Both image methods: a picture object built from the module's resource "IMAGE" 210.
// Without the resource: S_FALSE and no picture; an empty resource: S_OK and no picture;
// otherwise what the picture loader answers. The resource stays with the module (it is
// part of it), so there is nothing to release afterwards.
HRESULT LoadPictureResource(com::IPictureDisp** image) {
  if (!image) return com::E_POINTER;
  *image = nullptr;
  const auto bytes = ui::FindResource(u"IMAGE", resources::kRibbonPicture);
  if (!bytes) return com::S_FALSE;
  if (bytes->empty()) return com::S_OK;
  auto stream = com::CreateReadOnlyMemoryStream(*bytes);
  return com::OleLoadPicture(stream.get(), 0, false, com::IPictureDisp::iid,
                             reinterpret_cast<void**>(image));
}

}  // namespace

HRESULT CXVXAddin::GetCustomUI(const std::u16string&, std::u16string* ribbonXml) {
  ui::ModuleStateScope scope(resources::AddinModule());
  if (excelVersion_ < 12 || ribbonEnabled_ == 0) return com::E_NOTIMPL;
  if (!ribbonXml) return com::E_POINTER;
  *ribbonXml = kRibbonMarkup;
  return com::S_OK;
}

HRESULT CXVXAddin::LoadAutoCADImage(const std::u16string*, com::IPictureDisp** image) {
  ui::ModuleStateScope scope(resources::AddinModule());
  return LoadPictureResource(image);
}

HRESULT CXVXAddin::GetAutoCADImage(com::IDispatch*, com::IPictureDisp** image) {
  ui::ModuleStateScope scope(resources::AddinModule());
  return LoadPictureResource(image);
}

}  // namespace vx
