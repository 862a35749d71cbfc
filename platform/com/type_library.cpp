/*
 * Converts a TypeLibraryDescription to and from tab-separated text, and writes or removes its keys
 * under HKEY_CLASSES_ROOT. WriteTypeLibrary emits the library, then each interface followed by its
 * methods and their params, then the coclasses. Reader walks those lines in the same order and
 * attaches each method or param to the latest interface or method it read. Parse errors travel as
 * a LoadError carrying the line number, which LoadTypeLibFromBytes turns into
 * TYPE_E_CANTLOADLIBRARY. Registration stops at the first failed write, while unregistration
 * carries on and reports the first real failure.
 */
#include "platform/com/type_library.h"

#include <charconv>
#include <string_view>

#include "platform/base/utf.h"
#include "platform/registry/registry.h"

namespace vx::com {
namespace {

// Caps interfaces, coclasses, methods per interface, params per method and split fields, bounding
// what a malformed resource can make the reader allocate.
constexpr std::size_t kMaxItems = 4096;
constexpr char kHeader[] = "VXTYPELIB\t1";
// The proxy the system uses for automation interfaces.
constexpr char16_t kAutomationProxy[] = u"{00020424-0000-0000-C000-000000000046}";

// --- stored form ---------------------------------------------------------------------

std::string Field(std::u16string_view text) {
  // A tab would split the field and a line end would split the record, so such text throws instead
  // of producing a file that reads back differently.
  if (text.find_first_of(u"\t\r\n") != std::u16string_view::npos) ThrowComError(E_INVALIDARG);
  return Utf16ToUtf8(text);
}

std::string Hex(std::uint32_t value) {
  // Lowercase hex without a prefix, which Number reads back with base 16; 0x409 becomes "409".
  // Sixteen chars are more than the eight digits a 32-bit value needs.
  char buffer[16];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, 16).ptr;
  return std::string(buffer, end);
}

// Any kind other than the two property kinds is written as "method", which Kind reads back as
// InvokeKind::Method.
const char* KindName(InvokeKind kind) {
  switch (kind) {
    case InvokeKind::PropertyGet:
      return "get";
    case InvokeKind::PropertyPut:
      return "put";
    default:
      return "method";
  }
}

const char* DirectionName(ParamDirection direction) {
  switch (direction) {
    case ParamDirection::Out:
      return "out";
    case ParamDirection::OutRetval:
      return "retval";
    default:
      return "in";
  }
}

class LoadError {
 public:
  explicit LoadError(std::string message) : message(std::move(message)) {}
  std::string message;
};

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::unique_ptr<TypeLibrary> Read() {
    auto library = std::make_unique<TypeLibrary>();
    // The header must be the very first line and match exactly; blank lines are skipped only after
    // it.
    if (NextLine() != kHeader) Fail("not a type library (no VXTYPELIB 1 header)");
    bool haveLibrary = false;
    // These track the latest interface and method read, and later records attach to them, so
    // members must follow their owner directly. interface points into a unique_ptr, which stays
    // put while the vector grows.
    InterfaceDescription* interface = nullptr;
    MethodDescription* method = nullptr;
    while (position_ < text_.size()) {
      const std::string_view line = NextLine();
      if (line.empty()) continue;
      const auto fields = Split(line);
      // Split always yields at least one part, so fields[0] exists even for a line with no tab.
      const std::string_view record = fields[0];
      auto& d = library->description;
      // A second library record, or any record with the wrong field count, falls through to the
      // final else and fails.
      if (record == "library" && fields.size() == 7 && !haveLibrary) {
        haveLibrary = true;
        d.name = Utf8ToUtf16(fields[1]);
        d.libid = Guid(fields[2]);
        d.majorVersion = static_cast<std::uint16_t>(Number(fields[3], 10, 0xFFFF));
        d.minorVersion = static_cast<std::uint16_t>(Number(fields[4], 10, 0xFFFF));
        d.locale = Number(fields[5], 16, 0xFFFFFFFF);
        d.helpString = Utf8ToUtf16(fields[6]);
      } else if (record == "interface" && fields.size() == 5 && haveLibrary) {
        if (library->interfaces.size() >= kMaxItems) Fail("too many interfaces");
        auto next = std::make_unique<InterfaceDescription>();
        next->name = Utf8ToUtf16(fields[1]);
        next->iid = Guid(fields[2]);
        next->flags = Number(fields[3], 16, 0xFFFFFFFF);
        next->helpString = Utf8ToUtf16(fields[4]);
        interface = next.get();
        // A new interface clears the current method, so a param right after an interface line is
        // refused rather than joining the previous interface's last method.
        method = nullptr;
        library->interfaces.push_back(std::move(next));
      } else if (record == "method" && fields.size() == 5 && interface) {
        if (interface->methods.size() >= kMaxItems) Fail("too many methods");
        MethodDescription m;
        m.id = static_cast<DISPID>(SignedNumber(fields[1]));
        m.name = Utf8ToUtf16(fields[2]);
        m.kind = Kind(fields[3]);
        m.helpString = Utf8ToUtf16(fields[4]);
        interface->methods.push_back(std::move(m));
        // Pointing at back() is enough, because params go into that method's own vector and the
        // next method record replaces this pointer before methods grows again.
        method = &interface->methods.back();
      } else if (record == "param" && fields.size() == 6 && method) {
        if (method->params.size() >= kMaxItems) Fail("too many parameters");
        ParamDescription p;
        p.name = Utf8ToUtf16(fields[1]);
        p.type = static_cast<VARTYPE>(Number(fields[2], 10, 0xFFFF));
        p.direction = Direction(fields[3]);
        p.typeName = Utf8ToUtf16(fields[4]);
        // Number allows only 0 or 1 here, so any other text fails instead of being read as true.
        p.optional = Number(fields[5], 10, 1) == 1;
        method->params.push_back(std::move(p));
      } else if (record == "coclass" && fields.size() == 5 && haveLibrary) {
        if (d.coclasses.size() >= kMaxItems) Fail("too many classes");
        CoClassDescription c;
        c.name = Utf8ToUtf16(fields[1]);
        c.clsid = Guid(fields[2]);
        c.helpString = Utf8ToUtf16(fields[3]);
        // Names resolve only against interfaces already read, so a coclass must come after every
        // interface it lists. An empty list field gives one empty name.
        for (const auto name : SplitOn(fields[4], ',')) {
          c.interfaces.push_back(FindInterface(*library, Utf8ToUtf16(name)));
        }
        d.coclasses.push_back(std::move(c));
      } else {
        Fail("unexpected record '" + std::string(record) + "' with " +
             std::to_string(fields.size()) + " fields");
      }
    }
    if (!haveLibrary) Fail("no library record");
    // The description gets non-owning pointers in read order. They stay valid while the
    // TypeLibrary owning the unique_ptrs lives.
    for (const auto& described : library->interfaces)
      library->description.interfaces.push_back(described.get());
    return library;
  }

