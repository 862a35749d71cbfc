// Property sheets and their pages. A sheet is a modal dialog with a frame of its own (OK,
// Cancel, Apply, Help and a tab per page); each page is a child dialog from a template,
// created the first time it is activated. OK and Apply let the active page validate (its
// kill-active step), then every created page apply; a page that marks itself changed
// enables Apply.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace vx::ui {

class PropertySheet;

constexpr int ID_APPLY_NOW = 0x3021;

class PropertyPage : public Dialog {
 public:
  explicit PropertyPage(ResourceId templateId) : Dialog(std::move(templateId)) {}

  PropertySheet* sheet() const { return sheet_; }
  // Marks the page changed (enables the sheet's Apply button) or unchanged.
  void SetModified(bool changed = true);
  bool modified() const { return modified_; }

  // The framework's steps: OnSetActive when the page is shown, OnKillActive before another
  // is (false keeps the page: by default the data exchange must succeed), OnApply for OK
  // and Apply (by default runs OnOK), OnCancel when the sheet is cancelled.
  virtual bool OnSetActive() { return true; }
  virtual bool OnKillActive() { return UpdateData(true); }
  virtual bool OnApply() {
    OnOK();
    return true;
  }
  virtual void OnOK() {}
  virtual void OnCancel() {}

 private:
  friend class PropertySheet;
  PropertySheet* sheet_ = nullptr;
  bool modified_ = false;
};

class PropertySheet : public Dialog {
 public:
  explicit PropertySheet(std::u16string_view caption);

  void AddPage(PropertyPage& page);
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  PropertyPage* GetPage(int index) const;
  int GetPageIndex(const PropertyPage* page) const;
  int GetActiveIndex() const { return active_; }
  PropertyPage* GetActivePage() const { return GetPage(active_); }
  // Shows page `index`, creating it on its first activation. The page being left must
  // agree (OnKillActive) when `askActivePage`; the program's own switches do not ask, as
  // the framework's do not. False for an index out of range or a refusal.
  bool SetActivePage(int index, bool askActivePage = false);
  // The user picks a tab: the page being left validates first.
  bool SelectTab(int index) { return SetActivePage(index, true); }

  // OK, Apply and Cancel as their buttons do.
  bool Apply();
  void PageChanged();

  std::vector<Dialog*> ChildDialogs() override;

 protected:
  bool OnInitDialog() override;
  void OnCommand(int id) override;

 private:
  std::vector<PropertyPage*> pages_;
  int active_ = -1;
};

}  // namespace vx::ui
