// Ribbon markup as an add-in hands it to the host (GetCustomUI), read into the tabs, groups
// and buttons the host offers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::host {

struct RibbonButton {
  std::u16string id;
  std::u16string label;
  std::u16string imageMso;
  std::u16string size;
  std::u16string onAction;
};

struct RibbonGroup {
  std::u16string id;
  std::u16string label;
  std::vector<RibbonButton> buttons;
};

struct RibbonTab {
  std::u16string id;
  std::u16string label;
  std::vector<RibbonGroup> groups;
};

// Reads customUI markup of the 2006/01 or 2009/07 custom-UI namespace: customUI, ribbon,
// tabs, then tabs, groups and buttons (other controls are passed over). Nullopt with the
// reason in `error` for markup that is not well-formed XML, has another root or namespace,
// or a tab, group or button without an id.
std::optional<std::vector<RibbonTab>> ParseRibbonMarkup(std::u16string_view markup,
                                                        std::string* error);

}  // namespace vx::host
