// The interface of the document connector component "VornetrixPW.Connect", a COM add-in of
// its own that talks to the document server. The check calls three of its five methods;
// the first and the fourth are not used here.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/idispatch.h"

namespace vx {

inline constexpr com::CLSID CLSID_VornetrixPWConnect =
    com::MakeGuid("{88CCE1C4-8A32-4DA2-8ED4-743FBB0E9BA5}");
inline constexpr char16_t kProjectWiseProgId[] = u"VornetrixPW.Connect";

// Connector statuses and the actions sent back.
constexpr std::int32_t kPWDocument = 0;
constexpr std::int32_t kPWNotOnDatasource = 50000;
constexpr std::int32_t kPWActionUpdate = 1010;
constexpr std::int32_t kPWActionRelease = 1013;

struct IVornetrixPWConnect : com::IDispatch {
  static constexpr com::IID iid = com::MakeGuid("{4F0485EF-CBC0-4A33-8DE9-253CF76D5F64}");
  using Base = com::IDispatch;

  virtual com::HRESULT FirstMethod() = 0;  // not used by the check
  // The active workbook's document text and status (0, 50000 or an error status whose
  // text starts with "*").
  virtual com::HRESULT QueryDocument(std::u16string* document, std::int32_t* status) = 0;
  virtual com::HRESULT SendChoice(const std::u16string& document, std::int32_t action) = 0;
  virtual com::HRESULT FourthMethod() = 0;  // not used by the check
  // The document text (possibly followed by "?") or the workbook's full local path.
  virtual com::HRESULT SetDocumentLink(const std::u16string& link) = 0;
};

}  // namespace vx
