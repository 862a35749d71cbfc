// Resources kept with a module (dialog templates, string tables, binary resources such as
// pictures and scripts) in English and Japanese, and the resource context: every entry into
// a module from outside switches to that module's resources and back on return, so that
// dialogs and strings come from the module whatever host loaded it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx::ui {

enum class Language { English, Japanese };

// The user-interface language: the first of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES
// and LANG that is set and not empty; Japanese when it starts with "ja", else English.
Language UserInterfaceLanguage();

// A resource is named by a number or by a text, as in a resource script.
struct ResourceId {
  int number = 0;
  std::u16string name;  // used when not empty

  ResourceId(int n) : number(n) {}
  ResourceId(std::u16string_view n) : name(n) {}
  ResourceId(const char16_t* n) : name(n) {}
  friend bool operator==(const ResourceId&, const ResourceId&) = default;
};

// Window styles that templates carry and the dialog layer acts on.
constexpr std::uint32_t WS_POPUP = 0x80000000;
constexpr std::uint32_t WS_CHILD = 0x40000000;
constexpr std::uint32_t WS_VISIBLE = 0x10000000;
constexpr std::uint32_t WS_DISABLED = 0x08000000;

struct ControlTemplate {
  int id = 0;
  std::u16string className;  // "STATIC", "BUTTON", "EDIT", "COMBOBOX", "msctls_progress32", ...
  std::u16string text;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::uint32_t style = 0;
};

struct DialogTemplate {
  ResourceId id{0};
  std::u16string caption;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::u16string fontName;
  int fontSize = 8;
  std::uint32_t style = 0;
  std::vector<ControlTemplate> controls;
};

struct BinaryResource {
  std::u16string type;  // "IMAGE", "REGISTRY", "TYPELIB", ...
  ResourceId id{0};
  std::span<const std::uint8_t> bytes;
};

// A menu: items with a command, or pop-ups holding further items.
struct MenuItem {
  int command = 0;
  std::u16string text;
  std::vector<MenuItem> popup;  // not empty for a pop-up
};

struct MenuTemplate {
  ResourceId id{0};
  std::vector<MenuItem> items;
};

// One language's copy of a module's resources.
struct ResourceTable {
  std::map<int, std::u16string> strings;
  std::vector<DialogTemplate> dialogs;
  std::vector<MenuTemplate> menus;
};

struct ModuleResources {
  std::u16string moduleName;
  ResourceTable english;
  ResourceTable japanese;
  std::vector<BinaryResource> binaries;  // language-neutral
};

// A loaded module's handle: its resources and an address inside its code (for its file
// path). Modules describe themselves with one static Module each.
struct Module {
  const ModuleResources* resources = nullptr;
  const void* anchor = nullptr;
};
using HINSTANCE = const Module*;

// The module whose resources are in use on this thread; null before any switch (the
// host's own resources).
HINSTANCE CurrentResourceModule();

// Switches to a module's resources for the life of the scope and back when it ends.
class ModuleStateScope {
 public:
  explicit ModuleStateScope(HINSTANCE module);
  ~ModuleStateScope();
  ModuleStateScope(const ModuleStateScope&) = delete;
  ModuleStateScope& operator=(const ModuleStateScope&) = delete;

 private:
  HINSTANCE previous_;
};

// Lookups in the current resource module, in the user-interface language (falling back
// to English when the Japanese copy lacks an entry).
std::optional<std::u16string> LoadStringW(int id);
const DialogTemplate* FindDialogTemplate(const ResourceId& id);
const MenuTemplate* FindMenuTemplate(const ResourceId& id);
std::optional<std::span<const std::uint8_t>> FindResource(std::u16string_view type,
                                                          const ResourceId& id);

}  // namespace vx::ui
