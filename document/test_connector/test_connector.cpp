#include "document/test_connector/test_connector.h"

#include "document/project_wise_connector.h"
#include "platform/base/utf.h"
#include "platform/com/class_factory.h"
#include "platform/com/registrar.h"
#include "platform/excel/application.h"
#include "platform/registry/registry.h"
#include "platform/shell/shell.h"

namespace vx::pwtest {
namespace {

constexpr char16_t kScript[] =
    uR"(HKCR
{
	VornetrixPW.Connect = s 'Vornetrix ProjectWise Connector'
	{
		CLSID = s '{88CCE1C4-8A32-4DA2-8ED4-743FBB0E9BA5}'
	}
	NoRemove CLSID
	{
		ForceRemove {88CCE1C4-8A32-4DA2-8ED4-743FBB0E9BA5} = s 'Vornetrix ProjectWise Connector'
		{
			ProgID = s 'VornetrixPW.Connect'
			InprocServer32 = s '%MODULE%'
			{
				val ThreadingModel = s 'Apartment'
			}
		}
	}
}
HKCU
{
	NoRemove Software
	{
		NoRemove Microsoft
		{
			NoRemove Office
			{
				NoRemove Excel
				{
					NoRemove Addins
					{
						VornetrixPW.Connect
						{
							val FriendlyName = s 'Vornetrix ProjectWise test connector'
							val Description = s 'Vornetrix ProjectWise test connector'
							val LoadBehavior = d '3'
						}
					}
				}
			}
		}
	}
}
)";

const char kAnchor = 0;  // an address inside this module, for its path

com::ModuleCount& ModuleCount() {
  static com::ModuleCount count;
  return count;
}

class Settings {
 public:
  Settings() { key_.Create(reg::HKEY_CURRENT_USER, kSettingsKey, reg::KEY_ALL_ACCESS); }
  std::uint32_t Status() const {
    std::uint32_t status = 0;
    key_.QueryDword(u"Status", &status);
    return status;
  }
  bool Document(std::u16string* text) const {
    return key_.QueryString(u"Document", text) == reg::ERROR_SUCCESS;
  }
  bool Fails(std::u16string_view method) const {
    std::u16string fail;
    return key_.QueryString(u"Fail", &fail) == reg::ERROR_SUCCESS && fail == method;
  }
  void Note(std::u16string_view line) const {
    std::u16string journal;
    key_.QueryString(u"Journal", &journal);
    key_.SetString(u"Journal", journal + std::u16string(line) + u"\n");
  }

 private:
  reg::RegKey key_;
};

class Connector : public com::ComObject<IVornetrixPWConnect, office::_IDTExtensibility2> {
 public:
  // IDispatch: the connector is reached by its interface, not by name.
  com::HRESULT GetTypeInfoCount(std::uint32_t* count) override {
    if (!count) return com::E_POINTER;
    *count = 0;
    return com::S_OK;
  }
  com::HRESULT GetTypeInfo(std::uint32_t, com::LCID, com::ITypeInfo** info) override {
    if (info) *info = nullptr;
    return com::DISP_E_BADINDEX;
  }
  com::HRESULT GetIDsOfNames(std::span<const std::u16string_view>, com::LCID,
                             std::span<com::DISPID>) override {
    return com::E_NOTIMPL;
  }
  com::HRESULT Invoke(com::DISPID, com::LCID, std::uint16_t, com::DispParams&, com::Variant*,
                      com::ExcepInfo*, std::uint32_t*) override {
    return com::E_NOTIMPL;
  }

