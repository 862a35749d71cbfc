// Window: the workbook's window, of which the add-in uses the zoom (that of the active
// sheet's view, as the file stores it).
#include "platform/com/com_error.h"
#include "spreadsheet/om/objects.h"
#include "spreadsheet/om/om_object.h"

namespace vx::spreadsheet::om {
namespace {

const com::InterfaceDescription kWindow{u"Window", excel::Window::iid};
constexpr com::HRESULT kOutOfRange = static_cast<com::HRESULT>(0x800A03EC);
// PutZoom accepts only percentages in this range. A value outside it, or a value that is not a
// number (the negated test fails for NaN), raises kOutOfRange.
constexpr double kMinZoom = 10;
constexpr double kMaxZoom = 400;

class WindowObject : public OmObject<excel::Window, kWindow> {
 public:
  WindowObject(HostPtr host, BookPtr book) : OmObject(std::move(host)), book_(std::move(book)) {}

  Variant Zoom() override {
    Check(u"", u"Zoom");
    return Variant(static_cast<double>(view().zoomScale));
  }
  void PutZoom(const Variant& zoom) override {
    Check(u"", u"PutZoom");
    const double percent = zoom.ToDouble();
    if (!(percent >= kMinZoom && percent <= kMaxZoom)) com::ThrowComError(kOutOfRange);
    // Rounds half up, so 99.5 is stored as 100.
    view().zoomScale = static_cast<std::uint32_t>(percent + 0.5);
  }

 private:
  // Looks up the active sheet on each call, so the zoom follows whichever sheet is active. An
  // active index past the end of the sheet list raises kOutOfRange.
  model::SheetView& view() const {
    auto& workbook = book_->model();
    if (workbook.activeSheet >= workbook.sheets.size()) com::ThrowComError(kOutOfRange);
    return workbook.sheets[workbook.activeSheet]->view;
  }

  BookPtr book_;
};

}  // namespace

com::ComPtr<excel::Window> MakeWindow(HostPtr host, BookPtr book) {
  return com::MakeComObject<WindowObject>(std::move(host), std::move(book));
}

}  // namespace vx::spreadsheet::om
