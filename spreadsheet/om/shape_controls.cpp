// ControlFormat of a form control (values as the spreadsheet application reports them:
// xlOn, xlOff and xlMixed for check boxes and option buttons), the OLEFormat of an embedded
// object or ActiveX control, and the Chart of a chart frame, exported as PNG from its cached
// series.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/base/utf.h"
#include "platform/com/com_error.h"
#include "spreadsheet/om/om_object.h"
#include "spreadsheet/om/shape_objects.h"
#include "spreadsheet/render/chart_png.h"

namespace vx::spreadsheet::om {
namespace {

const com::InterfaceDescription kControlFormat{u"ControlFormat", excel::ControlFormat::iid};
const com::InterfaceDescription kOleFormat{u"OLEFormat", excel::OLEFormat::iid};
const com::InterfaceDescription kChart{u"Chart", excel::Chart::iid};

// XlCheckBoxValue.
constexpr std::int32_t kOn = 1;
constexpr std::int32_t kOff = -4146;
constexpr std::int32_t kMixedCheck = 2;

class ControlFormatObject : public OmObject<excel::ControlFormat, kControlFormat> {
 public:
  ControlFormatObject(HostPtr host, ShapeRef shape)
      : OmObject(std::move(host)), shape_(std::move(shape)) {}
  std::u16string FaultKey() const override { return shape_.key(); }

  std::int32_t Value() override {
    Check(u"Value");
    using K = model::ControlKind;
    switch (control().kind) {
      case K::CheckBox:
      case K::OptionButton:
        switch (control().checked) {
          case model::CheckState::Checked:
            return kOn;
          case model::CheckState::Mixed:
            return kMixedCheck;
          case model::CheckState::Unchecked:
            return kOff;
        }
        return kOff;
      case K::ScrollBar:
      case K::Spinner:
        return control().value;
      case K::DropDown:
      case K::ListBox:
        return static_cast<std::int32_t>(control().selected);
      default:
        com::ThrowComError(kNoSuchProperty);
    }
  }
  std::int32_t ListIndex() override {
    Check(u"ListIndex");
    RequireList();
    return static_cast<std::int32_t>(control().selected);
  }
  std::u16string ListFillRange() override {
    Check(u"ListFillRange");
    RequireList();
    return control().listFillRange;
  }
  std::int32_t Max() override {
    Check(u"Max");
    RequireRange();
    return control().max;
  }
  std::int32_t Min() override {
    Check(u"Min");
    RequireRange();
    return control().min;
  }

 private:
  const model::FormControl& control() const { return *shape_->control; }
  void RequireList() const {
    const auto kind = control().kind;
    if (kind != model::ControlKind::DropDown && kind != model::ControlKind::ListBox) {
      com::ThrowComError(kNoSuchProperty);
    }
  }
  void RequireRange() const {
    const auto kind = control().kind;
    if (kind != model::ControlKind::ScrollBar && kind != model::ControlKind::Spinner) {
      com::ThrowComError(kNoSuchProperty);
    }
  }

  ShapeRef shape_;
};

// An ActiveX control gives the OLEObject that holds it; an embedded object, for which this
// application runs no server, offers no automation object.
class OleFormatObject : public OmObject<excel::OLEFormat, kOleFormat> {
 public:
  OleFormatObject(HostPtr host, ShapeRef shape)
      : OmObject(std::move(host)), shape_(std::move(shape)) {}
  std::u16string FaultKey() const override { return shape_.key(); }

  ComPtr<IDispatch> Object() override {
    Check(u"Object");
    if (!shape_->activeX) com::ThrowComError(kNoSuchProperty);
    return MakeOleObject(hostPointer(), shape_);
  }

 private:
  ShapeRef shape_;
};

bool IsPngFilter(const Variant& filter) {
  if (filter.IsMissing()) return true;
  if (filter.vt() != com::VT_BSTR) return false;
  const std::u16string& name = filter.bstr();
  return name.size() == 3 && (name[0] | 0x20) == u'p' && (name[1] | 0x20) == u'n' &&
         (name[2] | 0x20) == u'g';
}

// A size in points as pixels at 96 dpi, at least 1.
int Pixels(double points) {
  const double pixels = points * 4.0 / 3.0;
  if (!(pixels >= 1)) return 1;
  return static_cast<int>(std::lround(std::min(pixels, double{render::kMaxChartPixels})));
}

class ChartObject : public OmObject<excel::Chart, kChart> {
 public:
  ChartObject(HostPtr host, ShapeRef shape) : OmObject(std::move(host)), shape_(std::move(shape)) {}
  std::u16string FaultKey() const override { return shape_.key(); }

  // PNG only; a chart whose part is missing is drawn empty.
  bool Export(const std::u16string& fileName, const Variant& filterName, const Variant&) override {
    Check(u"Export");
    if (!IsPngFilter(filterName)) com::ThrowComError(kNoSuchProperty);
    static const model::Chart kEmpty;
    const model::Chart& chart = shape_->chart ? *shape_->chart : kEmpty;
    const auto png =
        render::RenderChartPng(chart, Pixels(shape_->bounds.width), Pixels(shape_->bounds.height));
    if (png.empty() || fileName.empty()) return false;
    std::FILE* file = std::fopen(Utf16ToUtf8(fileName).c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    return std::fclose(file) == 0 && written;
  }

 private:
  ShapeRef shape_;
};

}  // namespace

com::ComPtr<excel::ControlFormat> MakeControlFormat(HostPtr host, ShapeRef shape) {
  return com::MakeComObject<ControlFormatObject>(std::move(host), std::move(shape));
}
com::ComPtr<excel::OLEFormat> MakeOleFormat(HostPtr host, ShapeRef shape) {
  return com::MakeComObject<OleFormatObject>(std::move(host), std::move(shape));
}
com::ComPtr<excel::Chart> MakeChart(HostPtr host, ShapeRef shape) {
  return com::MakeComObject<ChartObject>(std::move(host), std::move(shape));
}

}  // namespace vx::spreadsheet::om
