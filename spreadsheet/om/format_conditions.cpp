// FormatConditions of a cell: the conditional-format rules whose ranges hold it, in order of
// priority; each a FormatCondition, except colour scales, data bars, icon sets, top/bottom,
// above/below average and unique/duplicate rules, which are objects of their own classes.
#include <algorithm>
#include <tuple>

#include "platform/com/com_error.h"
#include "platform/excel/constants.h"
#include "spreadsheet/om/addresses.h"
#include "spreadsheet/om/book.h"
#include "spreadsheet/om/objects.h"
#include "spreadsheet/om/om_object.h"

namespace vx::spreadsheet::om {
namespace {

const com::InterfaceDescription kFormatConditions{u"FormatConditions",
                                                  excel::FormatConditions::iid};
const com::InterfaceDescription kFormatCondition{u"FormatCondition", excel::FormatCondition::iid};
const com::InterfaceDescription kColorScale{
    u"ColorScale", com::MakeGuid("{00024493-0000-0000-C000-000000000046}")};
const com::InterfaceDescription kDatabar{u"Databar",
                                         com::MakeGuid("{00024496-0000-0000-C000-000000000046}")};
const com::InterfaceDescription kIconSet{u"IconSetCondition",
                                         com::MakeGuid("{00024497-0000-0000-C000-000000000046}")};
const com::InterfaceDescription kTop10{u"Top10",
                                       com::MakeGuid("{0002449D-0000-0000-C000-000000000046}")};
const com::InterfaceDescription kAboveAverage{
    u"AboveAverage", com::MakeGuid("{0002449E-0000-0000-C000-000000000046}")};
const com::InterfaceDescription kUniqueValues{
    u"UniqueValues", com::MakeGuid("{0002449F-0000-0000-C000-000000000046}")};

std::int32_t TypeNumber(model::RuleType type) {
  using T = model::RuleType;
  switch (type) {
    case T::CellIs:
      return excel::xlCellValue;
    case T::Expression:
      return excel::xlExpression;
    case T::ColorScale:
      return excel::xlColorScale;
    case T::DataBar:
      return excel::xlDatabar;
    case T::IconSet:
      return excel::xlIconSets;
    case T::Top10:
      return excel::xlTop10;
    case T::UniqueValues:
    case T::DuplicateValues:
      return excel::xlUniqueValues;
    case T::ContainsText:
    case T::NotContainsText:
    case T::BeginsWith:
    case T::EndsWith:
      return excel::xlTextString;
    case T::ContainsBlanks:
      return excel::xlBlanksCondition;
    case T::NotContainsBlanks:
      return excel::xlNoBlanksCondition;
    case T::ContainsErrors:
      return excel::xlErrorsCondition;
    case T::NotContainsErrors:
      return excel::xlNoErrorsCondition;
    case T::TimePeriod:
      return excel::xlTimePeriod;
    case T::AboveAverage:
      return excel::xlAboveAverageCondition;
  }
  return excel::xlExpression;
}

std::int32_t OperatorNumber(model::RuleOperator op) {
  using O = model::RuleOperator;
  switch (op) {
    case O::Between:
      return excel::xlBetween;
    case O::NotBetween:
      return excel::xlNotBetween;
    case O::Equal:
      return excel::xlEqual;
    case O::NotEqual:
      return excel::xlNotEqual;
    case O::GreaterThan:
      return excel::xlGreater;
    case O::LessThan:
      return excel::xlLess;
    case O::GreaterThanOrEqual:
      return excel::xlGreaterEqual;
    case O::LessThanOrEqual:
      return excel::xlLessEqual;
    default:
      break;
  }
  com::ThrowComError(static_cast<com::HRESULT>(0x800A03EC));
}

struct RuleRef {
  const model::ConditionalFormatting* formatting;
  const model::ConditionalRule* rule;
};

class FormatConditionObject : public OmObject<excel::FormatCondition, kFormatCondition> {
 public:
  FormatConditionObject(HostPtr host, BookPtr book, Place place, RuleRef rule)
      : OmObject(std::move(host)), book_(std::move(book)), place_(place), rule_(rule) {}
  std::u16string FaultKey() const override { return PlaceKey(*book_, place_); }

