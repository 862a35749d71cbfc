// Formulas evaluated for Application.Evaluate and Worksheet.Evaluate over the workbook's
// cached values: a value, an array, or a Range when the formula is a reference.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/com/variant.h"
#include "spreadsheet/om/book.h"
#include "spreadsheet/om/host_state.h"

namespace vx::spreadsheet::om {

com::Variant EvaluateOnSheet(HostPtr host, BookPtr book, std::size_t sheet,
                             std::u16string_view formula);

}  // namespace vx::spreadsheet::om
