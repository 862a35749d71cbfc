#include "spreadsheet/om/book.h"

#include <memory>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "spreadsheet/fonts/font_metrics.h"
#include "spreadsheet/om/cell_content.h"
#include "spreadsheet/om/colors.h"

namespace vx::spreadsheet::om {
namespace {

// What one of `sheets` sheets keeps in `slots`, made by `make` when first asked for.
template <typename T, typename Make>
T& MadeForSheet(std::vector<std::unique_ptr<T>>& slots, std::size_t sheets, std::size_t sheet,
                Make make) {
  if (slots.size() < sheets) slots.resize(sheets);
  auto& slot = slots.at(sheet);
  if (!slot) slot = make();
  return *slot;
}

// Objects anchored to cells move with the cells' widths and heights as this application lays
// them out; objects placed absolutely keep the points they were read or built with.
void PlaceCellAnchoredObjects(model::Sheet& sheet, const SheetLayout& layout) {
  for (model::DrawingObject& object : sheet.drawing) {
    if (object.anchor.kind != model::AnchorKind::Absolute) {
      model::PlaceDrawing(std::span<model::DrawingObject>(&object, 1), layout);
    }
  }
}

}  // namespace

Book::Book(std::unique_ptr<model::Workbook> workbook, fonts::FontMetrics& fonts)
    : workbook_(std::move(workbook)), fonts_(fonts) {
  // Column widths count in the maximum digit width of the Normal style's font.
  const model::Styles& styles = workbook_->styles;
  const model::Font& normal = styles.FontOf(
      styles.cellStyleFormats.empty() ? styles.Format(0) : styles.cellStyleFormats.front());
  metrics_.maxDigitWidth = fonts_.MaxDigitWidthPixels(normal.name, normal.size);
  metrics_.defaultRowHeight = fonts_.DefaultRowHeightPoints(normal.name, normal.size);
  layouts_.resize(workbook_->sheets.size());
  formatter_ = std::make_unique<CellFormatter>(*this);
}

Book::~Book() = default;

std::int32_t Book::NearestColorIndex(std::int32_t rgb) const {
  constexpr std::size_t kMostRemembered = 4096;
  if (const auto found = nearestColorIndexes_.find(rgb); found != nearestColorIndexes_.end()) {
    return found->second;
  }
  const std::int32_t index = om::NearestColorIndex(rgb, styles());
  if (nearestColorIndexes_.size() < kMostRemembered) nearestColorIndexes_.emplace(rgb, index);
  return index;
}

std::size_t Book::SheetIndex(const model::Sheet& sheet) const {
  for (std::size_t i = 0; i < workbook_->sheets.size(); ++i) {
    if (workbook_->sheets[i].get() == &sheet) return i;
  }
  throw std::invalid_argument("the sheet is not in this workbook");
}

const SheetLayout& Book::Layout(std::size_t sheet) {
  return MadeForSheet(layouts_, workbook_->sheets.size(), sheet, [&] {
    model::Sheet& model = *workbook_->sheets.at(sheet);
    LayoutMetrics metrics = metrics_;
    if (const auto& height = model.format.defaultRowHeight) metrics.defaultRowHeight = *height;
    auto layout = std::make_unique<SheetLayout>(model, metrics);
    PlaceCellAnchoredObjects(model, *layout);
    return layout;
  });
}

AreaRowIndex& Book::ConditionalFormatAreas(std::size_t sheet) {
  return MadeForSheet(formatAreas_, workbook_->sheets.size(), sheet, [&] {
    std::vector<AreaRowIndex::Entry> areas;
    const auto& formattings = workbook_->sheets.at(sheet)->conditionalFormats;
    for (std::size_t i = 0; i < formattings.size(); ++i) {
      for (const model::Area& area : formattings[i].ranges)
        areas.push_back({&area, i});
    }
    return std::make_unique<AreaRowIndex>(std::move(areas));
  });
}

}  // namespace vx::spreadsheet::om
