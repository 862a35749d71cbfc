// The line and fill of a shape with their colours, its adjustment values and its connector
// kind, as the Office object model reports them: tri-states, points, transparency as
// 1 - alpha, colours as red + 256 green + 65536 blue.
#include "platform/com/com_error.h"
#include "spreadsheet/om/om_object.h"
#include "spreadsheet/om/shape_objects.h"

namespace vx::spreadsheet::om {
namespace {

const com::InterfaceDescription kColorFormat{u"ColorFormat", excel::ColorFormat::iid};
const com::InterfaceDescription kLineFormat{u"LineFormat", excel::LineFormat::iid};
const com::InterfaceDescription kFillFormat{u"FillFormat", excel::FillFormat::iid};
const com::InterfaceDescription kAdjustments{u"Adjustments", excel::Adjustments::iid};
const com::InterfaceDescription kConnectorFormat{u"ConnectorFormat", excel::ConnectorFormat::iid};
constexpr com::HRESULT kOutOfRange = static_cast<com::HRESULT>(0x80070057);

std::int32_t TriState(bool value) {
  return value ? excel::msoTrue : excel::msoFalse;
}

class ColorFormatObject : public OmObject<excel::ColorFormat, kColorFormat> {
 public:
  ColorFormatObject(std::shared_ptr<HostState> host, ShapeRef shape, model::DrawingColor color)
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
  LineFormatObject(std::shared_ptr<HostState> host, ShapeRef shape)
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

class FillFormatObject : public OmObject<excel::FillFormat, kFillFormat> {
 public:
  FillFormatObject(std::shared_ptr<HostState> host, ShapeRef shape)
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

 private:
  const model::ShapeFill& fill() const { return shape_->fill; }

  ShapeRef shape_;
};

class AdjustmentsObject : public OmObject<excel::Adjustments, kAdjustments> {
 public:
  AdjustmentsObject(std::shared_ptr<HostState> host, ShapeRef shape)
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
  ConnectorFormatObject(std::shared_ptr<HostState> host, ShapeRef shape)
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

com::ComPtr<excel::LineFormat> MakeLineFormat(std::shared_ptr<HostState> host, ShapeRef shape) {
  return com::MakeComObject<LineFormatObject>(std::move(host), std::move(shape));
}
com::ComPtr<excel::FillFormat> MakeFillFormat(std::shared_ptr<HostState> host, ShapeRef shape) {
  return com::MakeComObject<FillFormatObject>(std::move(host), std::move(shape));
}
com::ComPtr<excel::Adjustments> MakeAdjustments(std::shared_ptr<HostState> host, ShapeRef shape) {
  return com::MakeComObject<AdjustmentsObject>(std::move(host), std::move(shape));
}
com::ComPtr<excel::ConnectorFormat> MakeConnectorFormat(std::shared_ptr<HostState> host,
                                                        ShapeRef shape) {
  return com::MakeComObject<ConnectorFormatObject>(std::move(host), std::move(shape));
}

}  // namespace vx::spreadsheet::om
