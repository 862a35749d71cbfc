// The line and fill of a shape with their colours (a fill's kind, its back colour, pattern and
// gradient stops too), its adjustment values and its connector kind, as the Office object
// model reports them: tri-states, points, transparency as 1 - alpha, colours as red + 256
// green + 65536 blue.
#include "platform/com/com_error.h"
#include "spreadsheet/om/om_object.h"
#include "spreadsheet/om/shape_objects.h"

namespace vx::spreadsheet::om {
namespace {

const com::InterfaceDescription kColorFormat{u"ColorFormat", excel::ColorFormat::iid};
const com::InterfaceDescription kLineFormat{u"LineFormat", excel::LineFormat::iid};
const com::InterfaceDescription kFillFormat{u"FillFormat", excel::FillFormat::iid};
const com::InterfaceDescription kGradientStops{u"GradientStops", excel::GradientStops::iid};
const com::InterfaceDescription kGradientStop{u"GradientStop", excel::GradientStop::iid};
const com::InterfaceDescription kAdjustments{u"Adjustments", excel::Adjustments::iid};
const com::InterfaceDescription kConnectorFormat{u"ConnectorFormat", excel::ConnectorFormat::iid};
constexpr com::HRESULT kOutOfRange = static_cast<com::HRESULT>(0x80070057);

std::int32_t TriState(bool value) {
  return value ? excel::msoTrue : excel::msoFalse;
}

class ColorFormatObject : public OmObject<excel::ColorFormat, kColorFormat> {
 public:
  ColorFormatObject(HostPtr host, ShapeRef shape, model::DrawingColor color)
      : OmObject(std::move(host)), shape_(std::move(shape)), color_(color) {}
  std::u16string FaultKey() const override { return shape_.key(); }

  std::int32_t RGB() override {
    Check(u"RGB");
    return ExcelRgbOf(color_.rgb);
  }

 private:
  ShapeRef shape_;
  model::DrawingColor color_;
};

class LineFormatObject : public OmObject<excel::LineFormat, kLineFormat> {
 public:
  LineFormatObject(HostPtr host, ShapeRef shape)
      : OmObject(std::move(host)), shape_(std::move(shape)) {}
  std::u16string FaultKey() const override { return shape_.key(); }

  std::int32_t Visible() override {
    Check(u"Visible");
    return TriState(line().visible);
  }
  double Weight() override {
    Check(u"Weight");
    return line().weight;
  }
  double Transparency() override {
    Check(u"Transparency");
    return 1.0 - line().color.alpha;
  }
  std::int32_t DashStyle() override {
    Check(u"DashStyle");
    return line().dash;
  }
  ComPtr<excel::ColorFormat> ForeColor() override {
    Check(u"ForeColor");
    return com::MakeComObject<ColorFormatObject>(hostPointer(), shape_, line().color);
  }
  std::int32_t BeginArrowheadStyle() override {
    Check(u"BeginArrowheadStyle");
    return line().head.style;
  }
  std::int32_t BeginArrowheadLength() override {
    Check(u"BeginArrowheadLength");
    return line().head.length;
  }
  std::int32_t BeginArrowheadWidth() override {
    Check(u"BeginArrowheadWidth");
    return line().head.width;
  }
  std::int32_t EndArrowheadStyle() override {
    Check(u"EndArrowheadStyle");
    return line().tail.style;
  }
  std::int32_t EndArrowheadLength() override {
    Check(u"EndArrowheadLength");
    return line().tail.length;
  }
  std::int32_t EndArrowheadWidth() override {
    Check(u"EndArrowheadWidth");
    return line().tail.width;
  }

 private:
  const model::ShapeLine& line() const { return shape_->line; }

  ShapeRef shape_;
};

class GradientStopObject : public OmObject<excel::GradientStop, kGradientStop> {
 public:
  GradientStopObject(HostPtr host, ShapeRef shape, model::GradientStop stop)
      : OmObject(std::move(host)), shape_(std::move(shape)), stop_(stop) {}
  std::u16string FaultKey() const override { return shape_.key(); }

  ComPtr<excel::ColorFormat> Color() override {
    Check(u"Color");
    return com::MakeComObject<ColorFormatObject>(hostPointer(), shape_, stop_.color);
  }
  double Position() override {
    Check(u"Position");
    return stop_.position;
  }
  double Transparency() override {
    Check(u"Transparency");
    return 1.0 - stop_.color.alpha;
  }

 private:
  ShapeRef shape_;
  model::GradientStop stop_;
};

class GradientStopsObject : public OmObject<excel::GradientStops, kGradientStops> {
 public:
  GradientStopsObject(HostPtr host, ShapeRef shape)
      : OmObject(std::move(host)), shape_(std::move(shape)) {}
  std::u16string FaultKey() const override { return shape_.key(); }

