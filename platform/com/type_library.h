// Type libraries as a module stores them (the "TYPELIB" resource) and their registration:
// the library's key under HKCR\TypeLib and a key under HKCR\Interface for each dual or
// automation interface, as the system's RegisterTypeLib writes them.
//
// Stored form: UTF-8 text, one record a line, fields separated by tabs:
//   VXTYPELIB 1
//   library   NAME {LIBID} MAJOR MINOR LCID(hex) HELP
//   interface NAME {IID} FLAGS(hex) HELP
//   method    DISPID NAME KIND(method|get|put) HELP          (of the interface above)
//   param     NAME VARTYPE DIRECTION(in|out|retval) TYPENAME OPTIONAL(0|1)   (of the method)
//   coclass   NAME {CLSID} HELP INTERFACE[,INTERFACE...]     (the first is the default)
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"

namespace vx::com {

// A library read from its stored form; it owns the interfaces its description points at.
struct TypeLibrary {
  std::vector<std::unique_ptr<InterfaceDescription>> interfaces;
  TypeLibraryDescription description;
};

// The stored form. Throws ComError(E_INVALIDARG) for a name or help text holding a tab or
// a line end, which the form cannot carry.
std::string WriteTypeLibrary(const TypeLibraryDescription& library);
// S_OK, or TYPE_E_CANTLOADLIBRARY with the reason in `error` for bytes that are not a
// well-formed library (unknown records, bad numbers or GUIDs, an interface a coclass names
// but the library lacks, more than 4096 interfaces or members).
HRESULT LoadTypeLibFromBytes(std::span<const std::uint8_t> bytes,
                             std::unique_ptr<TypeLibrary>* library, std::string* error = nullptr);

// The platform key under the locale key ("win32" or "win64", by the size of a pointer).
std::u16string TypeLibPlatformName();

// Writes HKCR\TypeLib\{LIBID}\MAJOR.MINOR (default: the help string, else the name), its
// FLAGS "0", HELPDIR, LCID\platform = `fullPath`, and HKCR\Interface\{IID} with
// ProxyStubClsid, ProxyStubClsid32 and TypeLib (with Version) for each dual or automation
// interface. Answers the HRESULT of the first write that failed.
HRESULT RegisterTypeLib(const TypeLibraryDescription& library, std::u16string_view fullPath,
                        std::u16string_view helpDir);
// Removes the interfaces' keys (only those that name this library) and the version key,
// and the library's key when no other version is left. A library never registered answers
// TYPE_E_REGISTRYACCESS, as the system does.
HRESULT UnRegisterTypeLib(const TypeLibraryDescription& library);

}  // namespace vx::com
