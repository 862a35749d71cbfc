// PageSetup of a worksheet and the Name objects of defined names.
#include "spreadsheet/formula/reference.h"
#include "spreadsheet/om/addresses.h"
#include "spreadsheet/om/objects.h"
#include "spreadsheet/om/om_object.h"
#include "spreadsheet/om/references.h"

namespace vx::spreadsheet::om {
namespace {

// Serves two read-only classes over a shared book. PageSetupObject reports a sheet's gridline flag
// and its print area, which is the sheet-local defined name "_xlnm.Print_Area" resolved against
// that sheet. NameObject reports one defined name by its index in the book's names. Each getter
// first calls Check with its member name, so an injected failure keyed by the sheet name, or by
// the name's qualified text, is thrown before anything is read.
const com::InterfaceDescription kPageSetup{u"PageSetup", excel::PageSetup::iid};
const com::InterfaceDescription kName{u"Name", excel::Name::iid};
constexpr std::u16string_view kPrintAreaName = u"_xlnm.Print_Area";

class PageSetupObject : public OmObject<excel::PageSetup, kPageSetup> {
 public:
  PageSetupObject(HostPtr host, BookPtr book, std::size_t sheet)
      : OmObject(std::move(host)), book_(std::move(book)), sheet_(sheet) {}
  std::u16string FaultKey() const override { return book_->sheet(sheet_).name; }

  // The print area as the application gives it: absolute A1 areas without the sheet name.
  std::u16string PrintArea() override {
    Check(u"PrintArea");
    for (const auto& name : book_->model().names) {
      // Only a name local to this very sheet counts; if its text does not resolve, the loop goes
      // on to any later match.
      if (name.localSheet != sheet_ || name.name != kPrintAreaName) continue;
      if (auto areas = ResolveReferenceText(*book_, sheet_, name.refersTo)) {
        return AreasAddress(areas->areas, AddressStyle{});
      }
    }
    // With no print area, or none that resolves, the result is an empty string.
    return {};
  }
  bool PrintGridlines() override {
    Check(u"PrintGridlines");
    return book_->sheet(sheet_).pageSetup.printGridlines;
  }

 private:
  BookPtr book_;
  std::size_t sheet_;
};

class NameObject : public OmObject<excel::Name, kName> {
 public:
  NameObject(HostPtr host, BookPtr book, std::size_t index)
      : OmObject(std::move(host)), book_(std::move(book)), index_(index) {}
  // Failures for a Name are keyed by the same qualified text that Name returns.
  std::u16string FaultKey() const override { return NameText_(); }

  std::u16string NameText() override {
    Check(u"Name");
    return NameText_();
  }
  std::u16string RefersTo() override {
    Check(u"RefersTo");
    // The stored text gets a leading equals sign, so a stored Sheet1!$A$1 reads back as
    // =Sheet1!$A$1.
    return u"=" + book_->model().names[index_].refersTo;
  }

 private:
  std::u16string NameText_() const {
    const model::DefinedName& name = book_->model().names[index_];
    // A book-level name is bare; a sheet-local one is prefixed with its sheet name, quoted by
    // QuotedSheetName, and "!".
    if (!name.localSheet) return name.name;
    return QuotedSheetName(book_->sheet(*name.localSheet).name) + u"!" + name.name;
  }

  BookPtr book_;
  std::size_t index_;
};

}  // namespace

com::ComPtr<excel::PageSetup> MakePageSetup(HostPtr host, BookPtr book, std::size_t sheet) {
  return com::MakeComObject<PageSetupObject>(std::move(host), std::move(book), sheet);
}

com::ComPtr<com::IDispatch> MakeName(HostPtr host, BookPtr book, std::size_t nameIndex) {
  return com::MakeComObject<NameObject>(std::move(host), std::move(book), nameIndex);
}

}  // namespace vx::spreadsheet::om