  std::int32_t Count() override {
    Check(u"Count");
    return static_cast<std::int32_t>(stops().size());
  }
  ComPtr<excel::GradientStop> Item(std::int32_t index) override {
    Check(u"Item");
    if (index < 1 || static_cast<std::size_t>(index) > stops().size()) {
      com::ThrowComError(kOutOfRange);
    }
    return com::MakeComObject<GradientStopObject>(hostPointer(), shape_,
                                                  stops()[static_cast<std::size_t>(index - 1)]);
  }

 private:
  const std::vector<model::GradientStop>& stops() const { return shape_->fill.stops; }

  ShapeRef shape_;
};

class FillFormatObject : public OmObject<excel::FillFormat, kFillFormat> {
 public:
  FillFormatObject(HostPtr host, ShapeRef shape)
      : OmObject(std::move(host)), shape_(std::move(shape)) {}
  std::u16string FaultKey() const override { return shape_.key(); }

  std::int32_t Visible() override {
    Check(u"Visible");
    return TriState(fill().kind != model::FillKind::None);
  }
  double Transparency() override {
    Check(u"Transparency");
    return 1.0 - fill().color.alpha;
  }
  ComPtr<excel::ColorFormat> ForeColor() override {
    Check(u"ForeColor");
    return com::MakeComObject<ColorFormatObject>(hostPointer(), shape_, fill().color);
  }
  ComPtr<excel::ColorFormat> BackColor() override {
    Check(u"BackColor");
    return com::MakeComObject<ColorFormatObject>(hostPointer(), shape_, fill().backColor);
  }
  // A shape without fill reports a solid one that is not visible.
  std::int32_t Type() override {
    Check(u"Type");
    switch (fill().kind) {
      case model::FillKind::Gradient:
        return excel::msoFillGradient;
      case model::FillKind::Pattern:
        return excel::msoFillPatterned;
      case model::FillKind::Picture:
        return excel::msoFillPicture;
      case model::FillKind::None:
      case model::FillKind::Solid:
        break;
    }
    return excel::msoFillSolid;
  }
  std::int32_t Pattern() override {
    Check(u"Pattern");
    return fill().kind == model::FillKind::Pattern ? fill().pattern : excel::msoTriStateMixed;
  }
  ComPtr<excel::GradientStops> GradientStops() override {
    Check(u"GradientStops");
    RequireGradient();
    return com::MakeComObject<GradientStopsObject>(hostPointer(), shape_);
  }
  double GradientAngle() override {
    Check(u"GradientAngle");
    RequireGradient();
    return fill().gradientAngle;
  }

 private:
  const model::ShapeFill& fill() const { return shape_->fill; }
  void RequireGradient() const {
    if (fill().kind != model::FillKind::Gradient) com::ThrowComError(kOutOfRange);
  }

  ShapeRef shape_;
};

class AdjustmentsObject : public OmObject<excel::Adjustments, kAdjustments> {
 public:
  AdjustmentsObject(HostPtr host, ShapeRef shape)
      : OmObject(std::move(host)), shape_(std::move(shape)) {}
  std::u16string FaultKey() const override { return shape_.key(); }

  std::int32_t Count() override {
    Check(u"Count");
    return static_cast<std::int32_t>(shape_->adjustments.size());
  }
  double Item(std::int32_t index) override {
    Check(u"Item");
    const auto& values = shape_->adjustments;
    if (index < 1 || static_cast<std::size_t>(index) > values.size()) {
      com::ThrowComError(kOutOfRange);
    }
    return values[static_cast<std::size_t>(index - 1)];
  }

 private:
  ShapeRef shape_;
};

class ConnectorFormatObject : public OmObject<excel::ConnectorFormat, kConnectorFormat> {
 public:
  ConnectorFormatObject(HostPtr host, ShapeRef shape)
      : OmObject(std::move(host)), shape_(std::move(shape)) {}
  std::u16string FaultKey() const override { return shape_.key(); }

  std::int32_t Type() override {
    Check(u"Type");
    return model::OfficeConnectorType(*shape_);
  }

 private:
  ShapeRef shape_;
};

}  // namespace

com::ComPtr<excel::LineFormat> MakeLineFormat(HostPtr host, ShapeRef shape) {
  return com::MakeComObject<LineFormatObject>(std::move(host), std::move(shape));
}
com::ComPtr<excel::FillFormat> MakeFillFormat(HostPtr host, ShapeRef shape) {
  return com::MakeComObject<FillFormatObject>(std::move(host), std::move(shape));
}
com::ComPtr<excel::Adjustments> MakeAdjustments(HostPtr host, ShapeRef shape) {
  return com::MakeComObject<AdjustmentsObject>(std::move(host), std::move(shape));
}
com::ComPtr<excel::ConnectorFormat> MakeConnectorFormat(HostPtr host, ShapeRef shape) {
  return com::MakeComObject<ConnectorFormatObject>(std::move(host), std::move(shape));
}

}  // namespace vx::spreadsheet::om
