/*
 * Builds the add-in's resource set once: string tables and dialog templates in English and
 * Japanese, the options and document resources for each language, and the binary resources.
 * AddinResources keeps the set in a function-local static that is built on the first call.
 * AddinModule wraps that set, together with an address inside the module, in a second static and
 * returns that object's address as the module handle.
 */
#include "resources/addin_resources.h"

#include "resources/binary_resources.h"
#include "resources/options_resources.h"
#include "resources/project_wise_dialog.h"
#include "resources/resource_ids.h"

namespace vx::resources {
namespace {

// Window styles of the templates.
constexpr std::uint32_t kSignalDialogStyle = 0x80C800C0;    // popup, caption, system menu, frame
constexpr std::uint32_t kProgressDialogStyle = 0x80800040;  // popup, border, no title bar
constexpr std::uint32_t kStaticStyle = 0x50000000;          // child, visible
constexpr std::uint32_t kSmoothProgressStyle = 0x50800001;  // child, visible, border, smooth

// The caption is a fixed identifier string, and the control list is empty.
ui::DialogTemplate SignalDialog() {
  return ui::DialogTemplate{kSignalDialog,
                            u"185BC96D-0FF0-4E68-A86B-734520C6C697",
                            0,
                            0,
                            223,
                            132,
                            u"MS Sans Serif",
                            8,
                            kSignalDialogStyle,
                            {}};
}

// text is taken by value and moved into the static control, which sits above the smooth progress
// bar; the caption is left empty.
ui::DialogTemplate ProgressDialog(std::u16string text) {
  return ui::DialogTemplate{kProgressDialog,
                            u"",
                            0,
                            0,
                            220,
                            38,
                            u"Microsoft Sans Serif",
                            8,
                            kProgressDialogStyle,
                            {ui::ControlTemplate{IDC_PROGRESS_TEXT, u"STATIC", std::move(text), 7,
                                                 7, 206, 8, kStaticStyle},
                             ui::ControlTemplate{IDC_PROGRESS_BAR, u"msctls_progress32", u"", 7, 17,
                                                 206, 14, kSmoothProgressStyle}}};
}

ui::ModuleResources MakeResources() {
  ui::ModuleResources r;
  r.moduleName = u"Vornetrix";
  r.english.strings = {{IDS_FINISH, u"Finish"},
                       {IDS_RANGE_IMPORT, u"Range Import"},
                       {IDS_OPTIONS, u"Options"},
                       {IDS_HELP, u"Help"}};
  // Both languages get the same string ids and the same two dialogs, and differ only in their
  // text.
  r.english.dialogs = {SignalDialog(), ProgressDialog(u"Reading the Excel data...")};
  r.japanese.strings = {{IDS_FINISH, u"終える"},
                        {IDS_RANGE_IMPORT, u"範囲をインポート"},
                        {IDS_OPTIONS, u"オプション"},
                        {IDS_HELP, u"ヘルプ"}};
  r.japanese.dialogs = {SignalDialog(), ProgressDialog(u"Excelデータを読み出す...")};
  AddOptionsResources(r.english, ui::Language::English);
  AddOptionsResources(r.japanese, ui::Language::Japanese);
  AddDocumentResources(r.english);
  AddDocumentResources(r.japanese);
  r.binaries = AddinBinaryResources();
  return r;
}

const char kAnchor = 0;  // an address inside the module, for its file path

}  // namespace

const ui::ModuleResources& AddinResources() {
  // Built on the first call and kept for the life of the process; C++ runs this initialisation
  // once, even when several threads make the first call together.
  static const ui::ModuleResources resources = MakeResources();
  return resources;
}

ui::HINSTANCE AddinModule() {
  // Calling AddinResources here builds the resource set before the module that points to it.
  static const ui::Module module{&AddinResources(), &kAnchor};
  return &module;
}

}  // namespace vx::resources
