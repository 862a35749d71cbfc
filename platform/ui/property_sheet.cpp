// The property sheet frame and its pages' life: first activation creates a page, OK and
// Apply run the pages' apply steps, Cancel theirs.
#include "platform/ui/property_sheet.h"

#include <algorithm>

#include "platform/ui/presenter.h"

namespace vx::ui {
namespace {

constexpr std::uint32_t kSheetStyle = 0x80C80000 | WS_POPUP;  // popup, caption, system menu
constexpr std::uint32_t kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// The frame: buttons along the bottom right, OK, Cancel, Apply, Help.
DialogTemplate SheetFrame(std::u16string_view caption) {
  DialogTemplate frame;
  frame.id = ResourceId(u"PROPERTY_SHEET");
  frame.caption = caption;
  frame.cx = 290;
  frame.cy = 230;
  frame.style = kSheetStyle;
  frame.controls = {
      {IDOK, u"BUTTON", u"OK", 70, 210, 50, 14, kButtonStyle | BS_DEFPUSHBUTTON},
      {IDCANCEL, u"BUTTON", u"Cancel", 124, 210, 50, 14, kButtonStyle},
      {ID_APPLY_NOW, u"BUTTON", u"&Apply", 178, 210, 50, 14, kButtonStyle | WS_DISABLED},
      {IDHELP, u"BUTTON", u"Help", 232, 210, 50, 14, kButtonStyle},
  };
  return frame;
}

}  // namespace

void PropertyPage::SetModified(bool changed) {
  modified_ = changed;
  if (sheet_) sheet_->PageChanged();
}

PropertySheet::PropertySheet(std::u16string_view caption) : Dialog(SheetFrame(caption)) {}

void PropertySheet::AddPage(PropertyPage& page) {
  page.sheet_ = this;
  pages_.push_back(&page);
}

PropertyPage* PropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? pages_[index] : nullptr;
}

int PropertySheet::GetPageIndex(const PropertyPage* page) const {
  const auto found = std::ranges::find(pages_, page);
  return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

bool PropertySheet::SetActivePage(int index, bool askActivePage) {
  PropertyPage* page = GetPage(index);
  if (!page || !GetSafeHwnd()) return false;
  if (index == active_) return true;
  PropertyPage* leaving = GetActivePage();
  if (leaving && askActivePage && !leaving->OnKillActive()) return false;
  if (!page->GetSafeHwnd() && !page->Create(GetSafeHwnd())) return false;
  if (leaving) leaving->ShowWindow(win::SW_HIDE);
  active_ = index;
  page->OnSetActive();
  page->ShowWindow(win::SW_SHOW);
  CurrentPresenter().DialogChanged(*this, 0);  // the tab row changed
  return true;
}

bool PropertySheet::Apply() {
  PropertyPage* active = GetActivePage();
  if (active && !active->OnKillActive()) return false;
  for (PropertyPage* page : pages_) {
    if (!page->GetSafeHwnd()) continue;
    if (!page->OnApply()) return false;
    page->modified_ = false;
  }
  PageChanged();
  return true;
}

void PropertySheet::PageChanged() {
  const bool anyChanged =
      std::ranges::any_of(pages_, [](const PropertyPage* page) { return page->modified_; });
  if (Control* apply = GetDlgItem(ID_APPLY_NOW)) apply->SetEnabled(anyChanged);
}

std::vector<Dialog*> PropertySheet::ChildDialogs() {
  if (PropertyPage* page = GetActivePage()) return {page};
  return {};
}

bool PropertySheet::OnInitDialog() {
  Dialog::OnInitDialog();
  SetActivePage(0);
  return true;
}

void PropertySheet::OnCommand(int id) {
  switch (id) {
    case IDOK:
      if (Apply()) EndDialog(IDOK);
      break;
    case ID_APPLY_NOW:
      Apply();
      break;
    case IDCANCEL:
      for (PropertyPage* page : pages_) {
        if (page->GetSafeHwnd()) page->OnCancel();
      }
      EndDialog(IDCANCEL);
      break;
    default:
      break;
  }
}

}  // namespace vx::ui
