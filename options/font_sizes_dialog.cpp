// The font size map dialog.
#include "options/font_sizes_dialog.h"

#include <algorithm>

#include "options/options_section.h"
#include "options/settings_store.h"
#include "options/size_lists.h"
#include "platform/base/format.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/presenter.h"
#include "resources/options_ids.h"

namespace vx {
namespace {

using namespace resources;

// Slack for comparing real point values in Add. An existing row is passed over while its points
// minus the new value are at most this, so a new row goes after every row of equal or smaller
// size.
constexpr double kTolerance = 1e-6;
// From 8 step 1 up to 12, step 2 up to 28, then 36, 48, 72.
constexpr int kPresetSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// Decimal digits with at most one "." and a value of at least 1.
bool IsFontSize(std::u16string_view text) {
  if (text.empty()) return false;
  int dots = 0;
  for (const char16_t c : text) {
    if (c == u'.') {
      // A second "." fails the text, so "1.2.3" is refused while "10.5" goes on to the value
      // check.
      if (++dots > 1) return false;
    } else if (c < u'0' || c > u'9') {
      // Signs, blanks and exponents are not digits, so "-8", " 8" and "1e2" all fail here.
      return false;
    }
  }
  // The character scan alone allows "0" and "0.5"; this value check refuses them because it needs
  // at least 1.
  return ParseLeadingReal(text) >= 1;
}

struct FontSizeRow {
  std::u16string points, height, width;
};

// "points:height*width"; nothing for an item without ":" or starting with it.
std::optional<FontSizeRow> ParseItem(std::u16string_view item) {
  const std::size_t colon = item.find(u':');
  // A missing ":" or an empty points part drops the item. "10:2.5*1.8" gives points "10", height
  // "2.5" and width "1.8"; "10:2.5" gives an empty width; "10" and ":2.5" give nothing.
  if (colon == std::u16string_view::npos || colon == 0) return std::nullopt;
  FontSizeRow row{std::u16string(item.substr(0, colon)), {}, {}};
  const std::u16string_view rest = item.substr(colon + 1);
  const std::size_t star = rest.find(u'*');
  row.height = rest.substr(0, star);
  if (star != std::u16string_view::npos) row.width = rest.substr(star + 1);
  return row;
}

}  // namespace

CFontSizesDialog::CFontSizesDialog(std::int32_t funcState)
    : Dialog(IDD_FONT_SIZES), funcState_(funcState) {}

controls::CEditableListCtrl* CFontSizesDialog::List() {
  return Item<controls::CEditableListCtrl>(IDC_FONT_SIZE_LIST);
}

bool CFontSizesDialog::OnInitDialog() {
  SubclassDlgItem<controls::CEditableListCtrl>(IDC_FONT_SIZE_LIST);
  Dialog::OnInitDialog();
  controls::CEditableListCtrl& list = *List();
  SetUpSizeList(list, {{u"Excel Points", 80}, {u"Height", 80}, {u"Width", 80}});
  const std::u16string section = SheetOptionsSection(funcState_);
  // Items come in their stored order and are not re-sorted here; an item that ParseItem refuses
  // adds no row.
  const auto items = SplitList(CRegistry::ReadString(section, settings::FontSizes));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto row = ParseItem(items[i]);
    if (!row) continue;
    const int item = list.InsertItem(static_cast<int>(i), row->points);
    list.SetItemText(item, 1, row->height);
    list.SetItemText(item, 2, row->width);
  }
  // The preset sizes only fill the drop-down. DoDataExchange reads the box's text, so a typed
  // value also reaches Add.
  ui::ComboBox* sizes = Item<ui::ComboBox>(IDC_FONT_POINTS);
  for (const int size : kPresetSizes)
    sizes->AddString(Format(u"%d", size));
  return true;
}

void CFontSizesDialog::DoDataExchange(ui::DataExchange& dx) {
  ui::DDX_CBString(dx, IDC_FONT_POINTS, points);
  ui::DDX_Text(dx, IDC_TEXT_HEIGHT, height);
  ui::DDX_Text(dx, IDC_TEXT_WIDTH, width);
}

void CFontSizesDialog::Add() {
  UpdateData(true);
  const auto tell = [this](std::u16string_view message) {
    ui::MessageBoxW(GetSafeHwnd(), message, kSizeDialogCaption, ui::MB_OK | ui::MB_ICONINFORMATION);
  };
  if (!IsFontSize(points)) return tell(u"Invalid font size.");
  // Height is required and width is optional; "*" is refused in both because it separates height
  // from width in the stored item.
  if (height.empty() || height.find(u'*') != std::u16string::npos ||
      width.find(u'*') != std::u16string::npos) {
    return tell(u"Invalid text height.");
  }
  controls::CEditableListCtrl& list = *List();
  for (int item = 0; item < list.GetItemCount(); ++item) {
    // Points are matched as text, so "10" and "10.0" count as different sizes.
    if (list.GetItemText(item, 0) != points) continue;
    if (ui::MessageBoxW(GetSafeHwnd(),
                        u"There is already a same point size. Do you want to replace it?",
                        kSizeDialogCaption, ui::MB_YESNO | ui::MB_ICONINFORMATION) == ui::IDYES) {
      list.SetItemText(item, 1, height);
      list.SetItemText(item, 2, width);
    }
    return;
  }
  const double value = ParseLeadingReal(points);
  int place = 0;
  while (place < list.GetItemCount() &&
         ParseLeadingReal(list.GetItemText(place, 0)) - value <= kTolerance) {
    ++place;
  }
  const int item = list.InsertItem(place, points);
  list.SetItemText(item, 1, height);
  list.SetItemText(item, 2, width);
}

void CFontSizesDialog::Remove() {
  if (ui::MessageBoxW(GetSafeHwnd(), u"Are you sure you want to remove this point size?",
                      kSizeDialogCaption, ui::MB_YESNO | ui::MB_ICONINFORMATION) == ui::IDYES) {
    DeleteSelectedRows(*List());
  }
}

void CFontSizesDialog::SaveAndClose() {
  const controls::CEditableListCtrl& list = *List();
  std::u16string map;
  for (int item = 0; item < list.GetItemCount(); ++item) {
    if (item) map += u';';
    // A row 8 with height 2.5 and no width, then a row 10 with height 3 and width 1.8, give
    // "8:2.5*;10:3*1.8"; the "*" is written even when the width is empty.
    map += Format(u"%s:%s*%s", list.GetItemText(item, 0), list.GetItemText(item, 1),
                  list.GetItemText(item, 2));
  }
  // An empty list leaves the stored map as it was instead of clearing it.
  if (!map.empty()) {
    CRegistry::WriteString(SheetOptionsSection(funcState_), settings::FontSizes.name, map);
  }
  EndDialog(ui::IDOK);
}

void CFontSizesDialog::OnCommand(int id) {
  switch (id) {
    case IDC_ADD_FONT_SIZE:
      Add();
      break;
    case IDC_REMOVE_FONT_SIZE:
      Remove();
      break;
    case ui::IDOK:
      // OK is handled here, so the dialog closes only after SaveAndClose has written the map;
      // other commands go to the base dialog.
      SaveAndClose();
      break;
    default:
      Dialog::OnCommand(id);
      break;
  }
}

}  // namespace vx
