// Formulas parsed, and parsed and evaluated, per second: the shapes a conditional format's
// rules take once relocated to a cell, each with its row changing as the import moves down a
// column.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "spreadsheet/formula/evaluate.h"
#include "spreadsheet/formula/parser.h"
#include "spreadsheet/formula/text_compare.h"

namespace {

using namespace vx::spreadsheet::formula;

std::u16string Digits(int number) {
  std::u16string digits;
  for (char digit : std::to_string(number))
    digits += static_cast<char16_t>(digit);
  return digits;
}

// `pattern` with "#" replaced by the rows 2 to 4097.
std::vector<std::u16string> Formulas(std::u16string_view pattern) {
  std::vector<std::u16string> formulas;
  for (int row = 2; row < 4098; ++row) {
    std::u16string text;
    for (char16_t c : pattern) {
      if (c == u'#') {
        text += Digits(row);
      } else {
        text += c;
      }
    }
    formulas.push_back(std::move(text));
  }
  return formulas;
}

void Parse(benchmark::State& state, std::u16string_view pattern) {
  const auto formulas = Formulas(pattern);
  std::size_t i = 0;
  for (auto _ : state) {
    auto parsed = ParseFormula(formulas[i++ & 4095]);
    benchmark::DoNotOptimize(parsed);
  }
  state.SetItemsProcessed(state.iterations());
}

// One sheet, "Data", whose columns B, E and F hold numbers and H texts, as the import bench's
// sheet does; the evaluator reads them as the object model hands them over.
class ColumnsContext : public EvaluationContext {
 public:
  std::u16string CurrentSheet() const override { return u"Data"; }
  std::optional<std::u16string> FindSheet(std::u16string_view name) const override {
    if (EqualsIgnoringCase(name, u"Data")) return u"Data";
    return std::nullopt;
  }
  vx::com::Variant CellValue(std::u16string_view, int row, int column) const override {
    switch (column) {
      case 2:
        return vx::com::Variant((row * 7919) % 20011 - 5000 + 0.25);
      case 5:
        return vx::com::Variant(((row * 104729) % 10007) / 7.0);
      case 6:
        return vx::com::Variant((row % 1000) / 1000.0);
      case 8:
        return vx::com::Variant(u"item-" + Digits(row));
      default:
        return {};
    }
  }
  void VisitCells(std::u16string_view sheet, const Area& area,
                  const CellVisitor& visit) const override {
    for (int row = area.firstRow; row <= area.lastRow; ++row) {
      for (int column = area.firstColumn; column <= area.lastColumn; ++column) {
        const auto value = CellValue(sheet, row, column);
        if (value.vt() != vx::com::VT_EMPTY && !visit(row, column, value)) return;
      }
    }
  }
  std::optional<std::u16string> DefinedName(std::u16string_view,
                                            std::u16string_view) const override {
    return std::nullopt;
  }
  DateSystem Dates() const override { return DateSystem::Excel1900; }
  LocalDateTime Now() const override { return {}; }
};

void ParseAndEvaluate(benchmark::State& state, std::u16string_view pattern) {
  const auto formulas = Formulas(pattern);
  const ColumnsContext context;
  std::size_t i = 0;
  for (auto _ : state) {
    auto result = Evaluate(formulas[i++ & 4095], context);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations());
}

// The shapes of the import bench's four rules, and a longer formula; "#" stands for the row.
#define VX_FORMULA_SHAPES(BENCH)                                               \
  BENCHMARK_CAPTURE(BENCH, comparison, u"$E$#>1200");                          \
  BENCHMARK_CAPTURE(BENCH, between, u"AND(-100<=$B$#, $B$#<=100)");            \
  BENCHMARK_CAPTURE(BENCH, text_contains, u"NOT(ISERROR(SEARCH(\"77\",H#)))"); \
  BENCHMARK_CAPTURE(BENCH, expression, u"=$F#>=0.9");                          \
  BENCHMARK_CAPTURE(BENCH, arithmetic, u"=SUM(A#:C#)*2+IF(D#>0,D#/3,-D#)&\"x\"")

VX_FORMULA_SHAPES(Parse);
VX_FORMULA_SHAPES(ParseAndEvaluate);

}  // namespace

BENCHMARK_MAIN();
