// The options sheet's resources, in English and Japanese: the four page templates, the two
// size dialogs, the Template menu (216) and the Template button's text (2005).
#pragma once

#include "platform/ui/resources.h"

namespace vx::resources {

// Adds them to one language's table.
void AddOptionsResources(ui::ResourceTable& table, ui::Language language);

}  // namespace vx::resources
