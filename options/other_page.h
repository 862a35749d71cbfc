// COtherPage, "Other": rotation, the pictures folder and how pictures are linked, descender
// handling, print area and range names, embedding, line spacing and the insertion point.
// Some values live in the global section, some in the options section.
#pragma once

#include <cstdint>
#include <string>

#include "options/options_page.h"

namespace vx {

inline constexpr std::u16string_view kInvalidPathMessage = u"Please enter a valid path.";

class COtherPage : public COptionsPage {
 public:
  explicit COtherPage(COptionsSheet& sheet);

  double rotation = 0;
  std::u16string picturesFolder;
  std::int32_t linkPathType = 0;
  std::int32_t offsetDescenders = 0;
  std::u16string descenderCharacters = u"gjqpy";
  double descenderOffset = 0;
  std::int32_t printAreaOnly = 0, useRangeName = 0, embedWorkbook = 0;
  std::int32_t paragraph = 0;
  std::u16string lineSpacing = u"1.16";
  std::int32_t insertionPoint = 0;

  // Set by the object page through the sheet; applied to the insertion-point list when
  // the page is made.
  void SetBlockMode(bool blockMode) { blockMode_ = blockMode; }
  bool blockMode() const { return blockMode_; }

  void WriteRecord(OptionFileContents& contents) override;
  void ReadRecord(const OptionFileContents& contents) override;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& dx) override;
  void OnCommandNotify(int id, int code) override;
  void OnOK() override;

 private:
  void Load();
  bool CheckPicturesFolder();
  void Save();
  void DescenderRule();
  void ParagraphRule();
  void BrowseFolder();

  bool blockMode_ = true;
};

// The Documents folder with a trailing separator (".\" when there is none) and
// "Vornetrix Pictures" with its own: where pictures go when no folder is stored.
std::u16string DefaultPicturesFolder();

}  // namespace vx
