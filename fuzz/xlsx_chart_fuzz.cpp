// The chart part reader on arbitrary bytes: each input ends in a chart or in a LoadError.
#include <cstdint>
#include <string>

#include "spreadsheet/xlsx/chart_part.h"
#include "spreadsheet/xlsx/load_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace vx::spreadsheet;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    xlsx::ReadChartPart("xl/charts/chart1.xml", bytes, {}, xlsx::DrawingTheme{});
  } catch (const xlsx::LoadError&) {
  }
  return 0;
}
