// Shape: one drawing object of a sheet with its Office kind numbers, its place in points and
// the formats, text frames, control, chart and members that hang off it.
#include "platform/com/com_error.h"
#include "spreadsheet/om/om_object.h"
#include "spreadsheet/om/shape_objects.h"

namespace vx::spreadsheet::om {
namespace {

const com::InterfaceDescription kShape{u"Shape", excel::Shape::iid};

std::int32_t TriState(bool value) {
  return value ? excel::msoTrue : excel::msoFalse;
}

bool IsShapeKind(const model::DrawingObject& object) {
  return object.kind == model::ObjectKind::Shape || object.kind == model::ObjectKind::Connector;
}

// Form controls whose caption the text frame reports.
bool HasCaption(const model::DrawingObject& object) {
  if (object.kind != model::ObjectKind::FormControl || !object.control) return false;
  using K = model::ControlKind;
  switch (object.control->kind) {
    case K::Button:
    case K::CheckBox:
    case K::GroupBox:
    case K::Label:
    case K::OptionButton:
      return true;
    default:
      return false;
  }
}

class ShapeObject : public OmObject<excel::Shape, kShape> {
 public:
  ShapeObject(HostPtr host, ShapeRef shape) : OmObject(std::move(host)), shape_(std::move(shape)) {}
  std::u16string FaultKey() const override { return shape_.key(); }

  std::u16string Name() override {
    Check(u"Name");
    return shape_->name;
  }
  std::int32_t Type() override {
    Check(u"Type");
    return model::OfficeShapeType(*shape_);
  }
  std::int32_t AutoShapeType() override {
    Check(u"AutoShapeType");
    return model::OfficeAutoShapeType(*shape_);
  }
  std::int32_t Connector() override {
    Check(u"Connector");
    return TriState(model::IsConnector(*shape_));
  }
  // As the sheet shows the shape: a group member moved, turned and flipped with its groups.
  double Left() override {
    Check(u"Left");
    return model::ShownPlacement(*shape_).box.left;
  }
  double Top() override {
    Check(u"Top");
    return model::ShownPlacement(*shape_).box.top;
  }
  double Width() override {
    Check(u"Width");
    return model::ShownPlacement(*shape_).box.width;
  }
  double Height() override {
    Check(u"Height");
    return model::ShownPlacement(*shape_).box.height;
  }
  // Degrees clockwise in [0, 360).
  double Rotation() override {
    Check(u"Rotation");
    return model::ShownPlacement(*shape_).rotation;
  }
  std::int32_t Visible() override {
    Check(u"Visible");
    return TriState(!shape_->hidden);
  }
  std::int32_t HorizontalFlip() override {
    Check(u"HorizontalFlip");
    return TriState(model::ShownPlacement(*shape_).flipH);
  }
  std::int32_t VerticalFlip() override {
    Check(u"VerticalFlip");
    return TriState(model::ShownPlacement(*shape_).flipV);
  }
  ComPtr<excel::GroupShapes> GroupItems() override {
    Check(u"GroupItems");
    Require(shape_->kind == model::ObjectKind::Group);
    return MakeGroupShapes(hostPointer(), shape_);
  }
  ComPtr<excel::LineFormat> Line() override {
    Check(u"Line");
    return MakeLineFormat(hostPointer(), shape_);
  }
  ComPtr<excel::FillFormat> Fill() override {
    Check(u"Fill");
    return MakeFillFormat(hostPointer(), shape_);
  }
  ComPtr<excel::Adjustments> Adjustments() override {
    Check(u"Adjustments");
    return MakeAdjustments(hostPointer(), shape_);
  }
  ComPtr<excel::ConnectorFormat> ConnectorFormat() override {
    Check(u"ConnectorFormat");
    Require(model::IsConnector(*shape_));
    return MakeConnectorFormat(hostPointer(), shape_);
  }
  ComPtr<excel::TextFrame> TextFrame() override {
    Check(u"TextFrame");
    Require(IsShapeKind(*shape_) || HasCaption(*shape_));
    return MakeTextFrame(hostPointer(), shape_);
  }
  ComPtr<excel::TextFrame2> TextFrame2() override {
    Check(u"TextFrame2");
    Require(IsShapeKind(*shape_));
    return MakeTextFrame2(hostPointer(), shape_);
  }
  ComPtr<excel::ControlFormat> ControlFormat() override {
    Check(u"ControlFormat");
    Require(shape_->control.has_value());
    return MakeControlFormat(hostPointer(), shape_);
  }
  std::int32_t FormControlType() override {
    Check(u"FormControlType");
    if (!shape_->control) com::ThrowComError(kNoSuchProperty);
    return static_cast<std::int32_t>(shape_->control->kind);
  }
  ComPtr<excel::OLEFormat> OLEFormat() override {
    Check(u"OLEFormat");
    // An embedded object or an ActiveX control.
    const std::int32_t type = model::OfficeShapeType(*shape_);
    Require(type == 7 || type == excel::msoOLEControlObject);
    return MakeOleFormat(hostPointer(), shape_);
  }
  ComPtr<excel::Chart> Chart() override {
    Check(u"Chart");
    Require(shape_->kind == model::ObjectKind::Chart);
    return MakeChart(hostPointer(), shape_);
  }
  void Copy() override {
    Check(u"Copy");
    CopyShapeToClipboard(*shape_);
  }

 private:
  static void Require(bool reachable) {
    if (!reachable) com::ThrowComError(kNotForThisShape);
  }

  ShapeRef shape_;
};

}  // namespace

std::int32_t ExcelRgbOf(std::uint32_t rrggbb) {
  const std::uint32_t red = (rrggbb >> 16) & 0xFF;
  const std::uint32_t green = (rrggbb >> 8) & 0xFF;
  const std::uint32_t blue = rrggbb & 0xFF;
  return static_cast<std::int32_t>(red | green << 8 | blue << 16);
}

com::ComPtr<excel::Shape> MakeShape(HostPtr host, ShapeRef shape) {
  return com::MakeComObject<ShapeObject>(std::move(host), std::move(shape));
}

}  // namespace vx::spreadsheet::om
