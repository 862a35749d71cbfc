#include "spreadsheet/formula/functions.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "spreadsheet/formula/text_compare.h"

namespace vx::spreadsheet::formula {

namespace {

struct NamedFunction {
  std::u16string upperName;
  const FunctionDefinition* definition;
};

// Every function by its name in capitals, in order. Built once and never changed.
std::vector<NamedFunction> FunctionsByName() {
  std::vector<NamedFunction> all;
  for (const auto family :
       {LogicalFunctions, InformationFunctions, TextFunctions, MathFunctions, DateFunctions}) {
    for (const FunctionDefinition& definition : family())
      all.push_back({UpperCase(definition.name), &definition});
  }
  std::stable_sort(all.begin(), all.end(),
                   [](const auto& a, const auto& b) { return a.upperName < b.upperName; });
  return all;
}

}  // namespace

const FunctionDefinition* FindFunction(std::u16string_view name) {
  constexpr std::u16string_view kFuturePrefix = u"_xlfn.";
  if (name.size() > kFuturePrefix.size() &&
      EqualsIgnoringCase(name.substr(0, kFuturePrefix.size()), kFuturePrefix)) {
    name.remove_prefix(kFuturePrefix.size());
  }
  // Function names are short and ASCII, so no other name can be one; a candidate is put in
  // capitals on the stack.
  std::array<char16_t, 64> upper;
  if (name.size() > upper.size()) return nullptr;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char16_t c = name[i];
    if (c >= 0x80) return nullptr;
    upper[i] = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
  }
  const std::u16string_view key(upper.data(), name.size());
  static const std::vector<NamedFunction> byName = FunctionsByName();
  const auto found = std::lower_bound(
      byName.begin(), byName.end(), key,
      [](const NamedFunction& f, std::u16string_view k) { return f.upperName < k; });
  if (found == byName.end() || found->upperName != key) return nullptr;
  return found->definition;
}

}  // namespace vx::spreadsheet::formula
