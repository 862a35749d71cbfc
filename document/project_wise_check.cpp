#include "document/project_wise_check.h"

#include "addin/xvx_addin.h"
#include "document/project_wise_connector.h"
#include "document/project_wise_dialog.h"
#include "platform/base/format.h"
#include "platform/com/com_error.h"
#include "platform/registry/registry.h"
#include "platform/ui/presenter.h"

namespace vx {
namespace {

constexpr int kGoOn = ui::IDYES;
constexpr int kStop = ui::IDNO;

// Asks whether the import may use the workbook's local path; on Yes tells the connector.
int OfferLocalPath(IVornetrixPWConnect& connector, excel::Workbook& workbook,
                   const std::u16string& question) {
  if (ui::AfxMessageBox(question, ui::MB_YESNO) != ui::IDYES) return kStop;
  com::ThrowIfFailed(connector.SetDocumentLink(workbook.FullName()));
  return kGoOn;
}

int Check(CXVXAddin& addin) {
  const auto& application = addin.application();
  if (!application) return kGoOn;
  if (application->Workbooks()->Count() < 1) return kGoOn;
  auto workbook = application->ActiveWorkbook();
  if (!workbook) return kGoOn;
  auto published =
      application->COMAddIns()->Item(com::Variant(std::u16string(kProjectWiseProgId)))->Object();
  auto connector = published.As<IVornetrixPWConnect>();
  if (!connector) return kGoOn;  // not loaded or not connected

  std::u16string document;
  std::int32_t status = 0;
  com::ThrowIfFailed(connector->QueryDocument(&document, &status));

  if (status == kPWDocument && !document.empty()) {
    workbook->Save();
    CVornetrixPWConfirmDialog dialog(Format(u"Document: %s", workbook->Name()));
    dialog.DoModal();
    switch (dialog.choice()) {
      case kPWChoiceCheckIn:
        com::ThrowIfFailed(connector->SendChoice(document, kPWActionUpdate));
        document += u'?';
        break;
      case kPWChoiceUpdateServer:
        com::ThrowIfFailed(connector->SendChoice(document, kPWActionUpdate));
        break;
      case kPWChoiceFree:
        com::ThrowIfFailed(connector->SendChoice(document, kPWActionRelease));
        document += u'?';
        break;
      default:
        com::ThrowIfFailed(connector->SendChoice(document, kPWActionRelease));
        break;
    }
    com::ThrowIfFailed(connector->SetDocumentLink(document));
    return kGoOn;
  }
  if (status == kPWNotOnDatasource) {
    return OfferLocalPath(*connector, *workbook,
                          Format(u"Cannot find %s on the active ProjectWise datasource. Are you "
                                 u"sure you want to use the local path of the workbook for the "
                                 u"imported table?",
                                 workbook->Name()));
  }
  if (status != kPWDocument && !document.empty() && document.front() == u'*') {
    std::u16string message = document;
    message.erase(0, message.find_first_not_of(u'*'));
    while (!message.empty() && message.back() == u'.')
      message.pop_back();
    return OfferLocalPath(
        *connector, *workbook,
        Format(u"%s. Are you sure you want to use the local path of the workbook for the "
               u"imported table?",
               message));
  }
  return kStop;  // another error without a message, or a document without its text
}

}  // namespace

int CheckProjectWise(CXVXAddin& addin) {
  reg::RegKey installed;
  if (installed.Open(reg::HKEY_CLASSES_ROOT, u"CLSID\\" + com::FormatGuid(CLSID_VornetrixPWConnect),
                     reg::KEY_READ) != reg::ERROR_SUCCESS) {
    return kGoOn;  // the connector is not installed
  }
  installed.Close();
  // Any error of the application or the connector lets the import go on, silently.
  try {
    return Check(addin);
  } catch (...) {
    return kGoOn;
  }
}

}  // namespace vx
