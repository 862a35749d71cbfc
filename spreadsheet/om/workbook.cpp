// Workbooks and Workbook.
#include "platform/com/com_error.h"
#include "spreadsheet/om/colors.h"
#include "spreadsheet/om/objects.h"
#include "spreadsheet/om/om_object.h"

namespace vx::spreadsheet::om {
namespace {

const com::InterfaceDescription kWorkbooks{u"Workbooks", excel::Workbooks::iid};
const com::InterfaceDescription kWorkbook{u"Workbook", excel::Workbook::iid};

class WorkbooksObject : public OmObject<excel::Workbooks, kWorkbooks> {
 public:
  using OmObject::OmObject;

  std::int32_t Count() override {
    Check(u"", u"Count");
    return static_cast<std::int32_t>(host().workbooks.size());
  }
  // A string index picks the first workbook whose name matches exactly, and raises DISP_E_BADINDEX
  // if none does. Any other index is converted to a number counting from 1: 1 is the first
  // workbook, and 0 or anything above Count is a bad index.
  ComPtr<excel::Workbook> Item(const Variant& index) override {
    Check(u"", u"Item");
    auto& books = host().workbooks;
    if (index.vt() == com::VT_BSTR) {
      for (auto& book : books) {
        if (book->model().name == index.bstr()) return MakeWorkbook(hostPointer(), book);
      }
      com::ThrowComError(com::DISP_E_BADINDEX);
    }
    const auto number = index.ToInt32();
    if (number < 1 || static_cast<std::size_t>(number) > books.size()) {
      com::ThrowComError(com::DISP_E_BADINDEX);
    }
    return MakeWorkbook(hostPointer(), books[static_cast<std::size_t>(number - 1)]);
  }
};

class WorkbookObject : public OmObject<excel::Workbook, kWorkbook> {
 public:
  // workbook_ is taken from book_ once, here. Every property then reads the model through it, so
  // changes to the name or folder show on the next call.
  WorkbookObject(HostPtr host, BookPtr book)
      : OmObject(std::move(host)), book_(std::move(book)), workbook_(&book_->model()) {}

  std::u16string Name() override {
    Check(workbook_->name, u"Name");
    return workbook_->name;
  }
  std::u16string Path() override {
    Check(workbook_->name, u"Path");
    return workbook_->folder;
  }
  std::u16string FullName() override {
    Check(workbook_->name, u"FullName");
    // With no folder, only the name is returned. Otherwise folder and name are joined by a slash:
    // folder "/data" and name "a.xlsx" give "/data/a.xlsx".
    if (workbook_->folder.empty()) return workbook_->name;
    return workbook_->folder + u"/" + workbook_->name;
  }
  void Save() override {
    Check(workbook_->name, u"Save");
    // Saving only increments saveCount; this method writes nothing else.
    ++workbook_->saveCount;
  }
  Variant Colors(const Variant& index) override {
    Check(workbook_->name, u"Colors");
    const std::int32_t number = index.ToInt32();
    // Palette slots run from 1 to 56. The colour comes from PaletteColor, which is also given the
    // workbook's styles, and is returned as a double.
    if (number < 1 || number > 56) com::ThrowComError(com::DISP_E_BADINDEX);
    return Variant(static_cast<double>(PaletteColor(number, workbook_->styles)));
  }

 private:
  BookPtr book_;
  model::Workbook* workbook_;
};

}  // namespace

com::ComPtr<excel::Workbooks> MakeWorkbooks(HostPtr host) {
  return com::MakeComObject<WorkbooksObject>(std::move(host));
}

com::ComPtr<excel::Workbook> MakeWorkbook(HostPtr host, BookPtr book) {
  return com::MakeComObject<WorkbookObject>(std::move(host), std::move(book));
}

}  // namespace vx::spreadsheet::om
