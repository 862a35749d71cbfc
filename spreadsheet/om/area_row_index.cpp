#include "spreadsheet/om/area_row_index.h"

#include <algorithm>
#include <utility>

namespace vx::spreadsheet::om {

AreaRowIndex::AreaRowIndex(std::vector<Entry> entries) : byFirstRow_(std::move(entries)) {
  std::stable_sort(byFirstRow_.begin(), byFirstRow_.end(), [](const Entry& a, const Entry& b) {
    return a.area->first.row < b.area->first.row;
  });
  for (const Entry& entry : byFirstRow_)
    tallest_ = std::max(tallest_, entry.area->last.row - entry.area->first.row);
}

std::span<const AreaRowIndex::Entry> AreaRowIndex::AtRow(std::uint32_t row) {
  if (row_ == row) return atRow_;
  if (!row_ || row < *row_) {
    taken_ = 0;
    atRow_.clear();
  }
  // An area that starts more than the tallest area's height above the row cannot reach it:
  // a jump, up or down, passes over those without looking at them.
  const std::uint32_t highest = row > tallest_ ? row - tallest_ : 0;
  const auto reachable =
      std::partition_point(byFirstRow_.begin(), byFirstRow_.end(),
                           [&](const Entry& entry) { return entry.area->first.row < highest; });
  taken_ = std::max(taken_, static_cast<std::size_t>(reachable - byFirstRow_.begin()));
  std::erase_if(atRow_, [&](const Entry& entry) { return entry.area->last.row < row; });
  const auto kept = static_cast<std::ptrdiff_t>(atRow_.size());
  for (; taken_ < byFirstRow_.size() && byFirstRow_[taken_].area->first.row <= row; ++taken_) {
    if (byFirstRow_[taken_].area->last.row >= row) atRow_.push_back(byFirstRow_[taken_]);
  }
  const auto byItem = [](const Entry& a, const Entry& b) { return a.item < b.item; };
  std::sort(atRow_.begin() + kept, atRow_.end(), byItem);
  std::inplace_merge(atRow_.begin(), atRow_.begin() + kept, atRow_.end(), byItem);
  row_ = row;
  return atRow_;
}

}  // namespace vx::spreadsheet::om
