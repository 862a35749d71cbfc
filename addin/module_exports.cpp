// The four entry points of the add-in module, exported with C linkage.
#include "addin/module.h"

extern "C" {

vx::com::HRESULT DllGetClassObject(const vx::com::CLSID& clsid, const vx::com::IID& iid,
                                   void** object) {
  return vx::GetAddinClassObject(clsid, iid, object);
}

vx::com::HRESULT DllCanUnloadNow() {
  return vx::CanUnloadAddin();
}

vx::com::HRESULT DllRegisterServer() {
  return vx::RegisterAddinServer();
}

vx::com::HRESULT DllUnregisterServer() {
  return vx::UnregisterAddinServer();
}

}  // extern "C"