 private:
  std::string_view NextLine() {
    ++line_;
    // Only '\n' ends a line, and the final line needs none. position_ moves past the newline, so
    // reaching the end of the text stops Read's loop.
    const std::size_t end = text_.find('\n', position_);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
    const std::string_view line = text_.substr(position_, stop - position_);
    position_ = end == std::string_view::npos ? text_.size() : end + 1;
    return line;
  }

  static std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
      const std::size_t at = text.find(separator);
      // At most kMaxItems + 1 parts are kept, and text after the last kept separator is dropped.
      // Example: "a\tb\t" gives "a", "b" and "".
      parts.push_back(text.substr(0, at));
      if (at == std::string_view::npos || parts.size() > kMaxItems) return parts;
      text.remove_prefix(at + 1);
    }
  }
  static std::vector<std::string_view> Split(std::string_view line) { return SplitOn(line, '\t'); }

  std::uint32_t Number(std::string_view text, int base, std::uint32_t max) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars must consume the whole non-empty field. For an unsigned value it takes no sign
    // and no 0x prefix, and out-of-range text reports an error. Example: "FFFF" in base 16 with
    // max 0xFFFF passes; "10000" fails.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > max) {
      Fail("not a number: '" + std::string(text) + "'");
    }
    return value;
  }
  std::int32_t SignedNumber(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Unlike Number, this accepts a leading '-', since DISPIDs may be negative, and is bounded
    // only by the int32 range.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
      Fail("not a number: '" + std::string(text) + "'");
    }
    return value;
  }
  GUID Guid(std::string_view text) {
    const auto guid = ParseGuid(text);
    if (!guid) Fail("not a GUID: '" + std::string(text) + "'");
    return *guid;
  }
  InvokeKind Kind(std::string_view text) {
    if (text == "method") return InvokeKind::Method;
    if (text == "get") return InvokeKind::PropertyGet;
    if (text == "put") return InvokeKind::PropertyPut;
    Fail("unknown member kind '" + std::string(text) + "'");
  }
  ParamDirection Direction(std::string_view text) {
    if (text == "in") return ParamDirection::In;
    if (text == "out") return ParamDirection::Out;
    if (text == "retval") return ParamDirection::OutRetval;
    Fail("unknown parameter direction '" + std::string(text) + "'");
  }
  // Returns the first interface with that name, so when two interfaces share a name the coclass
  // refers to the earlier one.
  const InterfaceDescription* FindInterface(const TypeLibrary& library, std::u16string_view name) {
    for (const auto& described : library.interfaces) {
      if (described->name == name) return described.get();
    }
    Fail("the class names an interface the library lacks: " + Utf16ToUtf8(name));
  }

  [[noreturn]] void Fail(const std::string& message) {
    // line_ counts every line NextLine handed out, header and blank lines included, so the number
    // matches the file's 1-based line.
    throw LoadError("line " + std::to_string(line_) + ": " + message);
  }

  std::string_view text_;
  std::size_t position_ = 0;
  int line_ = 0;
};

