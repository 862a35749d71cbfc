// The registrar's script read into a tree of keys and values (see registrar.h for the
// language), with the replacements already made.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/registry.h"

namespace vx::com::registrar {

struct ScriptValue {
  std::u16string name;  // empty for the default value
  std::uint32_t type = reg::REG_SZ;
  std::u16string text;      // REG_SZ
  std::uint32_t dword = 0;  // REG_DWORD
};

enum class KeyMode { Plain, NoRemove, ForceRemove };

struct ScriptKey {
  std::u16string name;
  KeyMode mode = KeyMode::Plain;
  std::optional<ScriptValue> defaultValue;
  std::vector<ScriptValue> values;
  std::vector<ScriptKey> subKeys;
};

struct ScriptRoot {
  reg::HKEY root = nullptr;
  std::vector<ScriptKey> keys;
};

// The script's roots in order; nullopt with the reason in `error` when it does not parse.
// Nesting deeper than 64 keys and scripts above 1 MiB are refused.
std::optional<std::vector<ScriptRoot>> ParseScript(
    std::u16string_view script, const std::map<std::u16string, std::u16string>& replacements,
    std::string* error);

}  // namespace vx::com::registrar