  // The connector interface.
  com::HRESULT FirstMethod() override { return com::E_NOTIMPL; }
  com::HRESULT QueryDocument(std::u16string* document, std::int32_t* status) override {
    if (!document || !status) return com::E_POINTER;
    Settings settings;
    settings.Note(u"QueryDocument");
    if (settings.Fails(u"QueryDocument")) return com::E_FAIL;
    *status = static_cast<std::int32_t>(settings.Status());
    if (!settings.Document(document)) {
      document->clear();
      if (application_) {
        if (auto workbook = application_->ActiveWorkbook()) {
          *document = u"pw:\\\\Vornetrix\\" + workbook->Name();
        }
      }
    }
    return com::S_OK;
  }
  com::HRESULT SendChoice(const std::u16string& document, std::int32_t action) override {
    Settings settings;
    settings.Note(u"SendChoice " + document + u" " + AsciiToUtf16(std::to_string(action)));
    return settings.Fails(u"SendChoice") ? com::E_FAIL : com::S_OK;
  }
  com::HRESULT FourthMethod() override { return com::E_NOTIMPL; }
  com::HRESULT SetDocumentLink(const std::u16string& link) override {
    Settings settings;
    settings.Note(u"SetDocumentLink " + link);
    return settings.Fails(u"SetDocumentLink") ? com::E_FAIL : com::S_OK;
  }

  // The add-in connection: publish the connector through the COMAddIn.
  com::HRESULT OnConnection(com::IDispatch* application, std::int32_t, com::IDispatch* addInInst,
                            std::vector<com::Variant>*) override {
    if (application) application->QueryInterface(excel::Application::iid, application_.PutVoid());
    com::ComPtr<office::COMAddIn> comAddIn;
    if (addInInst) addInInst->QueryInterface(office::COMAddIn::iid, comAddIn.PutVoid());
    if (!comAddIn) return com::S_OK;
    try {
      comAddIn->PutObject(com::ComPtr<com::IDispatch>(static_cast<IVornetrixPWConnect*>(this)));
    } catch (const std::exception&) {
      return com::E_FAIL;
    }
    return com::S_OK;
  }
  com::HRESULT OnDisconnection(std::int32_t, std::vector<com::Variant>*) override {
    application_ = nullptr;
    return com::S_OK;
  }
  com::HRESULT OnAddInsUpdate(std::vector<com::Variant>*) override { return com::S_OK; }
  com::HRESULT OnStartupComplete(std::vector<com::Variant>*) override { return com::S_OK; }
  com::HRESULT OnBeginShutdown(std::vector<com::Variant>*) override { return com::S_OK; }

 private:
  com::ModuleLock lock_{ModuleCount()};
  com::ComPtr<excel::Application> application_;
};

com::HRESULT CreateConnector(com::IUnknown* outer, const com::IID& iid, void** object) {
  if (outer) return com::CLASS_E_NOAGGREGATION;
  return com::MakeComObject<Connector>()->QueryInterface(iid, object);
}

com::HRESULT RunScript(bool registering) {
  com::Registrar registrar;
  registrar.AddReplacement(u"MODULE", shell::GetModuleFileNameW(&kAnchor));
  return registering ? registrar.StringRegister(kScript) : registrar.StringUnregister(kScript);
}

}  // namespace
}  // namespace vx::pwtest

extern "C" {

vx::com::HRESULT DllGetClassObject(const vx::com::CLSID& clsid, const vx::com::IID& iid,
                                   void** object) {
  using namespace vx;
  if (!object) return com::E_POINTER;
  *object = nullptr;
  if (clsid != CLSID_VornetrixPWConnect) return com::CLASS_E_CLASSNOTAVAILABLE;
  return com::MakeComObject<com::ClassFactory>(pwtest::ModuleCount(), pwtest::CreateConnector)
      ->QueryInterface(iid, object);
}

vx::com::HRESULT DllCanUnloadNow() {
  return vx::pwtest::ModuleCount().count() == 0 ? vx::com::S_OK : vx::com::S_FALSE;
}

vx::com::HRESULT DllRegisterServer() {
  return vx::pwtest::RunScript(true);
}

vx::com::HRESULT DllUnregisterServer() {
  return vx::pwtest::RunScript(false);
}

}  // extern "C"
