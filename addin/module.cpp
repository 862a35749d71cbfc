#include "addin/module.h"

#include "addin/ixvx_addin.h"
#include "addin/vornetrix_app.h"
#include "addin/xvx_addin.h"
#include "resources/binary_resources.h"

namespace vx {

com::ModuleCount& AddinModuleCount() {
  static com::ModuleCount count;
  return count;
}

namespace {

// Alone, or as a part of an outer object, which then must ask for IUnknown.
com::HRESULT CreateAddin(com::IUnknown* outer, const com::IID& iid, void** object) {
  if (outer) {
    if (iid != com::IUnknown::iid) return com::CLASS_E_NOAGGREGATION;
    *object = com::MakeAggregatedObject<CXVXAddin>(outer);
    return com::S_OK;
  }
  auto addin = com::MakeComObject<CXVXAddin>();
  return addin->QueryInterface(iid, object);
}

const AddinClass kClasses[] = {
    {CLSID_XVXAddin, CreateAddin, resources::kRegistrationScript},
};

}  // namespace

std::span<const AddinClass> AddinClassTable() {
  return kClasses;
}

com::HRESULT GetAddinClassObject(const com::CLSID& clsid, const com::IID& iid, void** object) {
  if (!object) return com::E_POINTER;
  *object = nullptr;
  const AddinModuleState* module = TheApp().moduleState();
  if (!module) return com::CLASS_E_CLASSNOTAVAILABLE;
  for (const AddinClass& entry : module->classes) {
    if (entry.clsid != clsid) continue;
    auto factory = com::MakeComObject<com::ClassFactory>(AddinModuleCount(), entry.create);
    return factory->QueryInterface(iid, object);
  }
  return com::CLASS_E_CLASSNOTAVAILABLE;
}

com::HRESULT CanUnloadAddin() {
  return AddinModuleCount().count() == 0 ? com::S_OK : com::S_FALSE;
}

}  // namespace vx
