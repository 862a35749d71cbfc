#include "resources/binary_resources.h"

#include <string>

#include "addin/type_library.h"
#include "platform/com/type_library.h"

namespace vx::resources {
namespace {

// The type library in the form a module stores it, made once from its description.
std::span<const std::uint8_t> TypeLibrary() {
  static const std::string bytes = com::WriteTypeLibrary(VornetrixTypeLibrary());
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace

std::vector<ui::BinaryResource> AddinBinaryResources() {
  return {ui::BinaryResource{u"REGISTRY", kRegistrationScript, RegistrationScript()},
          ui::BinaryResource{u"TYPELIB", kTypeLibrary, TypeLibrary()},
          ui::BinaryResource{u"IMAGE", kRibbonPicture, RibbonPicture()}};
}

}  // namespace vx::resources
