// The stored type library form on arbitrary bytes: a library is loaded or refused, and a
// library that loads writes back to a form that loads to the same text again.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/com/type_library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<vx::com::TypeLibrary> library;
  if (vx::com::FAILED(vx::com::LoadTypeLibFromBytes(std::span(data, size), &library))) return 0;
  std::string written;
  try {
    written = vx::com::WriteTypeLibrary(library->description);
  } catch (...) {
    return 0;  // a name the stored form cannot carry
  }
  std::unique_ptr<vx::com::TypeLibrary> again;
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(written.data()), written.size());
  if (vx::com::FAILED(vx::com::LoadTypeLibFromBytes(bytes, &again))) __builtin_trap();
  if (vx::com::WriteTypeLibrary(again->description) != written) __builtin_trap();
  return 0;
}
