#include "import/conditional_formats.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "addin/xvx_addin.h"
#include "import/a1_address.h"
#include "import/cell_formatting.h"
#include "platform/base/text.h"
#include "platform/com/com_error.h"
#include "platform/excel/constants.h"

namespace vx {
namespace {

constexpr com::HRESULT kExcelRefused = static_cast<com::HRESULT>(excel::kCallRejected);

std::u16string_view TrimStart(std::u16string_view text) {
  text = TrimAsciiSpaceStart(text);
  while (!text.empty() && text.front() == u'=')
    text.remove_prefix(1);
  return text;
}

// The parts one after another, in one allocation: a comparison is built for every cell.
std::u16string Join(std::initializer_list<std::u16string_view> parts) {
  std::size_t size = 0;
  for (const auto part : parts)
    size += part.size();
  std::u16string text;
  text.reserve(size);
  for (const auto part : parts)
    text += part;
  return text;
}

// The formula text of a comparison rule, or empty for an operator without one.
std::u16string ComparisonFormula(std::int32_t op, std::u16string_view a, std::u16string_view f1,
                                 std::u16string_view f2) {
  switch (op) {
    case excel::xlBetween:
      return Join({u"AND(", f1, u"<=", a, u", ", a, u"<=", f2, u")"});
    case excel::xlNotBetween:
      return Join({u"OR(", f1, u">", a, u", ", a, u">", f2, u")"});
    case excel::xlEqual:
      return Join({a, u"=", f1});
    case excel::xlNotEqual:
      return Join({a, u"<>", f1});
    case excel::xlGreater:
      return Join({a, u">", f1});
    case excel::xlLess:
      return Join({a, u"<", f1});
    case excel::xlGreaterEqual:
      return Join({a, u">=", f1});
    case excel::xlLessEqual:
      return Join({a, u"<=", f1});
    default:
      return {};
  }
}

bool Holds(const com::Variant& result, bool comparison) {
  const auto type = result.vt();
  if (type == com::VT_BOOL) return result.boolVal();
  if (comparison) return false;
  switch (type) {
    case com::VT_I4:
    case com::VT_I8:
      return result.ToInt64() != 0;
    case com::VT_R4:
    case com::VT_R8:
      return std::fabs(result.ToDouble()) >= 0.000001;
    default:
      break;
  }
  if (type == (com::VT_ARRAY | com::VT_VARIANT)) {
    const com::SafeArray& array = result.array();
    if (array.elements.empty() || array.lowerBound < 0) return false;
    const com::Variant& first = array.elements.front();
    return first.vt() == com::VT_BOOL && first.boolVal();
  }
  return false;
}

// The AppliesTo text: its absolute address, rebuilt from its areas when a long address may
// have been cut short.
std::u16string AppliesToText(excel::Range& appliesTo) {
  const auto missing = com::Variant::Missing();
  std::u16string text = appliesTo.Address(missing, missing, excel::xlA1, missing, missing);
  if (text.size() <= 240) return text;
  const auto commas = std::count(text.begin(), text.end(), u',');
  auto areas = appliesTo.Areas();
  const std::int32_t count = areas->Count();
  if (commas + 1 == count) return text;
  text.clear();
  for (std::int32_t i = 1; i <= count; ++i) {
    if (i > 1) text += u",";
    text += areas->Item(i)->Address(missing, missing, excel::xlA1, missing, missing);
  }
  return text;
}

struct Rule {
  com::ComPtr<excel::FormatCondition> condition;
  bool holds = false;
  bool stop = false;
};

}  // namespace

void ApplyConditionalFormats(CXVXAddin& addin, CellRecord& record, excel::Range& cell,
                             excel::Workbook& workbook, excel::Worksheet& worksheet) {
  const std::u16string address(BufferText(record.address));
  std::vector<Rule> rules;  // index 1 first
  // Decide which rules hold, in order of priority; a holding rule that stops evaluation
  // keeps every rule after it from applying.
  try {
    auto conditions = cell.FormatConditions();
    const std::int32_t count = conditions->Count();
    bool activated = false;
    for (std::int32_t index = 1; index <= count; ++index) {
      Rule rule;
      rule.condition = conditions->Item(index).As<excel::FormatCondition>();
      if (!rule.condition) continue;
      std::u16string appliesTo;
      if (addin.excelVersion() >= 12) {
        if (auto range = rule.condition->AppliesTo()) appliesTo = AppliesToText(*range);
        rule.stop = rule.condition->StopIfTrue();
      }
      try {
        const std::int32_t type = rule.condition->Type();
        if (type == excel::xlCellValue) {
          const std::int32_t op = rule.condition->Operator();
          const bool twoFormulas = op == excel::xlBetween || op == excel::xlNotBetween;
          const std::u16string f1 =
              RelocateFormula(addin, TrimStart(rule.condition->Formula1()), address, appliesTo);
          const std::u16string f2 =
              twoFormulas ? RelocateFormula(addin, TrimStart(rule.condition->Formula2()), address,
                                            appliesTo)
                          : std::u16string();
          const std::u16string text = ComparisonFormula(op, address, f1, f2);
          if (!text.empty()) {
            rule.holds = Holds(addin.application()->Evaluate(com::Variant(text)), true);
          }
        } else if (type == excel::xlExpression || type == excel::xlTextString ||
                   type == excel::xlBlanksCondition || type == excel::xlNoBlanksCondition) {
          if (!activated) {
            cell.Activate();
            activated = true;
          }
          const std::u16string formula =
              RelocateFormula(addin, rule.condition->Formula1(), address, appliesTo);
          rule.holds = Holds(worksheet.Evaluate(com::Variant(formula)), false);
        }
      } catch (const com::ComError& e) {
        if (e.Error() == kExcelRefused) throw;
      } catch (...) {
      }
      rules.push_back(rule);
      if (rule.holds && rule.stop) break;
    }
  } catch (const com::ComError& e) {
    if (e.Error() == kExcelRefused) throw;
  } catch (...) {
  }

  // Apply the rules that hold from the last to the first, so that a smaller index wins.
  try {
    for (auto it = rules.rbegin(); it != rules.rend(); ++it) {
      if (!it->holds) continue;
      if (auto interior = it->condition->Interior()) ReadFill(addin, record, *interior, workbook);
      if (auto borders = it->condition->Borders()) ReadBorders(addin, record, *borders, 1, false);
      if (auto font = it->condition->Font()) ReadFont(addin, record, *font, cell, 0);
    }
  } catch (const com::ComError& e) {
    if (e.Error() == kExcelRefused) throw;
  } catch (...) {
  }
}

}  // namespace vx
