// The host's add-ins, loaded as the spreadsheet application loads them: every key under
// HKCU\Software\Microsoft\Office\Excel\Addins is listed in the COM add-ins collection; those
// with LoadBehavior 3 are created through the registry (CoCreateInstance by ProgID),
// connected with the application and their COMAddIn, and asked for their ribbon markup.
// An add-in that cannot be loaded is reported with the reason and the others go on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "apps/vornetrix/ribbon_markup.h"
#include "platform/excel/office.h"
#include "spreadsheet/om/host.h"

namespace vx::host {

struct LoadedAddin {
  std::u16string progId;
  std::u16string friendlyName;
  com::ComPtr<com::IDispatch> object;  // where the ribbon's callbacks go, by name
  com::ComPtr<office::_IDTExtensibility2> connection;
  std::vector<RibbonTab> ribbon;
};

struct AddinFailure {
  std::u16string progId;
  std::string reason;
};

class AddinHost {
 public:
  explicit AddinHost(spreadsheet::om::Host& host) : host_(host) {}
  // Disconnects the loaded add-ins, the last loaded first, as the application shuts down.
  ~AddinHost();
  AddinHost(const AddinHost&) = delete;
  AddinHost& operator=(const AddinHost&) = delete;

  // Reads the add-in keys and loads those marked to load at start-up; then tells every
  // loaded add-in that start-up is complete.
  void LoadStartupAddins();

  const std::vector<LoadedAddin>& loaded() const { return loaded_; }
  const std::vector<AddinFailure>& failures() const { return failures_; }

  // Presses the ribbon button with this id: calls its onAction on its add-in's dispatch
  // interface by name with the ribbon control. False with the reason when there is no such
  // button or the call fails.
  bool PressButton(std::u16string_view buttonId, std::string* error);

 private:
  void LoadAddin(std::u16string_view progId, std::u16string_view description,
                 std::u16string_view friendlyName);

  spreadsheet::om::Host& host_;
  std::vector<LoadedAddin> loaded_;
  std::vector<AddinFailure> failures_;
};

// The key the spreadsheet application reads its COM add-ins from (under HKEY_CURRENT_USER).
inline constexpr char16_t kExcelAddinsKey[] = u"Software\\Microsoft\\Office\\Excel\\Addins";

}  // namespace vx::host
