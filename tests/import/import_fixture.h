// An add-in connected to a spreadsheet host whose workbook the test builds, a receiver in
// the test's own process that keeps every message, a temporary registry and a presenter
// that records message boxes and windows. The records received are decoded back into
// CellRecords and ObjectRecords.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "addin/xvx_addin.h"
#include "link/cell_record.h"
#include "link/link_messages.h"
#include "link/object_record.h"
#include "options/settings_names.h"
#include "options/settings_store.h"
#include "platform/ui/presenter.h"
#include "platform/ui/resources.h"
#include "resources/addin_resources.h"
#include "spreadsheet/model/builder.h"
#include "spreadsheet/om/host.h"
#include "tests/support/recording_receiver.h"
#include "tests/support/temp_dir.h"

namespace vx::testing {

class ImportFixture : public ::testing::Test {
 protected:
  // Opens the workbook and connects the add-in to the application.
  void Connect(spreadsheet::model::WorkbookBuilder& book, std::u16string version = u"16.0") {
    host.state().version = std::move(version);
    host.Open(book.Build());
    ASSERT_EQ(addin->InitApp(com::ComPtr<com::IDispatch>(host.Application()).get()), com::S_OK);
  }
  void Set(const settings::Setting& setting, std::int32_t value, bool current = false) {
    CRegistry::SetRoot(reg::HKEY_CURRENT_USER, kCompanyKey);
    CRegistry::WriteInt(current ? u"Vornetrix\\CurrentOptions" : kGlobalSection, setting.name,
                        value);
  }

  // The records received, in order.
  std::vector<CellRecord> Records() const {
    std::vector<CellRecord> records;
    for (const auto& message : receiver.messages()) {
      if (message.message != win::WM_COPYDATA || message.bytes.size() != sizeof(CellRecord)) {
        continue;
      }
      CellRecord record;
      std::memcpy(&record, message.bytes.data(), sizeof record);
      records.push_back(record);
    }
    return records;
  }
  void SetText(const settings::Setting& setting, std::u16string_view value) {
    CRegistry::SetRoot(reg::HKEY_CURRENT_USER, kCompanyKey);
    CRegistry::WriteString(kGlobalSection, setting.name, value);
  }
  // The object records received, in order.
  std::vector<ObjectRecord> ObjectRecords() const {
    std::vector<ObjectRecord> records;
    for (const auto& message : receiver.messages()) {
      if (message.message != win::WM_COPYDATA || message.bytes.size() != sizeof(ObjectRecord)) {
        continue;
      }
      ObjectRecord record;
      std::memcpy(&record, message.bytes.data(), sizeof record);
      records.push_back(record);
    }
    return records;
  }
  // The table sizes announced, in order, as {rows, columns}.
  std::vector<std::pair<int, int>> TableSizes() const {
    std::vector<std::pair<int, int>> sizes;
    for (const auto& message : receiver.messages()) {
      if (message.message == link::WM_LINK_TABLESIZE) {
        sizes.emplace_back(static_cast<int>(message.wParam), static_cast<int>(message.lParam));
      }
    }
    return sizes;
  }
  std::vector<std::u16string> Boxes() const { return presenter.texts(); }
  static std::u16string Text(std::span<const char16_t> buffer) {
    return std::u16string(BufferText(buffer));
  }

  // Entries into the add-in work in its resource context, as its COM methods do.
  ui::ModuleStateScope resourceScope{resources::AddinModule()};
  TempRegistry registry;
  ui::RecordingPresenter presenter;
  ui::ScopedPresenter presenterScope{presenter};
  RecordingReceiver receiver;
  spreadsheet::om::Host host;
  com::ComPtr<CXVXAddin> addin = com::MakeComObject<CXVXAddin>();
};

}  // namespace vx::testing
