#include "spreadsheet/om/evaluate.h"

#include "spreadsheet/formula/evaluate.h"
#include "spreadsheet/om/addresses.h"
#include "spreadsheet/om/evaluation_context.h"
#include "spreadsheet/om/objects.h"

namespace vx::spreadsheet::om {

com::Variant EvaluateOnSheet(HostPtr host, BookPtr book, std::size_t sheet,
                             std::u16string_view formula) {
  BookEvaluationContext context(*book, sheet);
  formula::EvaluationResult result = formula::Evaluate(formula, context);
  if (!result.IsReference()) return std::move(result.value);
  // A reference gives a Range when its areas lie on one sheet; otherwise its value.
  const model::Sheet* named = book->model().FindSheet(result.reference.front().sheet);
  if (!named) return std::move(result.value);
  const std::size_t index = book->SheetIndex(*named);
  std::vector<model::Area> areas;
  for (const auto& item : result.reference) {
    if (item.sheet != named->name) return std::move(result.value);
    areas.push_back(ToModelArea(item.area));
  }
  return com::Variant(com::ComPtr<com::IDispatch>(
      MakeRange(std::move(host), std::move(book), index, std::move(areas))));
}

}  // namespace vx::spreadsheet::om
