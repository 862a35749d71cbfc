// COMAddIns and COMAddIn: the add-ins the application lists, each with the object it
// publishes of itself.
#include "platform/com/com_error.h"
#include "spreadsheet/om/objects.h"
#include "spreadsheet/om/om_object.h"

namespace vx::spreadsheet::om {
namespace {

const com::InterfaceDescription kComAddIns{u"COMAddIns", office::COMAddIns::iid};
const com::InterfaceDescription kComAddIn{u"COMAddIn", office::COMAddIn::iid};

bool SameProgId(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

class ComAddInsObject : public OmObject<office::COMAddIns, kComAddIns> {
 public:
  using OmObject::OmObject;

  std::int32_t Count() override {
    Check(u"", u"Count");
    return static_cast<std::int32_t>(host().addIns.size());
  }
  ComPtr<office::COMAddIn> Item(const Variant& index) override {
    Check(u"", u"Item");
    auto& addIns = host().addIns;
    if (index.vt() == com::VT_BSTR) {
      for (std::size_t i = 0; i < addIns.size(); ++i) {
        if (SameProgId(addIns[i].progId, index.bstr())) return MakeComAddIn(hostPointer(), i);
      }
      com::ThrowComError(com::E_INVALIDARG);
    }
    const auto number = index.ToInt32();
    if (number < 1 || static_cast<std::size_t>(number) > addIns.size()) {
      com::ThrowComError(com::E_INVALIDARG);
    }
    return MakeComAddIn(hostPointer(), static_cast<std::size_t>(number - 1));
  }
};

class ComAddInObject : public OmObject<office::COMAddIn, kComAddIn> {
 public:
  ComAddInObject(HostPtr host, std::size_t index) : OmObject(std::move(host)), index_(index) {}

  std::u16string ProgId() override {
    Check(entry().progId, u"ProgId");
    return entry().progId;
  }
  std::u16string Description() override {
    Check(entry().progId, u"Description");
    return entry().description;
  }
  bool Connect() override {
    Check(entry().progId, u"Connect");
    return entry().connect;
  }
  ComPtr<IDispatch> Object() override {
    Check(entry().progId, u"Object");
    return entry().object;
  }
  void PutObject(ComPtr<IDispatch> object) override {
    Check(entry().progId, u"Object");
    entry().object = std::move(object);
  }

 private:
  ComAddInEntry& entry() const { return host().addIns.at(index_); }
  std::size_t index_;
};

}  // namespace

com::ComPtr<office::COMAddIns> MakeComAddIns(HostPtr host) {
  return com::MakeComObject<ComAddInsObject>(std::move(host));
}

com::ComPtr<office::COMAddIn> MakeComAddIn(HostPtr host, std::size_t index) {
  return com::MakeComObject<ComAddInObject>(std::move(host), index);
}

}  // namespace vx::spreadsheet::om
