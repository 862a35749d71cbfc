// Shapes: the drawing layer of a worksheet.
#include "platform/com/com_error.h"
#include "spreadsheet/om/objects.h"
#include "spreadsheet/om/om_object.h"

namespace vx::spreadsheet::om {
namespace {

const com::InterfaceDescription kShapes{u"Shapes", excel::Shapes::iid};
constexpr com::HRESULT kNoSuchItem = static_cast<com::HRESULT>(0x80070057);

class ShapesObject : public OmObject<excel::Shapes, kShapes> {
 public:
  ShapesObject(std::shared_ptr<HostState> host, BookPtr book, std::size_t sheet)
      : OmObject(std::move(host)), book_(std::move(book)), sheet_(sheet) {}

  std::int32_t Count() override {
    Check(u"", u"Count");
    return 0;
  }
  ComPtr<excel::Shape> Item(const Variant&) override {
    Check(u"", u"Item");
    com::ThrowComError(kNoSuchItem);
  }

 private:
  BookPtr book_;
  std::size_t sheet_;
};

}  // namespace

com::ComPtr<excel::Shapes> MakeShapes(std::shared_ptr<HostState> host, BookPtr book,
                                      std::size_t sheet) {
  return com::MakeComObject<ShapesObject>(std::move(host), std::move(book), sheet);
}

}  // namespace vx::spreadsheet::om
