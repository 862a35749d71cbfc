// CObjectPage, "Object && Font Map": what the receiver builds (anonymous block or AutoCAD
// table), how borders are drawn, the font and text object, and which kinds of content are
// imported (the ImportObj bit set). Its table mode relabels the layer and colour page and
// steers the other page's insertion point.
#pragma once

#include <cstdint>

#include "options/options_page.h"

namespace vx {

// ImportObj bits.
enum ImportKind : std::int32_t {
  kImportBorder = 0x001,
  kImportText = 0x002,
  kImportPattern = 0x004,
  kImportShading = 0x008,
  kImportAutoShape = 0x010,
  kImportPicture = 0x020,
  kImportChart = 0x040,
  kImportMaskText = 0x080,
  kImportFormControl = 0x100,
  kImportWhiteBorder = 0x200,
  kImportWhiteShading = 0x400,
};

class CObjectPage : public COptionsPage {
 public:
  explicit CObjectPage(COptionsSheet& sheet);

  // The page's fields.
  std::int32_t tableObject = 0;  // 0 Anonymous Block, 1 AutoCAD Table
  std::int32_t borderObject = 0;
  std::int32_t fontOption = 1;  // 0 AutoCAD Font, 1 Excel Font
  std::int32_t textObject = 0;
  std::int32_t importBorder = 1, importText = 1, importPattern = 1, importShading = 1,
               importAutoShape = 1, importPicture = 1, importChart = 1;
  std::int32_t maskText = 0, formControl = 0, whiteBorder = 0, whiteShading = 0;
  std::int32_t hasTitleRow = 1, hasHeaderRow = 1, applyTableStyleAlign = 0;

  // The bit set built from the eleven import boxes.
  std::int32_t ImportBits() const;

  void WriteRecord(OptionFileContents& contents) override;
  void ReadRecord(const OptionFileContents& contents) override;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& dx) override;
  void OnCommandNotify(int id, int code) override;
  void OnOK() override;

 private:
  void Load();
  void Save();
  void TableRule();
  void FontRule();
  void WhiteRule(std::int32_t& kind, std::int32_t& white, int whiteId);
  void SetImportBits(std::int32_t bits);
};

}  // namespace vx
