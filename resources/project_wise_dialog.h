// The document check's confirmation dialog (template 215) and its controls.
#pragma once

#include "platform/ui/resources.h"

namespace vx::resources {

constexpr int IDD_PW_CONFIRM = 215;
constexpr int IDC_PW_DOCUMENT = 219;       // static text "Document: %s"
constexpr int IDC_PW_UPDATE_SERVER = 238;  // "Update Server Copy"
constexpr int IDC_PW_FREE = 240;           // "Free"
// "Check In" is the default button IDOK (1), "Cancel" is IDCANCEL (2).

// Adds the dialog to one language's table (the same texts in both languages).
void AddDocumentResources(ui::ResourceTable& table);

}  // namespace vx::resources