// --- registration --------------------------------------------------------------------

HRESULT FromStatus(reg::LSTATUS status) {
  return HRESULT_FROM_WIN32(static_cast<std::uint32_t>(status));
}

std::u16string VersionText(const TypeLibraryDescription& library) {
  // Decimal major.minor, so 1 and 0 give "1.0". The same text names the version key and the
  // interfaces' TypeLib Version value.
  return AsciiToUtf16(std::to_string(library.majorVersion) + "." +
                      std::to_string(library.minorVersion));
}

std::u16string LibraryKeyPath(const TypeLibraryDescription& library) {
  return u"TypeLib\\" + FormatGuid(library.libid);
}

bool Registered(const InterfaceDescription& interface) {
  // Only dual or OLE automation interfaces get HKCR Interface keys, both on registration and on
  // removal.
  return (interface.flags & (TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION)) != 0;
}

// Creates HKCR\path and sets its default value (and more values) as strings.
HRESULT WriteKey(std::u16string_view path, std::u16string_view value,
                 std::initializer_list<std::pair<const char16_t*, std::u16string>> more = {}) {
  reg::RegKey key;
  // A failure returns at once, leaving any keys and values already written in place.
  if (auto status = key.Create(reg::HKEY_CLASSES_ROOT, path, reg::KEY_ALL_ACCESS);
      status != reg::ERROR_SUCCESS) {
    return FromStatus(status);
  }
  if (auto status = key.SetString(nullptr, value); status != reg::ERROR_SUCCESS) {
    return FromStatus(status);
  }
  for (const auto& [name, text] : more) {
    if (auto status = key.SetString(name, text); status != reg::ERROR_SUCCESS) {
      return FromStatus(status);
    }
  }
  return S_OK;
}

}  // namespace

std::string WriteTypeLibrary(const TypeLibraryDescription& library) {
  std::string out = std::string(kHeader) + "\n";
  out += "library\t" + Field(library.name) + "\t" + Utf16ToUtf8(FormatGuid(library.libid)) + "\t" +
         std::to_string(library.majorVersion) + "\t" + std::to_string(library.minorVersion) + "\t" +
         Hex(library.locale) + "\t" + Field(library.helpString) + "\n";
  for (const InterfaceDescription* interface : library.interfaces) {
    out += "interface\t" + Field(interface->name) + "\t" + Utf16ToUtf8(FormatGuid(interface->iid)) +
           "\t" + Hex(interface->flags) + "\t" + Field(interface->helpString) + "\n";
    for (const MethodDescription& method : interface->methods) {
      out += "method\t" + std::to_string(method.id) + "\t" + Field(method.name) + "\t" +
             KindName(method.kind) + "\t" + Field(method.helpString) + "\n";
      for (const ParamDescription& param : method.params) {
        out += "param\t" + Field(param.name) + "\t" + std::to_string(param.type) + "\t" +
               DirectionName(param.direction) + "\t" + Field(param.typeName) + "\t" +
               (param.optional ? "1" : "0") + "\n";
      }
    }
  }
  for (const CoClassDescription& coclass : library.coclasses) {
    out += "coclass\t" + Field(coclass.name) + "\t" + Utf16ToUtf8(FormatGuid(coclass.clsid)) +
           "\t" + Field(coclass.helpString) + "\t";
    // Interface names are joined with commas, so a name holding a comma would split on reading.
    // Field still checks tabs and line ends after that.
    for (std::size_t i = 0; i < coclass.interfaces.size(); ++i) {
      if (coclass.interfaces[i]->name.find(u',') != std::u16string::npos) {
        ThrowComError(E_INVALIDARG);
      }
      out += (i ? "," : "") + Field(coclass.interfaces[i]->name);
    }
    out += "\n";
  }
  return out;
}

HRESULT LoadTypeLibFromBytes(std::span<const std::uint8_t> bytes,
                             std::unique_ptr<TypeLibrary>* library, std::string* error) {
  if (!library) return E_POINTER;
  // The output is cleared first, so a failed load leaves an empty pointer rather than a partly
  // read library.
  library->reset();
  try {
    *library =
        Reader(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())).Read();
    return S_OK;
  } catch (const LoadError& e) {
    if (error) *error = e.message;
    return TYPE_E_CANTLOADLIBRARY;
  }
}

