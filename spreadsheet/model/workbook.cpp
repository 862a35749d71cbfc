#include "spreadsheet/model/workbook.h"

#include <algorithm>

#include "platform/base/text.h"

namespace vx::spreadsheet::model {
namespace {}  // namespace

const ColumnInfo* Sheet::Column(std::uint32_t column) const {
  auto it =
      std::upper_bound(columns.begin(), columns.end(), column,
                       [](std::uint32_t c, const ColumnInfo& info) { return c < info.first; });
  if (it == columns.begin()) return nullptr;
  --it;
  return column <= it->last ? &*it : nullptr;
}

const RowInfo* Sheet::Row(std::uint32_t row) const {
  auto it = std::lower_bound(rows.begin(), rows.end(), row,
                             [](const RowInfo& info, std::uint32_t r) { return info.row < r; });
  return it != rows.end() && it->row == row ? &*it : nullptr;
}

std::optional<Area> Sheet::UsedArea() const {
  auto all = cells.All();
  if (all.empty()) return std::nullopt;
  Area area{{all.front().row, all.front().column}, {all.back().row, all.back().column}};
  for (const Cell& cell : all) {
    area.first.column = std::min(area.first.column, cell.column);
    area.last.column = std::max(area.last.column, cell.column);
  }
  return area;
}

Sheet* Workbook::FindSheet(const std::u16string& sheetName) {
  for (auto& sheet : sheets) {
    if (EqualsIgnoringAsciiCase(sheet->name, sheetName)) return sheet.get();
  }
  return nullptr;
}

const DefinedName* Workbook::FindName(std::u16string_view nameText,
                                      std::optional<std::size_t> sheet) const {
  const DefinedName* global = nullptr;
  for (const DefinedName& name : names) {
    if (!EqualsIgnoringAsciiCase(name.name, nameText)) continue;
    if (name.localSheet && name.localSheet == sheet) return &name;
    if (!name.localSheet && !global) global = &name;
  }
  return global;
}

}  // namespace vx::spreadsheet::model
