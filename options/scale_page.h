// CScalePage, "Scale": cells fitted to text, text fitted to cells, or a ratio of drawing
// units to Excel points from the scale list or typed in; and the buttons that open the
// column-width and row-height dialog and the font size map dialog.
#pragma once

#include <cstdint>

#include "options/options_page.h"

namespace vx {

inline constexpr std::u16string_view kDrawingUnitsMessage =
    u"Please enter a positive real in drawing units field.";
inline constexpr std::u16string_view kExcelPointsMessage =
    u"Please enter a positive real in Excel points field.";

class CScalePage : public COptionsPage {
 public:
  explicit CScalePage(COptionsSheet& sheet);

  std::int32_t cellOption = 1;  // 0 autofit cell to font height, 1 scale
  double cellDrawingUnits = 1;
  double cellExcelPoints = 72;
  std::int32_t setCellSizes = 0;
  std::int32_t textOption = 0;  // 0 autofit font height to cell, 1 scale
  double textDrawingUnits = 1;
  double textExcelPoints = 72;
  std::int32_t setTextHeights = 0;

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
  void CellRule();
  void TextRule();
  void PickScale(int listId, double& drawingUnits, double& excelPoints);
};

}  // namespace vx
