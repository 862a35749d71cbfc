// Shapes: the drawing layer of a worksheet, top-level objects back to front; GroupShapes:
// the members of a group. Items by 1-based number or by name (any case).
#include <span>

#include "platform/com/com_error.h"
#include "spreadsheet/om/om_object.h"
#include "spreadsheet/om/shape_objects.h"

namespace vx::spreadsheet::om {
namespace {

const com::InterfaceDescription kShapes{u"Shapes", excel::Shapes::iid};
const com::InterfaceDescription kGroupShapes{u"GroupShapes", excel::GroupShapes::iid};
// Reported for an Item argument that names or numbers no object.
constexpr com::HRESULT kNoSuchItem = static_cast<com::HRESULT>(0x80070057);

// Folds only ASCII A to Z; every other character compares exactly.
char16_t Lower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Equal length is checked first, so the loop never reads past either string.
bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// The object an Item argument names among `objects`.
const model::DrawingObject& Find(std::span<const model::DrawingObject> objects,
                                 const Variant& index) {
  // A string looks up by name, and the first match in order wins; "chart 1" finds "Chart 1".
  if (index.vt() == com::VT_BSTR) {
    for (const model::DrawingObject& object : objects) {
      if (SameName(object.name, index.bstr())) return object;
    }
    com::ThrowComError(kNoSuchItem);
  }
  // Any other value must be numeric and 1-based. With three objects, 3 gives objects[2], while 0
  // or 4 fails.
  if (!index.IsNumeric()) com::ThrowComError(kNoSuchItem);
  const std::int64_t number = index.ToInt64();
  if (number < 1 || static_cast<std::uint64_t>(number) > objects.size()) {
    com::ThrowComError(kNoSuchItem);
  }
  return objects[static_cast<std::size_t>(number - 1)];
}

class ShapesObject : public OmObject<excel::Shapes, kShapes> {
 public:
  ShapesObject(HostPtr host, BookPtr book, std::size_t sheet)
      : OmObject(std::move(host)), book_(std::move(book)), sheet_(sheet) {
    // Objects anchored to cells lie where the sheet's layout puts the cells.
    book_->Layout(sheet_);
  }
  // Failures of the collection are keyed by the sheet's name, not a shape's.
  std::u16string FaultKey() const override { return objects_().name; }

  std::int32_t Count() override {
    Check(u"Count");
    return static_cast<std::int32_t>(objects_().drawing.size());
  }
  ComPtr<excel::Shape> Item(const Variant& index) override {
    Check(u"Item");
    const model::DrawingObject& object = Find(objects_().drawing, index);
    // The ShapeRef keeps the book together with the object's address inside the sheet's drawing
    // list.
    return MakeShape(hostPointer(), ShapeRef{book_, sheet_, &object});
  }

 private:
  const model::Sheet& objects_() const { return book_->sheet(sheet_); }

  BookPtr book_;
  std::size_t sheet_;
};

class GroupShapesObject : public OmObject<excel::GroupShapes, kGroupShapes> {
 public:
  GroupShapesObject(HostPtr host, ShapeRef group)
      : OmObject(std::move(host)), group_(std::move(group)) {}
  std::u16string FaultKey() const override { return group_.key(); }

  std::int32_t Count() override {
    Check(u"Count");
    return static_cast<std::int32_t>(group_->members.size());
  }
  ComPtr<excel::Shape> Item(const Variant& index) override {
    Check(u"Item");
    const model::DrawingObject& member = Find(group_->members, index);
    // Members keep the group's book and sheet, so they are reported as shapes of the same sheet.
    return MakeShape(hostPointer(), ShapeRef{group_.book, group_.sheet, &member});
  }

 private:
  ShapeRef group_;
};

}  // namespace

com::ComPtr<excel::Shapes> MakeShapes(HostPtr host, BookPtr book, std::size_t sheet) {
  return com::MakeComObject<ShapesObject>(std::move(host), std::move(book), sheet);
}

com::ComPtr<excel::GroupShapes> MakeGroupShapes(HostPtr host, ShapeRef group) {
  return com::MakeComObject<GroupShapesObject>(std::move(host), std::move(group));
}

}  // namespace vx::spreadsheet::om
