// The automation objects behind an ActiveX control: the OLEObject that holds the control on
// the sheet (its Name, progID and Object), and the control's own object for the Forms classes,
// whose type information names its interface (IMdcCheckBox for a check box) and which answers
// Caption and, for the classes that have one, Value by name. A control of a class this
// application has no server for offers no object.
#include <array>
#include <charconv>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/com_error.h"
#include "spreadsheet/om/om_object.h"
#include "spreadsheet/om/shape_objects.h"

namespace vx::spreadsheet::om {
namespace {

using com::InterfaceDescription;
using com::InvokeKind;
using com::MethodDescription;
using com::ParamDescription;
using com::ParamDirection;

// Raised where the application cannot create the control's server.
constexpr com::HRESULT kCannotCreateObject = static_cast<com::HRESULT>(0x800A01AD);

enum class ValueKind : std::uint8_t { None, Boolean, Text, Number };

struct FormsClass {
  std::string_view classId;
  std::u16string_view progId;
  InterfaceDescription description;
  ValueKind value;
};

MethodDescription Getter(com::DISPID id, std::u16string name, com::VARTYPE type) {
  return {id,
          std::move(name),
          InvokeKind::PropertyGet,
          {ParamDescription{u"value", type, ParamDirection::OutRetval}},
          {}};
}

// The dispatch ids these classes give Caption and Value.
constexpr com::DISPID kCaptionId = -518;
constexpr com::DISPID kValueId = 0;

// The interface of a control's object, known by its name: the system asks for no interface id.
InterfaceDescription Control(std::u16string name, bool caption, ValueKind value) {
  InterfaceDescription description{
      std::move(name), com::IID{}, {}, com::TYPEFLAG_FDUAL | com::TYPEFLAG_FDISPATCHABLE, {}};
  if (caption) description.methods.push_back(Getter(kCaptionId, u"Caption", com::VT_BSTR));
  if (value != ValueKind::None) {
    description.methods.push_back(Getter(kValueId, u"Value", com::VT_VARIANT));
  }
  return description;
}

// A Forms class: its ids, and the interface its objects describe, with the Value they hold.
FormsClass Forms(std::string_view classId, std::u16string_view progId, std::u16string name,
                 bool caption, ValueKind value) {
  return {classId, progId, Control(std::move(name), caption, value), value};
}

const std::array<FormsClass, 11>& FormsClasses() {
  using V = ValueKind;
  static const std::array<FormsClass, 11> classes = {{
      Forms("{8BD21D40-EC42-11CE-9E0D-00AA006002F3}", u"Forms.CheckBox.1", u"IMdcCheckBox", true,
            V::Boolean),
      Forms("{8BD21D50-EC42-11CE-9E0D-00AA006002F3}", u"Forms.OptionButton.1", u"IMdcOptionButton",
            true, V::Boolean),
      Forms("{8BD21D60-EC42-11CE-9E0D-00AA006002F3}", u"Forms.ToggleButton.1", u"IMdcToggleButton",
            true, V::Boolean),
      Forms("{8BD21D10-EC42-11CE-9E0D-00AA006002F3}", u"Forms.TextBox.1", u"IMdcText", false,
            V::Text),
      Forms("{8BD21D20-EC42-11CE-9E0D-00AA006002F3}", u"Forms.ListBox.1", u"IMdcList", false,
            V::Text),
      Forms("{8BD21D30-EC42-11CE-9E0D-00AA006002F3}", u"Forms.ComboBox.1", u"IMdcCombo", false,
            V::Text),
      Forms("{D7053240-CE69-11CD-A777-00DD01143C57}", u"Forms.CommandButton.1", u"ICommandButton",
            true, V::None),
      Forms("{978C9E23-D4B0-11CE-BF2D-00AA003F40D0}", u"Forms.Label.1", u"ILabelControl", true,
            V::None),
      Forms("{DFD181E0-5E2F-11CE-A449-00AA004A803D}", u"Forms.ScrollBar.1", u"IScrollbar", false,
            V::Number),
      Forms("{79176FB0-B7F2-11CE-97EF-00AA006D2776}", u"Forms.SpinButton.1", u"ISpinbutton", false,
            V::Number),
      Forms("{4C599241-6926-101B-9992-00000B65C6F9}", u"Forms.Image.1", u"IImage", false, V::None),
  }};
  return classes;
}

const FormsClass* FindClass(const model::ActiveXControl& control) {
  for (const FormsClass& forms : FormsClasses()) {
    if (forms.classId == control.classId) return &forms;
  }
  return nullptr;
}

// "1" and other numbers but 0 are on; "0", an empty or other text off.
bool IsOn(std::u16string_view value) {
  bool digits = !value.empty();
  bool nonZero = false;
  for (char16_t c : value) {
    digits = digits && c >= u'0' && c <= u'9';
    nonZero = nonZero || c != u'0';
  }
  return digits && nonZero;
}

Variant ValueOf(ValueKind kind, const std::u16string& text) {
  switch (kind) {
    case ValueKind::Boolean:
      return Variant::FromBool(IsOn(text));
    case ValueKind::Number: {
      // A whole number, 0 when the text is none.
      std::string digits;
      for (char16_t c : text)
        digits.push_back(c < 0x80 ? static_cast<char>(c) : '?');
      std::int32_t number = 0;
      const auto [end, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), number);
      return Variant(error == std::errc() && end == digits.data() + digits.size() ? number : 0);
    }
    case ValueKind::Text:
    case ValueKind::None:
      break;
  }
  return Variant(text);
}

using Handler = com::DynamicDispatch::Handler;

// Each handler first gives an injected failure of (class, shape name, member) its turn.
Handler Answer(HostPtr host, std::u16string objectClass, ShapeRef shape, std::u16string member,
               std::function<Variant()> value) {
  return [=](com::DispParams&, Variant* result) {
    host->faults.Check(objectClass, shape.key(), member);
    *result = value();
    return com::S_OK;
  };
}

ComPtr<IDispatch> MakeControlObject(const HostPtr& host, const ShapeRef& shape) {
  const FormsClass* forms = FindClass(*shape->activeX);
  if (!forms) com::ThrowComError(kCannotCreateObject);
  const std::u16string& name = forms->description.name;
  std::vector<Handler> handlers;
  for (const MethodDescription& method : forms->description.methods) {
    if (method.id == kCaptionId) {
      handlers.push_back(Answer(host, name, shape, u"Caption",
                                [shape] { return Variant(shape->activeX->caption); }));
    } else {
      const ValueKind kind = forms->value;
      handlers.push_back(Answer(host, name, shape, u"Value",
                                [shape, kind] { return ValueOf(kind, shape->activeX->value); }));
    }
  }
  return com::MakeComObject<com::DynamicDispatch>(forms->description, std::move(handlers));
}

const InterfaceDescription& OleObjectDescription() {
  static const InterfaceDescription description{
      u"OLEObject",
      com::IID{},
      u"An ActiveX control or embedded object on a sheet",
      com::TYPEFLAG_FDUAL | com::TYPEFLAG_FDISPATCHABLE,
      {Getter(1, u"Name", com::VT_BSTR), Getter(2, u"progID", com::VT_BSTR),
       Getter(3, u"Object", com::VT_DISPATCH)}};
  return description;
}

}  // namespace

ComPtr<IDispatch> MakeOleObject(HostPtr host, ShapeRef shape) {
  const FormsClass* forms = FindClass(*shape->activeX);
  const std::u16string progId(forms ? forms->progId : std::u16string_view{});
  std::vector<Handler> handlers{
      Answer(host, u"OLEObject", shape, u"Name", [shape] { return Variant(shape->name); }),
      Answer(host, u"OLEObject", shape, u"progID", [progId] { return Variant(progId); }),
      Answer(host, u"OLEObject", shape, u"Object",
             [host, shape] { return Variant(MakeControlObject(host, shape)); })};
  return com::MakeComObject<com::DynamicDispatch>(OleObjectDescription(), std::move(handlers));
}

}  // namespace vx::spreadsheet::om
