#include "platform/com/registrar.h"

#include "platform/base/utf.h"
#include "platform/com/registrar_script.h"
#include "platform/registry/registry.h"

namespace vx::com {
namespace {

using registrar::KeyMode;
using registrar::ScriptKey;
using registrar::ScriptValue;

HRESULT FromStatus(reg::LSTATUS status) {
  return HRESULT_FROM_WIN32(static_cast<std::uint32_t>(status));
}

reg::LSTATUS SetValue(reg::HKEY key, const ScriptValue& value) {
  const char16_t* name = value.name.empty() ? nullptr : value.name.c_str();
  if (value.type == reg::REG_DWORD) {
    const std::uint32_t data = value.dword;
    return reg::RegSetValueExW(key, name, reg::REG_DWORD,
                               reinterpret_cast<const std::uint8_t*>(&data), sizeof data);
  }
  return reg::RegSetValueExW(key, name, reg::REG_SZ,
                             reinterpret_cast<const std::uint8_t*>(value.text.c_str()),
                             static_cast<std::uint32_t>((value.text.size() + 1) * 2));
}

class Writer {
 public:
  explicit Writer(std::string& error) : error_(error) {}

  HRESULT Register(reg::HKEY parent, const std::u16string& parentPath, const ScriptKey& key) {
    const std::u16string path = parentPath + u"\\" + key.name;
    if (key.mode == KeyMode::ForceRemove) {
      const auto status = reg::RegDeleteTreeW(parent, key.name);
      if (status != reg::ERROR_SUCCESS && status != reg::ERROR_FILE_NOT_FOUND) {
        return Failed(status, "cannot replace", path);
      }
    }
    reg::RegKey opened;
    if (const auto status = opened.Create(parent, key.name, reg::KEY_ALL_ACCESS);
        status != reg::ERROR_SUCCESS) {
      return Failed(status, "cannot create", path);
    }
    if (key.defaultValue) {
      if (const auto status = Set(opened.get(), *key.defaultValue); status != reg::ERROR_SUCCESS) {
        return Failed(status, "cannot write the default value of", path);
      }
    }
    for (const ScriptValue& value : key.values) {
      if (const auto status = Set(opened.get(), value); status != reg::ERROR_SUCCESS) {
        return Failed(status, "cannot write value " + Utf16ToUtf8(value.name) + " of", path);
      }
    }
    for (const ScriptKey& sub : key.subKeys) {
      if (HRESULT hr = Register(opened.get(), path, sub); FAILED(hr)) return hr;
    }
    return S_OK;
  }

  // Removes what Register wrote; keeps going after a failure and answers the first one.
  HRESULT Unregister(reg::HKEY parent, const std::u16string& parentPath, const ScriptKey& key) {
    const std::u16string path = parentPath + u"\\" + key.name;
    if (key.mode == KeyMode::ForceRemove) {
      const auto status = reg::RegDeleteTreeW(parent, key.name);
      if (status != reg::ERROR_SUCCESS && status != reg::ERROR_FILE_NOT_FOUND) {
        return Failed(status, "cannot remove", path);
      }
      return S_OK;
    }
    reg::RegKey opened;
    const auto openStatus = opened.Open(parent, key.name, reg::KEY_ALL_ACCESS);
    if (openStatus == reg::ERROR_FILE_NOT_FOUND) return S_OK;
    if (openStatus != reg::ERROR_SUCCESS) return Failed(openStatus, "cannot open", path);
    HRESULT first = S_OK;
    auto keep = [&first](HRESULT hr) {
      if (FAILED(hr) && SUCCEEDED(first)) first = hr;
    };
    for (const ScriptKey& sub : key.subKeys)
      keep(Unregister(opened.get(), path, sub));
    for (const ScriptValue& value : key.values)
      keep(DeleteValue(opened.get(), value.name, path));
    if (key.mode == KeyMode::NoRemove) return first;
    if (key.defaultValue) keep(DeleteValue(opened.get(), {}, path));
    std::u16string name;
    const bool hasSubKeys = reg::RegEnumKeyExW(opened.get(), 0, &name) == reg::ERROR_SUCCESS;
    const bool hasValues =
        reg::RegEnumValueW(opened.get(), 0, &name, nullptr, nullptr) == reg::ERROR_SUCCESS;
    opened.Close();
    if (!hasSubKeys && !hasValues) {
      const auto status = reg::RegDeleteKeyW(parent, key.name);
      if (status != reg::ERROR_SUCCESS && status != reg::ERROR_FILE_NOT_FOUND) {
        keep(Failed(status, "cannot remove", path));
      }
    }
    return first;
  }

 private:
  static reg::LSTATUS Set(reg::HKEY key, const ScriptValue& value) { return SetValue(key, value); }

  HRESULT DeleteValue(reg::HKEY key, const std::u16string& name, const std::u16string& path) {
    const auto status = reg::RegDeleteValueW(key, name.empty() ? nullptr : name.c_str());
    if (status == reg::ERROR_SUCCESS || status == reg::ERROR_FILE_NOT_FOUND) return S_OK;
    return Failed(status, "cannot remove value " + Utf16ToUtf8(name) + " of", path);
  }

  HRESULT Failed(reg::LSTATUS status, const std::string& what, const std::u16string& path) {
    if (error_.empty()) {
      error_ = what + " " + Utf16ToUtf8(path) + ": " + Utf16ToUtf8(reg::StatusText(status));
    }
    return FromStatus(status);
  }

  std::string& error_;
};

}  // namespace

void Registrar::AddReplacement(std::u16string_view name, std::u16string_view value) {
  std::u16string key(name);
  for (auto& c : key)
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
  replacements_[key] = std::u16string(value);
}

void Registrar::ClearReplacements() {
  replacements_.clear();
}

HRESULT Registrar::StringRegister(std::u16string_view script) {
  lastError_.clear();
  const auto roots = registrar::ParseScript(script, replacements_, &lastError_);
  if (!roots) return DISP_E_EXCEPTION;
  Writer writer(lastError_);
  for (const auto& root : *roots) {
    for (const ScriptKey& key : root.keys) {
      if (HRESULT hr = writer.Register(root.root, reg::RootName(root.root), key); FAILED(hr)) {
        return hr;
      }
    }
  }
  return S_OK;
}

HRESULT Registrar::StringUnregister(std::u16string_view script) {
  lastError_.clear();
  const auto roots = registrar::ParseScript(script, replacements_, &lastError_);
  if (!roots) return DISP_E_EXCEPTION;
  Writer writer(lastError_);
  HRESULT first = S_OK;
  for (const auto& root : *roots) {
    for (const ScriptKey& key : root.keys) {
      const HRESULT hr = writer.Unregister(root.root, reg::RootName(root.root), key);
      if (FAILED(hr) && SUCCEEDED(first)) first = hr;
    }
  }
  return first;
}

}  // namespace vx::com
