// A module of faulty add-ins for the host's tests: one class whose factory fails, and one
// add-in whose ribbon markup does not parse.
#include <string>

#include "platform/com/class_factory.h"
#include "platform/excel/office.h"

namespace vx::faulty {
namespace {

constexpr com::CLSID kFailingFactory = com::MakeGuid("{0FA17A00-0000-4000-8000-000000000001}");
constexpr com::CLSID kBrokenRibbon = com::MakeGuid("{0FA17A00-0000-4000-8000-000000000002}");

com::ModuleCount& Count() {
  static com::ModuleCount count;
  return count;
}

class BrokenRibbon
    : public com::ComObject<office::_IDTExtensibility2, office::IRibbonExtensibility> {
 public:
  com::HRESULT GetTypeInfoCount(std::uint32_t* count) override {
    *count = 0;
    return com::S_OK;
  }
  com::HRESULT GetTypeInfo(std::uint32_t, com::LCID, com::ITypeInfo**) override {
    return com::E_NOTIMPL;
  }
  com::HRESULT GetIDsOfNames(std::span<const std::u16string_view>, com::LCID,
                             std::span<com::DISPID>) override {
    return com::E_NOTIMPL;
  }
  com::HRESULT Invoke(com::DISPID, com::LCID, std::uint16_t, com::DispParams&, com::Variant*,
                      com::ExcepInfo*, std::uint32_t*) override {
    return com::E_NOTIMPL;
  }
  com::HRESULT OnConnection(com::IDispatch*, std::int32_t, com::IDispatch*,
                            std::vector<com::Variant>*) override {
    return com::S_OK;
  }
  com::HRESULT OnDisconnection(std::int32_t, std::vector<com::Variant>*) override {
    return com::S_OK;
  }
  com::HRESULT OnAddInsUpdate(std::vector<com::Variant>*) override { return com::S_OK; }
  com::HRESULT OnStartupComplete(std::vector<com::Variant>*) override { return com::S_OK; }
  com::HRESULT OnBeginShutdown(std::vector<com::Variant>*) override { return com::S_OK; }
  com::HRESULT GetCustomUI(const std::u16string&, std::u16string* markup) override {
    *markup =
        u"<customUI xmlns=\"http://schemas.microsoft.com/office/2006/01/customui\">"
        u"<ribbon><tabs><tab id=\"T\"></tabs>";
    return com::S_OK;
  }

 private:
  com::ModuleLock lock_{Count()};
};

com::HRESULT Create(const com::CLSID& clsid, com::IUnknown* outer, const com::IID& iid,
                    void** object) {
  if (clsid == kFailingFactory) return com::E_OUTOFMEMORY;
  if (outer) return com::CLASS_E_NOAGGREGATION;
  return com::MakeComObject<BrokenRibbon>()->QueryInterface(iid, object);
}

}  // namespace
}  // namespace vx::faulty

extern "C" {

vx::com::HRESULT DllGetClassObject(const vx::com::CLSID& clsid, const vx::com::IID& iid,
                                   void** object) {
  using namespace vx;
  *object = nullptr;
  if (clsid != faulty::kFailingFactory && clsid != faulty::kBrokenRibbon) {
    return com::CLASS_E_CLASSNOTAVAILABLE;
  }
  return com::MakeComObject<com::ClassFactory>(
             faulty::Count(),
             [clsid](com::IUnknown* outer, const com::IID& requested, void** made) {
               return faulty::Create(clsid, outer, requested, made);
             })
      ->QueryInterface(iid, object);
}

vx::com::HRESULT DllCanUnloadNow() {
  return vx::faulty::Count().count() == 0 ? vx::com::S_OK : vx::com::S_FALSE;
}

}  // extern "C"
