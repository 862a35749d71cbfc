/*
 * Maps the attribute strings of spreadsheet XML parts to model enumerations. Each Parse function
 * holds a constant table of name and value pairs and hands it to Find, which scans it in order for
 * an exact, case-sensitive match. A name that is not in the table gives nothing, leaving the
 * caller to choose a default or fail.
 */
#include "spreadsheet/xlsx/enumerations.h"

#include <utility>

namespace vx::spreadsheet::xlsx {
namespace {

// The array size N is deduced from the reference, so tables need no separate count. The first
// matching entry wins, and "Solid" does not match "solid".
template <typename E, std::size_t N>
std::optional<E> Find(std::string_view name, const std::pair<std::string_view, E> (&table)[N]) {
  for (const auto& [text, value] : table) {
    if (text == name) return value;
  }
  return std::nullopt;
}

}  // namespace

// Cell fill pattern names. "none" gives P::None, which is distinct from the empty result for an
// unknown name.
std::optional<model::Pattern> ParsePattern(std::string_view name) {
  using P = model::Pattern;
  static constexpr std::pair<std::string_view, P> kNames[] = {
      {"none", P::None},
      {"solid", P::Solid},
      {"mediumGray", P::MediumGray},
      {"darkGray", P::DarkGray},
      {"lightGray", P::LightGray},
      {"darkHorizontal", P::DarkHorizontal},
      {"darkVertical", P::DarkVertical},
      {"darkDown", P::DarkDown},
      {"darkUp", P::DarkUp},
      {"darkGrid", P::DarkGrid},
      {"darkTrellis", P::DarkTrellis},
      {"lightHorizontal", P::LightHorizontal},
      {"lightVertical", P::LightVertical},
      {"lightDown", P::LightDown},
      {"lightUp", P::LightUp},
      {"lightGrid", P::LightGrid},
      {"lightTrellis", P::LightTrellis},
      {"gray125", P::Gray125},
      {"gray0625", P::Gray0625}};
  return Find(name, kNames);
}

// Cell border styles; "none" again maps to a value rather than to nothing.
std::optional<model::LineStyle> ParseLineStyle(std::string_view name) {
  using L = model::LineStyle;
  static constexpr std::pair<std::string_view, L> kNames[] = {
      {"none", L::None},
      {"thin", L::Thin},
      {"medium", L::Medium},
      {"dashed", L::Dashed},
      {"dotted", L::Dotted},
      {"thick", L::Thick},
      {"double", L::Double},
      {"hair", L::Hair},
      {"mediumDashed", L::MediumDashed},
      {"dashDot", L::DashDot},
      {"mediumDashDot", L::MediumDashDot},
      {"dashDotDot", L::DashDotDot},
      {"mediumDashDotDot", L::MediumDashDotDot},
      {"slantDashDot", L::SlantDashDot}};
  return Find(name, kNames);
}

// Horizontal cell alignment, including "general", which has no counterpart among the vertical
// values.
std::optional<model::HorizontalAlignment> ParseHorizontalAlignment(std::string_view name) {
  using H = model::HorizontalAlignment;
  static constexpr std::pair<std::string_view, H> kNames[] = {
      {"general", H::General},
      {"left", H::Left},
      {"center", H::Center},
      {"right", H::Right},
      {"fill", H::Fill},
      {"justify", H::Justify},
      {"centerContinuous", H::CenterContinuous},
      {"distributed", H::Distributed}};
  return Find(name, kNames);
}

// Vertical cell alignment. Names such as "middle" are not accepted; only "center" is.
std::optional<model::VerticalAlignment> ParseVerticalAlignment(std::string_view name) {
  using V = model::VerticalAlignment;
  static constexpr std::pair<std::string_view, V> kNames[] = {{"top", V::Top},
                                                              {"center", V::Center},
                                                              {"bottom", V::Bottom},
                                                              {"justify", V::Justify},
                                                              {"distributed", V::Distributed}};
  return Find(name, kNames);
}

// Cell font underline names. This vocabulary differs from the drawing text values read by
// UnderlineOf, so the two are not interchangeable.
std::optional<model::Underline> ParseUnderline(std::string_view name) {
  using U = model::Underline;
  static constexpr std::pair<std::string_view, U> kNames[] = {
      {"none", U::None},
      {"single", U::Single},
      {"double", U::Double},
      {"singleAccounting", U::SingleAccounting},
      {"doubleAccounting", U::DoubleAccounting}};
  return Find(name, kNames);
}

// The vertical position of font text (superscript and subscript), not cell alignment.
std::optional<model::VerticalAlign> ParseVerticalAlign(std::string_view name) {
  using V = model::VerticalAlign;
  static constexpr std::pair<std::string_view, V> kNames[] = {
      {"baseline", V::Baseline}, {"superscript", V::Superscript}, {"subscript", V::Subscript}};
  return Find(name, kNames);
}

// Conditional format rule types; "top10" is matched literally, with its digits.
std::optional<model::RuleType> ParseRuleType(std::string_view name) {
  using R = model::RuleType;
  static constexpr std::pair<std::string_view, R> kNames[] = {
      {"cellIs", R::CellIs},
      {"expression", R::Expression},
      {"colorScale", R::ColorScale},
      {"dataBar", R::DataBar},
      {"iconSet", R::IconSet},
      {"top10", R::Top10},
      {"uniqueValues", R::UniqueValues},
      {"duplicateValues", R::DuplicateValues},
      {"containsText", R::ContainsText},
      {"notContainsText", R::NotContainsText},
      {"beginsWith", R::BeginsWith},
      {"endsWith", R::EndsWith},
      {"containsBlanks", R::ContainsBlanks},
      {"notContainsBlanks", R::NotContainsBlanks},
      {"containsErrors", R::ContainsErrors},
      {"notContainsErrors", R::NotContainsErrors},
      {"timePeriod", R::TimePeriod},
      {"aboveAverage", R::AboveAverage}};
  return Find(name, kNames);
}

// Operators for cellIs and text rules. "containsText" is an operator here as well as a rule type
// above, with separate tables.
std::optional<model::RuleOperator> ParseRuleOperator(std::string_view name) {
  using O = model::RuleOperator;
  static constexpr std::pair<std::string_view, O> kNames[] = {
      {"lessThan", O::LessThan},
      {"lessThanOrEqual", O::LessThanOrEqual},
      {"equal", O::Equal},
      {"notEqual", O::NotEqual},
      {"greaterThanOrEqual", O::GreaterThanOrEqual},
      {"greaterThan", O::GreaterThan},
      {"between", O::Between},
      {"notBetween", O::NotBetween},
      {"containsText", O::ContainsText},
      {"notContains", O::NotContains},
      {"beginsWith", O::BeginsWith},
      {"endsWith", O::EndsWith}};
  return Find(name, kNames);
}

// Sheet visibility; an absent or unknown state gives nothing rather than Visible.
std::optional<model::SheetState> ParseSheetState(std::string_view name) {
  using S = model::SheetState;
  static constexpr std::pair<std::string_view, S> kNames[] = {
      {"visible", S::Visible}, {"hidden", S::Hidden}, {"veryHidden", S::VeryHidden}};
  return Find(name, kNames);
}

// Error texts must match exactly, including '#' and punctuation, so "#n/a" gives nothing. Entries
// built as E{n} convert an integer to the enumeration without a named enumerator.
std::optional<model::ErrorCode> ParseErrorCode(std::string_view name) {
  using E = model::ErrorCode;
  static constexpr std::pair<std::string_view, E> kNames[] = {
      {"#NULL!", E::Null},
      {"#DIV/0!", E::Div0},
      {"#VALUE!", E::Value},
      {"#REF!", E::Ref},
      {"#NAME?", E::Name},
      {"#NUM!", E::Num},
      {"#N/A", E::NA},
      // Errors of newer versions, by the numbers the object model gives them.
      {"#GETTING_DATA", E{2043}},
      {"#SPILL!", E{2045}},
      {"#CONNECT!", E{2046}},
      {"#BLOCKED!", E{2047}},
      {"#UNKNOWN!", E{2048}},
      {"#FIELD!", E{2049}},
      {"#CALC!", E{2050}}};
  return Find(name, kNames);
}

}  // namespace vx::spreadsheet::xlsx
