#include "apps/vornetrix/addin_host.h"

#include "platform/base/utf.h"
#include "platform/com/activation.h"
#include "platform/com/com_error.h"
#include "platform/registry/registry.h"

namespace vx::host {
namespace {

// Bits of LoadBehavior: connected, and load at start-up.
constexpr std::uint32_t kLoadAtStartup = 3;
// Markup larger than this is not read.
constexpr std::size_t kMaxMarkupUnits = 1 << 20;

// IRibbonControl: what a ribbon callback receives of the control that called it.
const com::InterfaceDescription& RibbonControlDescription() {
  static const com::InterfaceDescription description{
      u"IRibbonControl",
      com::MakeGuid("{000C0395-0000-0000-C000-000000000046}"),
      u"A ribbon control",
      com::TYPEFLAG_FDUAL | com::TYPEFLAG_FDISPATCHABLE,
      {com::MethodDescription{1, u"Id", com::InvokeKind::PropertyGet, {}, u"the control's id"},
       com::MethodDescription{2, u"Context", com::InvokeKind::PropertyGet, {}, u"its window"},
       com::MethodDescription{3, u"Tag", com::InvokeKind::PropertyGet, {}, u"its tag"}}};
  return description;
}

com::ComPtr<com::IDispatch> MakeRibbonControl(std::u16string id) {
  return com::MakeComObject<com::DynamicDispatch>(
      RibbonControlDescription(),
      std::vector<com::DynamicDispatch::Handler>{[id](com::DispParams&, com::Variant* result) {
                                                   *result = com::Variant(id);
                                                   return com::S_OK;
                                                 },
                                                 [](com::DispParams&, com::Variant* result) {
                                                   *result = com::Variant();
                                                   return com::S_OK;
                                                 },
                                                 [](com::DispParams&, com::Variant* result) {
                                                   *result = com::Variant(std::u16string());
                                                   return com::S_OK;
                                                 }});
}

std::string StatusText(com::HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
  return Utf16ToUtf8(com::SystemErrorText(hr)) + " (" + code + ")";
}

std::u16string ReadString(const reg::RegKey& key, const char16_t* name) {
  std::u16string value;
  key.QueryString(name, &value);
  return value;
}

class LoadError {
 public:
  explicit LoadError(std::string reason) : reason(std::move(reason)) {}
  std::string reason;
};

// Why the class's module cannot be loaded, in the loader's words; empty when it loads.
std::string ModuleProblem(const com::CLSID& clsid) {
  reg::RegKey key;
  std::u16string path;
  if (key.Open(reg::HKEY_CLASSES_ROOT, u"CLSID\\" + com::FormatGuid(clsid) + u"\\InprocServer32",
               reg::KEY_QUERY_VALUE) != reg::ERROR_SUCCESS ||
      key.QueryString(nullptr, &path) != reg::ERROR_SUCCESS || path.empty()) {
    return "the class " + Utf16ToUtf8(com::FormatGuid(clsid)) + " names no module";
  }
  const com::LoadedModule* module = nullptr;
  std::string error;
  if (com::FAILED(com::LoadServerModule(Utf16ToUtf8(path), &module, &error))) {
    return "cannot load its module: " + error;
  }
  return {};
}

}  // namespace

AddinHost::~AddinHost() {
  for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it) {
    std::vector<com::Variant> custom;
    it->connection->OnDisconnection(office::ext_dm_HostShutdown, &custom);
  }
}

void AddinHost::LoadStartupAddins() {
  reg::RegKey addins;
  if (addins.Open(reg::HKEY_CURRENT_USER, kExcelAddinsKey, reg::KEY_READ) != reg::ERROR_SUCCESS) {
    return;  // no add-ins registered for this user
  }
  std::u16string progId;
  for (std::uint32_t index = 0;
       reg::RegEnumKeyExW(addins.get(), index, &progId) == reg::ERROR_SUCCESS; ++index) {
    reg::RegKey key;
    if (key.Open(addins.get(), progId, reg::KEY_QUERY_VALUE) != reg::ERROR_SUCCESS) continue;
    std::uint32_t behavior = 0;
    key.QueryDword(u"LoadBehavior", &behavior);
    const std::u16string description = ReadString(key, u"Description");
    const std::u16string friendlyName = ReadString(key, u"FriendlyName");
    if ((behavior & kLoadAtStartup) == kLoadAtStartup) {
      LoadAddin(progId, description, friendlyName);
    } else {
      // Listed, not connected.
      host_.AddComAddIn(progId, description);
      host_.state().addIns.back().connect = false;
    }
  }
  for (auto& addin : loaded_) {
    std::vector<com::Variant> custom;
    addin.connection->OnStartupComplete(&custom);
  }
}

