// The add-in module's language-neutral resources: the registration script ("REGISTRY" 102),
// the type library ("TYPELIB" 1) and the ribbon picture ("IMAGE" 210).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/ui/resources.h"

namespace vx::resources {

constexpr int kRegistrationScript = 102;
constexpr int kTypeLibrary = 1;
constexpr int kRibbonPicture = 210;

std::vector<ui::BinaryResource> AddinBinaryResources();

// The registration script's text (UTF-8), with %MODULE% where the module's path goes.
std::span<const std::uint8_t> RegistrationScript();
// A 32 x 32, 32 bits per pixel Windows bitmap file (4150 bytes) drawn here: a sheet with
// a blue header row and grid, and an arrow carrying it out.
std::span<const std::uint8_t> RibbonPicture();

}  // namespace vx::resources