  std::int32_t Type() override {
    Check(u"Type");
    return TypeNumber(rule_.rule->type);
  }
  std::int32_t Operator() override {
    Check(u"Operator");
    return OperatorNumber(rule_.rule->op);
  }
  std::u16string Formula1() override {
    Check(u"Formula1");
    return FormulaAt(0);
  }
  std::u16string Formula2() override {
    Check(u"Formula2");
    return FormulaAt(1);
  }
  ComPtr<excel::Range> AppliesTo() override {
    Check(u"AppliesTo");
    return MakeRange(hostPointer(), book_, place_.sheet, rule_.formatting->ranges);
  }
  bool StopIfTrue() override {
    Check(u"StopIfTrue");
    return rule_.rule->stopIfTrue;
  }
  ComPtr<excel::Interior> Interior() override {
    Check(u"Interior");
    const auto* format = Differential();
    return MakeRuleInterior(hostPointer(), book_, place_,
                            format && format->fill ? &*format->fill : nullptr);
  }
  ComPtr<excel::Borders> Borders() override {
    Check(u"Borders");
    const auto* format = Differential();
    return MakeRuleBorders(hostPointer(), book_, place_,
                           format && format->border ? &*format->border : nullptr);
  }
  ComPtr<excel::Font> Font() override {
    Check(u"Font");
    const auto* format = Differential();
    return MakeRuleFont(hostPointer(), book_, place_,
                        format && format->font ? &*format->font : nullptr);
  }

 private:
  std::u16string FormulaAt(std::size_t index) const {
    const auto& formulas = rule_.rule->formulas;
    if (index >= formulas.size()) com::ThrowComError(static_cast<com::HRESULT>(0x800A03EC));
    return u"=" + formulas[index];
  }
  const model::DifferentialFormat* Differential() const {
    const auto& formats = book_->styles().differentialFormats;
    const auto index = rule_.rule->differentialFormat;
    return index && *index < formats.size() ? &formats[*index] : nullptr;
  }

  BookPtr book_;
  Place place_;
  RuleRef rule_;
};

template <const com::InterfaceDescription& description>
class OtherConditionObject : public OmObject<IDispatch, description> {
 public:
  using OmObject<IDispatch, description>::OmObject;
};

class FormatConditionsObject : public OmObject<excel::FormatConditions, kFormatConditions> {
 public:
  FormatConditionsObject(HostPtr host, BookPtr book, Place place)
      : OmObject(std::move(host)), book_(std::move(book)), place_(place) {
    const model::CellRef cell = place_.area.first;
    const auto& formattings = book_->sheet(place_.sheet).conditionalFormats;
    std::size_t last = formattings.size();
    for (const AreaRowIndex::Entry& entry :
         book_->ConditionalFormatAreas(place_.sheet).AtRow(cell.row)) {
      if (entry.item == last || !entry.area->Contains(cell)) continue;
      last = entry.item;  // the formatting counts once, however many of its areas hold the cell
      for (const auto& rule : formattings[entry.item].rules)
        rules_.push_back({&formattings[entry.item], &rule});
    }
    // By priority, and rules of one priority in the sheet's order: the formattings lie in one
    // vector and each one's rules in another, so their addresses give that order. A stable
    // sort would take a buffer for every cell the rules cover.
    std::sort(rules_.begin(), rules_.end(), [](const RuleRef& a, const RuleRef& b) {
      return std::tuple(a.rule->priority, a.formatting, a.rule) <
             std::tuple(b.rule->priority, b.formatting, b.rule);
    });
  }
  std::u16string FaultKey() const override { return PlaceKey(*book_, place_); }

  std::int32_t Count() override {
    Check(u"Count");
    return static_cast<std::int32_t>(rules_.size());
  }
  ComPtr<IDispatch> Item(std::int32_t index) override {
    Check(u"Item");
    if (index < 1 || static_cast<std::size_t>(index) > rules_.size()) {
      com::ThrowComError(com::DISP_E_BADINDEX);
    }
    const RuleRef& rule = rules_[static_cast<std::size_t>(index - 1)];
    switch (rule.rule->type) {
      case model::RuleType::ColorScale:
        return com::MakeComObject<OtherConditionObject<kColorScale>>(hostPointer());
      case model::RuleType::DataBar:
        return com::MakeComObject<OtherConditionObject<kDatabar>>(hostPointer());
      case model::RuleType::IconSet:
        return com::MakeComObject<OtherConditionObject<kIconSet>>(hostPointer());
      case model::RuleType::Top10:
        return com::MakeComObject<OtherConditionObject<kTop10>>(hostPointer());
      case model::RuleType::AboveAverage:
        return com::MakeComObject<OtherConditionObject<kAboveAverage>>(hostPointer());
      case model::RuleType::UniqueValues:
      case model::RuleType::DuplicateValues:
        return com::MakeComObject<OtherConditionObject<kUniqueValues>>(hostPointer());
      default:
        return com::MakeComObject<FormatConditionObject>(hostPointer(), book_, place_, rule);
    }
  }

 private:
  BookPtr book_;
  Place place_;
  std::vector<RuleRef> rules_;
};

}  // namespace

com::ComPtr<excel::FormatConditions> MakeFormatConditions(HostPtr host, BookPtr book, Place place) {
  return com::MakeComObject<FormatConditionsObject>(std::move(host), std::move(book), place);
}

}  // namespace vx::spreadsheet::om
