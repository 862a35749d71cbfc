// Registration of the add-in module (DllRegisterServer, DllUnregisterServer): each class's
// script from the module's "REGISTRY" resources, run by the registrar with %MODULE% set to
// the module's own path, and the type library from its "TYPELIB" resource.
#include <memory>
#include <optional>
#include <string_view>

#include "addin/module.h"
#include "addin/vornetrix_app.h"
#include "platform/base/utf.h"
#include "platform/com/registrar.h"
#include "platform/com/type_library.h"
#include "platform/ui/resources.h"
#include "resources/addin_resources.h"
#include "resources/binary_resources.h"

namespace vx {
namespace {

constexpr std::uint32_t kErrorResourceNameNotFound = 1814;

std::u16string FolderOf(const std::u16string& path) {
  const std::size_t separator = path.find_last_of(u'/');
  return separator == std::u16string::npos ? std::u16string() : path.substr(0, separator);
}

std::optional<std::u16string> Script(int id) {
  const auto bytes = ui::FindResource(u"REGISTRY", id);
  if (!bytes) return std::nullopt;
  return Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

com::HRESULT LoadTypeLibrary(std::unique_ptr<com::TypeLibrary>* library) {
  const auto bytes = ui::FindResource(u"TYPELIB", resources::kTypeLibrary);
  if (!bytes) return com::TYPE_E_CANTLOADLIBRARY;
  return com::LoadTypeLibFromBytes(*bytes, library);
}

// Runs every class's script, registering or removing; stops at the first failure when
// registering.
com::HRESULT RunScripts(const AddinModuleState& module, bool registering) {
  com::HRESULT first = com::S_OK;
  for (const AddinClass& entry : module.classes) {
    const auto script = Script(entry.registrationScript);
    com::HRESULT hr = com::HRESULT_FROM_WIN32(kErrorResourceNameNotFound);
    if (script) {
      com::Registrar registrar;
      registrar.AddReplacement(u"MODULE", module.moduleFile);
      hr = registering ? registrar.StringRegister(*script) : registrar.StringUnregister(*script);
    }
    if (com::FAILED(hr)) {
      if (registering) return hr;
      if (com::SUCCEEDED(first)) first = hr;
    }
  }
  return first;
}

}  // namespace

com::HRESULT RegisterAddinServer() {
  ui::ModuleStateScope scope(resources::AddinModule());
  const AddinModuleState* module = TheApp().moduleState();
  if (!module || module->moduleFile.empty()) return com::E_UNEXPECTED;
  const std::u16string& path = module->moduleFile;
  if (com::HRESULT hr = RunScripts(*module, true); com::FAILED(hr)) return hr;
  std::unique_ptr<com::TypeLibrary> library;
  if (com::HRESULT hr = LoadTypeLibrary(&library); com::FAILED(hr)) return hr;
  return com::RegisterTypeLib(library->description, path, FolderOf(path));
}

com::HRESULT UnregisterAddinServer() {
  ui::ModuleStateScope scope(resources::AddinModule());
  const AddinModuleState* module = TheApp().moduleState();
  if (!module || module->moduleFile.empty()) return com::E_UNEXPECTED;
  com::HRESULT first = RunScripts(*module, false);
  std::unique_ptr<com::TypeLibrary> library;
  com::HRESULT hr = LoadTypeLibrary(&library);
  if (com::SUCCEEDED(hr)) hr = com::UnRegisterTypeLib(library->description);
  // A library that is not registered (any more) leaves nothing to remove.
  if (hr == com::TYPE_E_REGISTRYACCESS) hr = com::S_OK;
  return com::FAILED(first) ? first : hr;
}

}  // namespace vx
