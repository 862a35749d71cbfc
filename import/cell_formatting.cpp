#include "import/cell_formatting.h"

#include <cmath>

#include "addin/xvx_addin.h"
#include "import/char_font.h"
#include "platform/excel/constants.h"

namespace vx {
namespace {

// A view, so that its length is not counted again at each checkpoint.
constexpr std::u16string_view kLabel = u"CellFormat.cpp";

bool IsTrue(const com::Variant& value) {
  return value.ToBool();
}

struct EdgeIndex {
  std::int32_t own;
  std::int32_t condition;
  CellBorder CellRecord::*field;
  std::int32_t checkpoint;
};

constexpr EdgeIndex kEdges[] = {
    {excel::xlEdgeTop, excel::xlTop, &CellRecord::topBorder, 3152},
    {excel::xlEdgeBottom, excel::xlBottom, &CellRecord::bottomBorder, 3188},
    {excel::xlEdgeLeft, excel::xlLeft, &CellRecord::leftBorder, 3226},
    {excel::xlEdgeRight, excel::xlRight, &CellRecord::rightBorder, 3264},
};

void ReadDiagonal(excel::Borders& borders, std::int32_t index, CellDiagonal& diagonal) {
  auto border = borders.Item(index);
  if (!border) return;
  if (auto v = border->LineStyle(); IsUsable(v)) diagonal.lineStyle = v.ToInt32();
  if (auto v = border->Weight(); IsUsable(v)) diagonal.weight = v.ToInt32();
  if (auto v = border->Color(); IsUsable(v)) diagonal.color = v.ToInt32();
}

}  // namespace

bool IsUsable(const com::Variant& value) {
  const auto type = value.vt();
  return type != com::VT_EMPTY && type != com::VT_NULL && type != com::VT_ERROR &&
         type != com::VT_UNKNOWN;
}

void ReadFill(CXVXAddin& addin, CellRecord& record, excel::Interior& interior,
              excel::Workbook& workbook) {
  try {
    // A rule without a fill answers null: that ends the step as a failed conversion would,
    // without the cost of an exception for every cell the rule holds on.
    if (const auto colorIndex = interior.ColorIndex(); !colorIndex.IsNull()) {
      record.fillColorIndex = colorIndex.ToInt32();
      if (addin.excelVersion() >= 12) {
        record.fillColor = static_cast<std::int32_t>(std::trunc(interior.Color().ToDouble()));
      } else if (record.fillColorIndex > 0) {
        record.fillColor = workbook.Colors(com::Variant(record.fillColorIndex)).ToInt32();
      }
    }
  } catch (...) {
  }
  addin.Checkpoint(3678, kLabel);
  try {
    if (auto pattern = interior.Pattern(); IsUsable(pattern))
      record.fillPattern = pattern.ToInt32();
    const auto indexValue = interior.PatternColorIndex();
    const std::int32_t index = IsUsable(indexValue) ? indexValue.ToInt32() : excel::xlNone;
    if (index == excel::xlNone || index == excel::xlAutomatic || index <= 0) {
      record.patternColor = 0;
    } else {
      record.patternColor = workbook.Colors(com::Variant(index)).ToInt32();
    }
  } catch (...) {
  }
}

void ReadBorders(CXVXAddin& addin, CellRecord& record, excel::Borders& borders,
                 std::int32_t fromCondition, bool printGridlines) {
  try {
    for (const EdgeIndex& edge : kEdges) {
      addin.Checkpoint(edge.checkpoint, kLabel);
      auto border = borders.Item(fromCondition ? edge.condition : edge.own);
      if (!border) continue;
      const auto lineStyle = border->LineStyle();
      if (!IsUsable(lineStyle)) continue;
      CellBorder& target = record.*edge.field;
      target.lineStyle = lineStyle.ToInt32();
      if (target.lineStyle == excel::xlLineStyleNone) {
        if (printGridlines) {
          target.lineStyle = excel::xlContinuous;
          target.weight = excel::xlThin;
          target.color = 0;
        }
      } else {
        if (auto v = border->Weight(); IsUsable(v)) target.weight = v.ToInt32();
        if (auto v = border->Color(); IsUsable(v)) target.color = v.ToInt32();
      }
      target.fromCondition = static_cast<std::uint8_t>(fromCondition);
    }
    if (fromCondition) return;
    addin.Checkpoint(3304, kLabel);
    ReadDiagonal(borders, excel::xlDiagonalDown, record.diagonalDown);
    addin.Checkpoint(3326, kLabel);
    ReadDiagonal(borders, excel::xlDiagonalUp, record.diagonalUp);
  } catch (...) {
  }
}

namespace {

// The cell-level attributes that differ across the characters of the text.
struct Mixed {
  bool bold = false, italic = false, underline = false, size = false, superscript = false,
       subscript = false, name = false;
  bool Any() const {
    return bold || italic || underline || size || superscript || subscript || name;
  }
};

void ReadRuns(CellRecord& record, excel::Range& cell, const Mixed& mixed) {
  const std::int32_t count = cell.Characters(com::Variant(1), com::Variant::Missing())->Count();
  CCharFont current;
  RichTextRunWriter runs(record);
  for (std::int32_t i = 1; i <= count; ++i) {
    auto character = cell.Characters(com::Variant(i), com::Variant(1));
    auto font = character->Font();
    CCharFont described;
    described.faceName =
        mixed.name ? font->Name().ToString() : std::u16string(BufferText(record.fontName));
    described.bold = mixed.bold ? IsTrue(font->Bold()) : record.bold;
    described.italic = mixed.italic ? IsTrue(font->Italic()) : record.italic;
    const std::int32_t underline = mixed.underline ? font->Underline().ToInt32() : record.underline;
    described.underline = underline != excel::xlUnderlineStyleNone;
    const double size = mixed.size ? font->Size().ToDouble() : record.fontSize;
    described.size = static_cast<std::int32_t>(size + 0.5);
    const bool superscript = mixed.superscript ? IsTrue(font->Superscript()) : record.superscript;
    const bool subscript = mixed.subscript ? IsTrue(font->Subscript()) : record.subscript;
    described.script = superscript ? 2 : (subscript ? 1 : 0);

    if (i == 1) {
      current = described;
      if (mixed.name) CopyToBuffer(record.fontName, described.faceName);
      if (mixed.bold) record.bold = described.bold;
      if (mixed.italic) record.italic = described.italic;
      if (mixed.size) record.fontSize = described.size;
      if (mixed.underline) record.underline = underline;
    } else if (!(described == current)) {
      runs.Append(current.Format());
      current = described;
    }
    const std::u16string text = character->Text();
    current.position += !text.empty() && IsEscapedInCellText(text.front()) ? 2 : 1;
    if (i == count) runs.Append(current.Format());
  }
}

}  // namespace

void ReadFont(CXVXAddin& addin, CellRecord& record, excel::Font& font, excel::Range& cell,
              std::int32_t richText) {
  Mixed mixed;
  try {
    if (auto v = font.Bold(); IsUsable(v))
      record.bold = IsTrue(v);
    else
      mixed.bold = true;
    addin.Checkpoint(3371, kLabel);
    if (auto v = font.Italic(); IsUsable(v))
      record.italic = IsTrue(v);
    else
      mixed.italic = true;
    addin.Checkpoint(3382, kLabel);
    if (auto v = font.Underline(); IsUsable(v))
      record.underline = v.ToInt32();
    else
      mixed.underline = true;
    addin.Checkpoint(3413, kLabel);
    if (auto v = font.Strikethrough(); IsUsable(v)) {
      record.strikethrough = IsTrue(v);
    } else if (richText) {
      addin.Checkpoint(3423, kLabel);
      auto first = cell.Characters(com::Variant(1), com::Variant(1));
      addin.Checkpoint(3425, kLabel);
      auto firstFont = first->Font();
      addin.Checkpoint(3427, kLabel);
      const auto strike = firstFont->Strikethrough();
      record.strikethrough = IsUsable(strike) ? IsTrue(strike) : 0;
    }
    addin.Checkpoint(3438, kLabel);
    if (auto v = font.Color(); IsUsable(v)) {
      record.fontColor = v.ToInt32();
    } else if (richText) {
      addin.Checkpoint(3448, kLabel);
      auto first = cell.Characters(com::Variant(1), com::Variant(1));
      addin.Checkpoint(3450, kLabel);
      auto firstFont = first->Font();
      addin.Checkpoint(3452, kLabel);
      const auto color = firstFont->Color();
      record.fontColor = IsUsable(color) ? color.ToInt32() : 0;
    }
    if (!richText) return;
    addin.Checkpoint(3465, kLabel);
    if (auto v = font.Size(); IsUsable(v))
      record.fontSize = v.ToDouble();
    else
      mixed.size = true;
    addin.Checkpoint(3476, kLabel);
    if (auto v = font.Superscript(); IsUsable(v)) {
      if (IsTrue(v)) record.superscript = 1;
    } else {
      mixed.superscript = true;
    }
    addin.Checkpoint(3487, kLabel);
    if (auto v = font.Subscript(); IsUsable(v)) {
      if (IsTrue(v)) record.subscript = 1;
    } else {
      mixed.subscript = true;
    }
    addin.Checkpoint(3498, kLabel);
    if (auto v = font.Name(); IsUsable(v))
      CopyToBuffer(record.fontName, v.ToString());
    else
      mixed.name = true;
    addin.Checkpoint(3508, kLabel);
    if (!mixed.Any()) return;
    ReadRuns(record, cell, mixed);
  } catch (...) {
  }
}

}  // namespace vx
