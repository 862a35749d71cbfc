#include "resources/project_wise_dialog.h"

namespace vx::resources {
namespace {

constexpr std::uint32_t kModalStyle = 0x80C800C0;     // popup, caption, system menu, frame
constexpr std::uint32_t kDefaultButton = 0x50010001;  // child, visible, tab stop, default
constexpr std::uint32_t kButton = 0x50010000;         // child, visible, tab stop
constexpr std::uint32_t kStatic = 0x50000000;         // child, visible

}  // namespace

void AddDocumentResources(ui::ResourceTable& table) {
  table.dialogs.push_back(ui::DialogTemplate{
      IDD_PW_CONFIRM,
      u"Vornetrix for ProjectWise",
      0,
      0,
      420,
      67,
      u"Microsoft Sans Serif",
      8,
      kModalStyle,
      {ui::ControlTemplate{1, u"BUTTON", u"Check In", 7, 46, 91, 14, kDefaultButton},
       ui::ControlTemplate{IDC_PW_UPDATE_SERVER, u"BUTTON", u"Update Server Copy", 112, 46, 91, 14,
                           kButton},
       ui::ControlTemplate{IDC_PW_FREE, u"BUTTON", u"Free", 217, 46, 91, 14, kButton},
       ui::ControlTemplate{2, u"BUTTON", u"Cancel", 322, 46, 91, 14, kButton},
       ui::ControlTemplate{IDC_PW_DOCUMENT, u"STATIC", u"Document: %s", 7, 7, 406, 18, kStatic}}});
}

}  // namespace vx::resources
