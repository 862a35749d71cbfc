// The add-in module: its count of live objects, factories, locks and windows, its class
// table (one class, XVXAddin, with its registration script), and what its four entry points
// do.
#pragma once

#include <span>

#include "platform/com/class_factory.h"

namespace vx {

com::ModuleCount& AddinModuleCount();

// One class of the module: its identity, how its factory creates it, and the number of the
// "REGISTRY" resource that registers it.
struct AddinClass {
  com::CLSID clsid;
  com::ClassFactory::Create create;
  int registrationScript;
};
std::span<const AddinClass> AddinClassTable();

// DllGetClassObject for this module.
com::HRESULT GetAddinClassObject(const com::CLSID& clsid, const com::IID& iid, void** object);
// S_OK when nothing of the module is alive, else S_FALSE.
com::HRESULT CanUnloadAddin();
// DllRegisterServer: runs each class's registration script with %MODULE% replaced by the
// module's path, then registers the type library. The first failing HRESULT, or S_OK.
com::HRESULT RegisterAddinServer();
// DllUnregisterServer: the scripts in removal mode, then the type library's removal.
com::HRESULT UnregisterAddinServer();

}  // namespace vx