std::u16string TypeLibPlatformName() {
  return sizeof(void*) == 8 ? u"win64" : u"win32";
}

HRESULT RegisterTypeLib(const TypeLibraryDescription& library, std::u16string_view fullPath,
                        std::u16string_view helpDir) {
  // Example: version 1.0 and locale 0x409 give the key TypeLib\<libid>\1.0, with the file path
  // written under its 409\win64 subkey (win32 on 32-bit builds).
  const std::u16string version = LibraryKeyPath(library) + u"\\" + VersionText(library);
  const std::u16string title = library.helpString.empty() ? library.name : library.helpString;
  if (HRESULT hr = WriteKey(version, title); FAILED(hr)) return hr;
  if (HRESULT hr = WriteKey(version + u"\\FLAGS", u"0"); FAILED(hr)) return hr;
  if (HRESULT hr = WriteKey(version + u"\\HELPDIR", helpDir); FAILED(hr)) return hr;
  const std::u16string locale = AsciiToUtf16(Hex(library.locale));
  if (HRESULT hr = WriteKey(version + u"\\" + locale + u"\\" + TypeLibPlatformName(), fullPath);
      FAILED(hr)) {
    return hr;
  }
  // Interfaces are written after the library keys, so a failure here leaves the library's keys
  // registered.
  for (const InterfaceDescription* interface : library.interfaces) {
    if (!Registered(*interface)) continue;
    const std::u16string key = u"Interface\\" + FormatGuid(interface->iid);
    if (HRESULT hr = WriteKey(key, interface->name); FAILED(hr)) return hr;
    if (HRESULT hr = WriteKey(key + u"\\ProxyStubClsid", kAutomationProxy); FAILED(hr)) return hr;
    if (HRESULT hr = WriteKey(key + u"\\ProxyStubClsid32", kAutomationProxy); FAILED(hr)) {
      return hr;
    }
    if (HRESULT hr = WriteKey(key + u"\\TypeLib", FormatGuid(library.libid),
                              {{u"Version", VersionText(library)}});
        FAILED(hr)) {
      return hr;
    }
  }
  return S_OK;
}

HRESULT UnRegisterTypeLib(const TypeLibraryDescription& library) {
  reg::RegKey libraryKey;
  // Without the library key nothing was registered, and the call returns before touching any
  // interface key.
  if (libraryKey.Open(reg::HKEY_CLASSES_ROOT, LibraryKeyPath(library), reg::KEY_ALL_ACCESS) !=
      reg::ERROR_SUCCESS) {
    return TYPE_E_REGISTRYACCESS;
  }
  HRESULT first = S_OK;
  // Records the first failure that is not a missing key and carries on, so one failed delete does
  // not stop the rest of the removal.
  auto keep = [&first](reg::LSTATUS status) {
    if (status != reg::ERROR_SUCCESS && status != reg::ERROR_FILE_NOT_FOUND && SUCCEEDED(first)) {
      first = FromStatus(status);
    }
  };
  for (const InterfaceDescription* interface : library.interfaces) {
    if (!Registered(*interface)) continue;
    const std::u16string key = u"Interface\\" + FormatGuid(interface->iid);
    reg::RegKey typeLib;
    std::u16string owner;
    // An interface key is removed only when its TypeLib default value parses to this libid. An
    // unreadable or unparsable owner counts as another library's.
    if (typeLib.Open(reg::HKEY_CLASSES_ROOT, key + u"\\TypeLib", reg::KEY_QUERY_VALUE) !=
            reg::ERROR_SUCCESS ||
        typeLib.QueryString(nullptr, &owner) != reg::ERROR_SUCCESS ||
        ParseGuid(owner) != library.libid) {
      continue;  // another library's interface now, or gone
    }
    // The handle on the subkey is closed before the tree holding it is deleted.
    typeLib.Close();
    keep(reg::RegDeleteTreeW(reg::HKEY_CLASSES_ROOT, key));
  }
  keep(reg::RegDeleteTreeW(libraryKey.get(), VersionText(library)));
  std::u16string name;
  // If index 0 enumerates nothing, no other version is left, so the library key itself goes. Our
  // handle on it is closed first.
  if (reg::RegEnumKeyExW(libraryKey.get(), 0, &name) == reg::ERROR_NO_MORE_ITEMS) {
    libraryKey.Close();
    keep(reg::RegDeleteTreeW(reg::HKEY_CLASSES_ROOT, LibraryKeyPath(library)));
  }
  return first;
}

}  // namespace vx::com
