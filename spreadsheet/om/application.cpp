// Application: the spreadsheet application object the add-in is connected to.
#include "platform/com/com_error.h"
#include "spreadsheet/om/objects.h"
#include "spreadsheet/om/om_object.h"
#include "spreadsheet/om/references.h"

namespace vx::spreadsheet::om {
namespace {

const com::InterfaceDescription kApplication{u"Application", excel::Application::iid};
// A selected drawing object: it offers no Range.
const com::InterfaceDescription kDrawingObject{
    u"DrawingObject", com::MakeGuid("{000208A8-0000-0000-C000-000000000046}")};

class DrawingObject : public OmObject<IDispatch, kDrawingObject> {
 public:
  using OmObject::OmObject;
};

class ApplicationObject : public OmObject<excel::Application, kApplication> {
 public:
  using OmObject::OmObject;

  std::u16string Version() override {
    Check(u"", u"Version");
    return host().version;
  }
  ComPtr<IDispatch> ActiveSheet() override {
    Check(u"", u"ActiveSheet");
    auto book = host().ActiveWorkbook();
    if (!book || book->model().activeSheet >= book->model().sheets.size()) return {};
    return MakeSheet(hostPointer(), book, book->model().activeSheet);
  }
  ComPtr<excel::Workbook> ActiveWorkbook() override {
    Check(u"", u"ActiveWorkbook");
    auto workbook = host().ActiveWorkbook();
    if (!workbook) return {};
    return MakeWorkbook(hostPointer(), workbook);
  }
  ComPtr<excel::Workbooks> Workbooks() override {
    Check(u"", u"Workbooks");
    return MakeWorkbooks(hostPointer());
  }
  ComPtr<office::COMAddIns> COMAddIns() override {
    Check(u"", u"COMAddIns");
    return MakeComAddIns(hostPointer());
  }
  // The selection of the active sheet's window: its selected areas, or the active cell.
  ComPtr<IDispatch> Selection() override {
    Check(u"", u"Selection");
    auto book = host().ActiveWorkbook();
    if (!book || book->model().activeSheet >= book->model().sheets.size()) return {};
    const std::size_t sheet = book->model().activeSheet;
    const model::Sheet& model = book->sheet(sheet);
    if (model.kind != model::SheetKind::Worksheet) return {};
    if (!model.view.selectedObject.empty()) return com::MakeComObject<DrawingObject>(hostPointer());
    auto areas = model.view.selection;
    if (areas.empty()) areas.push_back({model.view.activeCell, model.view.activeCell});
    return MakeRange(hostPointer(), book, sheet, std::move(areas));
  }
  Variant Evaluate(const Variant& formula) override {
    Check(u"", u"Evaluate");
    return ActiveWorksheet()->Evaluate(formula);
  }
  // A reference text may name another sheet ("Lists!$A$1:$A$5"), as a control's list does.
  ComPtr<excel::Range> Range(const Variant& cell1, const Variant& cell2) override {
    Check(u"", u"Range");
    auto worksheet = ActiveWorksheet();
    if (cell1.vt() == com::VT_BSTR && cell2.IsMissing()) {
      auto book = host().ActiveWorkbook();
      if (auto resolved = ResolveReferenceText(*book, book->model().activeSheet, cell1.bstr())) {
        return MakeRange(hostPointer(), book, resolved->sheet, std::move(resolved->areas));
      }
    }
    return worksheet->Range(cell1, cell2);
  }
  ComPtr<excel::Window> ActiveWindow() override {
    Check(u"", u"ActiveWindow");
    auto book = host().ActiveWorkbook();
    if (!book) return {};
    return MakeWindow(hostPointer(), book);
  }

 private:
  ComPtr<excel::Worksheet> ActiveWorksheet() {
    auto sheet = ActiveSheet();
    auto worksheet = sheet ? sheet.As<excel::Worksheet>() : ComPtr<excel::Worksheet>();
    if (!worksheet) com::ThrowComError(static_cast<com::HRESULT>(0x800A03EC));
    return worksheet;
  }
};

}  // namespace

com::ComPtr<excel::Application> MakeApplication(HostPtr host) {
  return com::MakeComObject<ApplicationObject>(std::move(host));
}

}  // namespace vx::spreadsheet::om
