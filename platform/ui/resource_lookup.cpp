// Lookups of strings, dialog templates and binary resources in the current resource
// module: the user-interface language's copy first, then the English copy.
#include <algorithm>

#include "platform/base/text.h"
#include "platform/ui/resources.h"

namespace vx::ui {
namespace {

// Names compare without regard to ASCII case, as resource scripts do.
bool SameId(const ResourceId& a, const ResourceId& b) {
  if (a.name.empty() != b.name.empty()) return false;
  return a.name.empty() ? a.number == b.number : EqualsIgnoringAsciiCase(a.name, b.name);
}

const ModuleResources* CurrentResources() {
  const HINSTANCE module = CurrentResourceModule();
  return module ? module->resources : nullptr;
}

// Runs `find` on the Japanese table when that is the user-interface language, then, while
// nothing is found, on the English table.
template <typename Find>
auto SearchTables(const ModuleResources& resources, Find find)
    -> decltype(find(resources.english)) {
  if (UserInterfaceLanguage() == Language::Japanese) {
    if (auto found = find(resources.japanese)) return found;
  }
  return find(resources.english);
}

}  // namespace

std::optional<std::u16string> LoadStringW(int id) {
  const ModuleResources* resources = CurrentResources();
  if (!resources) return std::nullopt;
  return SearchTables(*resources, [id](const ResourceTable& table) {
    const auto found = table.strings.find(id);
    return found == table.strings.end() ? std::nullopt
                                        : std::optional<std::u16string>(found->second);
  });
}

const DialogTemplate* FindDialogTemplate(const ResourceId& id) {
  const ModuleResources* resources = CurrentResources();
  if (!resources) return nullptr;
  return SearchTables(*resources, [&id](const ResourceTable& table) -> const DialogTemplate* {
    const auto found = std::ranges::find_if(
        table.dialogs, [&id](const DialogTemplate& dialog) { return SameId(dialog.id, id); });
    return found == table.dialogs.end() ? nullptr : &*found;
  });
}

const MenuTemplate* FindMenuTemplate(const ResourceId& id) {
  const ModuleResources* resources = CurrentResources();
  if (!resources) return nullptr;
  return SearchTables(*resources, [&id](const ResourceTable& table) -> const MenuTemplate* {
    const auto found = std::ranges::find_if(
        table.menus, [&id](const MenuTemplate& menu) { return SameId(menu.id, id); });
    return found == table.menus.end() ? nullptr : &*found;
  });
}

std::optional<std::span<const std::uint8_t>> FindResource(std::u16string_view type,
                                                          const ResourceId& id) {
  const ModuleResources* resources = CurrentResources();
  if (!resources) return std::nullopt;
  for (const BinaryResource& binary : resources->binaries) {
    if (EqualsIgnoringAsciiCase(binary.type, type) && SameId(binary.id, id)) return binary.bytes;
  }
  return std::nullopt;
}

}  // namespace vx::ui