void AddinHost::LoadAddin(std::u16string_view progId, std::u16string_view description,
                          std::u16string_view friendlyName) {
  auto comAddIn = host_.AddComAddIn(progId, description);
  const std::size_t entry = host_.state().addIns.size() - 1;
  host_.state().addIns[entry].connect = false;
  LoadedAddin addin{std::u16string(progId), std::u16string(friendlyName), {}, {}, {}};
  try {
    com::CLSID clsid;
    if (com::FAILED(com::CLSIDFromProgID(progId, &clsid))) {
      throw LoadError("the ProgID names no registered class");
    }
    com::HRESULT status = com::S_OK;
    addin.object = com::CreateInstance<com::IDispatch>(clsid, &status);
    if (com::FAILED(status) || !addin.object) {
      std::string problem;
      if (status == com::CO_E_DLLNOTFOUND || status == com::CO_E_ERRORINDLL) {
        problem = ModuleProblem(clsid);
      }
      throw LoadError(problem.empty() ? "the class could not be created: " + StatusText(status)
                                      : problem);
    }
    addin.connection = addin.object.As<office::_IDTExtensibility2>();
    if (!addin.connection)
      throw LoadError("the object is not a COM add-in (no _IDTExtensibility2)");
    std::vector<com::Variant> custom;
    const com::HRESULT connected = addin.connection->OnConnection(
        com::ComPtr<com::IDispatch>(host_.Application()).get(), office::ext_cm_Startup,
        com::ComPtr<com::IDispatch>(comAddIn).get(), &custom);
    if (com::FAILED(connected)) throw LoadError("OnConnection failed: " + StatusText(connected));
    host_.state().addIns[entry].connect = true;

    if (auto ribbon = addin.object.As<office::IRibbonExtensibility>()) {
      std::u16string markup;
      if (ribbon->GetCustomUI(u"Microsoft.Excel.Workbook", &markup) == com::S_OK) {
        std::string error;
        std::optional<std::vector<RibbonTab>> tabs;
        if (markup.size() > kMaxMarkupUnits) {
          error = "the markup is larger than 1 MiB";
        } else {
          tabs = ParseRibbonMarkup(markup, &error);
        }
        if (!tabs) {
          addin.connection->OnDisconnection(office::ext_dm_HostShutdown, &custom);
          host_.state().addIns[entry].connect = false;
          host_.state().addIns[entry].object = nullptr;
          throw LoadError("its ribbon markup was refused: " + error);
        }
        addin.ribbon = std::move(*tabs);
      }
    }
    loaded_.push_back(std::move(addin));
  } catch (const LoadError& e) {
    failures_.push_back(AddinFailure{std::u16string(progId), e.reason});
  } catch (const com::ComError& e) {
    failures_.push_back(
        AddinFailure{std::u16string(progId), "the add-in failed: " + StatusText(e.Error())});
  } catch (const std::exception& e) {
    failures_.push_back(AddinFailure{std::u16string(progId), e.what()});
  }
}

bool AddinHost::PressButton(std::u16string_view buttonId, std::string* error) {
  for (const LoadedAddin& addin : loaded_) {
    for (const RibbonTab& tab : addin.ribbon) {
      for (const RibbonGroup& group : tab.groups) {
        for (const RibbonButton& button : group.buttons) {
          if (button.id != buttonId) continue;
          if (button.onAction.empty()) {
            if (error) *error = "the button " + Utf16ToUtf8(buttonId) + " has no onAction";
            return false;
          }
          try {
            com::CallMethod(addin.object.get(), button.onAction,
                            {com::Variant(MakeRibbonControl(button.id))});
            return true;
          } catch (const com::ComError& e) {
            if (error) {
              *error = Utf16ToUtf8(button.onAction) + " failed: " + StatusText(e.Error());
            }
            return false;
          }
        }
      }
    }
  }
  if (error) *error = "no loaded add-in offers a ribbon button " + Utf16ToUtf8(buttonId);
  return false;
}

}  // namespace vx::host
