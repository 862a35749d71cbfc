// The registrar's script parser on arbitrary text: every input parses or is refused with a
// reason, without a crash, a hang or unbounded allocation.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "platform/com/registrar_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string script(size / 2, u'\0');
  std::memcpy(script.data(), data, script.size() * 2);
  const std::map<std::u16string, std::u16string> replacements{{u"MODULE", u"/opt/x/Vornetrix.so"}};
  std::string error;
  const auto roots = vx::com::registrar::ParseScript(script, replacements, &error);
  if (!roots && error.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
