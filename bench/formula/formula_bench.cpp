// Formulas parsed per second: the shapes a conditional format's rules take once relocated to
// a cell, each with its row changing as the import moves down a column.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "spreadsheet/formula/parser.h"

namespace {

using namespace vx::spreadsheet::formula;

// `pattern` with "#" replaced by the rows 2 to 4097.
std::vector<std::u16string> Formulas(std::u16string_view pattern) {
  std::vector<std::u16string> formulas;
  for (int row = 2; row < 4098; ++row) {
    std::u16string text;
    for (char16_t c : pattern) {
      if (c != u'#') {
        text += c;
        continue;
      }
      for (char digit : std::to_string(row))
        text += static_cast<char16_t>(digit);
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

void BM_Comparison(benchmark::State& state) {
  Parse(state, u"$E$#>1200");
}
void BM_Between(benchmark::State& state) {
  Parse(state, u"AND(-100<=$B$#, $B$#<=100)");
}
void BM_TextContains(benchmark::State& state) {
  Parse(state, u"NOT(ISERROR(SEARCH(\"77\",H#)))");
}
void BM_Expression(benchmark::State& state) {
  Parse(state, u"=$F#>=0.9");
}
void BM_Arithmetic(benchmark::State& state) {
  Parse(state, u"=SUM(A#:C#)*2+IF(D#>0,D#/3,-D#)&\"x\"");
}

BENCHMARK(BM_Comparison);
BENCHMARK(BM_Between);
BENCHMARK(BM_TextContains);
BENCHMARK(BM_Expression);
BENCHMARK(BM_Arithmetic);

}  // namespace

BENCHMARK_MAIN();
