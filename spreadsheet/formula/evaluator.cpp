#include "spreadsheet/formula/evaluator.h"

#include <algorithm>
#include <array>

#include "spreadsheet/formula/functions.h"
#include "spreadsheet/formula/limits.h"
#include "spreadsheet/formula/operators.h"
#include "spreadsheet/formula/parser.h"
#include "spreadsheet/formula/text_compare.h"

namespace vx::spreadsheet::formula {
namespace {

Scalar ScalarFromVariant(const com::Variant& v) {
  switch (v.vt()) {
    case com::VT_EMPTY:
    case com::VT_NULL:
      return Blank{};
    case com::VT_BSTR:
      return v.bstr();
    case com::VT_BOOL:
      return v.boolVal();
    case com::VT_ERROR: {
      const auto code = ErrorFromScode(v.scode());
      return code ? *code : ErrorCode::Value;
    }
    default:
      if (!v.IsNumeric()) return ErrorCode::Value;
      try {
        return NumberResult(v.ToDouble());
      } catch (...) {
        return ErrorCode::Value;
      }
  }
}

std::optional<Area> Intersection(const Area& a, const Area& b) {
  const Area both{std::max(a.firstRow, b.firstRow), std::max(a.firstColumn, b.firstColumn),
                  std::min(a.lastRow, b.lastRow), std::min(a.lastColumn, b.lastColumn)};
  if (both.firstRow > both.lastRow || both.firstColumn > both.lastColumn) return std::nullopt;
  return both;
}

const Scalar& ElementAt(const Operand& operand, std::size_t row, std::size_t column) {
  static const Scalar kMissing = ErrorCode::NA;
  if (const auto* scalar = std::get_if<Scalar>(&operand)) return *scalar;
  const Array& array = std::get<Array>(operand);
  const std::size_t r = array.rows == 1 ? 0 : row;
  const std::size_t c = array.columns == 1 ? 0 : column;
  if (r >= array.rows || c >= array.columns) return kMissing;
  return array.At(r, c);
}

// The error a value stands for, when it is a scalar error.
std::optional<ErrorCode> ErrorOf(const Value& value) {
  if (const auto* scalar = std::get_if<Scalar>(&value)) {
    if (const auto* code = std::get_if<ErrorCode>(scalar)) return *code;
  }
  return std::nullopt;
}

}  // namespace

Evaluator::Evaluator(const EvaluationContext& context)
    : context_(context), dates_(context.Dates()) {}

void Evaluator::Charge(std::uint64_t steps) {
  steps_ += steps;
  if (steps_ > kStepBudget) {
    exhausted_ = true;
    throw StepBudgetExhausted{};
  }
}

Value Evaluator::Evaluate(const Node& node) {
  Charge(1);
  return EvaluateNode(node);
}

Value Evaluator::EvaluateNode(const Node& node) {
  if (const auto* literal = std::get_if<LiteralNode>(&node.content)) return literal->value;
  if (const auto* array = std::get_if<ArrayNode>(&node.content)) {
    Charge(array->value.cells.size());
    return array->value;
  }
  if (const auto* reference = std::get_if<ReferenceNode>(&node.content)) {
    return EvaluateReference(*reference);
  }
  if (const auto* name = std::get_if<NameNode>(&node.content)) return EvaluateName(*name);
  if (const auto* negate = std::get_if<NegateNode>(&node.content)) {
    const Operand operand[] = {ToOperand(Evaluate(*negate->operand))};
    const bool odd = negate->negate;
    return Elementwise(operand, [&](std::span<const Scalar> s) {
      const Scalar negated = Negate(s[0], dates_);
      return odd ? negated : Negate(negated, dates_);
    });
  }
  if (const auto* percent = std::get_if<PercentNode>(&node.content)) {
    const Operand operand[] = {ToOperand(Evaluate(*percent->operand))};
    return Elementwise(
        operand, [&](std::span<const Scalar> s) { return Percent(s[0], percent->count, dates_); });
  }
  if (const auto* chain = std::get_if<ChainNode>(&node.content)) return EvaluateChain(*chain);
  if (const auto* group = std::get_if<UnionNode>(&node.content)) return EvaluateUnion(*group);
  return EvaluateCall(std::get<CallNode>(node.content));
}

std::optional<std::u16string> Evaluator::ResolveSheet(
    const std::optional<std::u16string>& written) {
  return context_.FindSheet(written ? *written : context_.CurrentSheet());
}

Value Evaluator::EvaluateReference(const ReferenceNode& node) {
  const auto sheet = ResolveSheet(node.sheet);
  if (!sheet) return Scalar(ErrorCode::Ref);
  return Reference{{SheetArea{*sheet, node.area}}};
}

Value Evaluator::EvaluateName(const NameNode& node) {
  std::u16string scope;  // the sheet whose own names come before the workbook's
  if (node.sheet) {
    const auto sheet = ResolveSheet(node.sheet);
    if (!sheet) return Scalar(ErrorCode::Ref);
    scope = *sheet;
  } else if (const auto sheet = ResolveSheet(std::nullopt)) {
    scope = *sheet;
  }
  std::optional<std::u16string> text;
  if (!scope.empty()) text = context_.DefinedName(node.name, scope);
  if (!text) {
    scope.clear();
    text = context_.DefinedName(node.name, u"");
  }
  // Names defined through each other in a circle end here too.
  if (!text || nameDepth_ >= kMaxNameDepth) return Scalar(ErrorCode::Name);

  const std::u16string key = scope + u"!" + LowerCase(node.name);
  auto cached = parsedNames_.find(key);
  if (cached == parsedNames_.end()) {
    Charge(text->size() + 1);
    auto parsed = ParseFormula(*text);
    NodePtr root =
        std::holds_alternative<NodePtr>(parsed) ? std::move(std::get<NodePtr>(parsed)) : nullptr;
    cached = parsedNames_.emplace(key, std::move(root)).first;
  }
  if (!cached->second) return Scalar(ErrorCode::Name);
  const Node& root = *cached->second;  // map nodes stay put while names are added
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(++d) {}
    ~Depth() { --depth; }
  } depth(nameDepth_);
  return Evaluate(root);
}

Value Evaluator::EvaluateChain(const ChainNode& node) {
  Value result = Evaluate(*node.first);
  for (const auto& [op, operand] : node.rest)
    result = Binary(op, std::move(result), Evaluate(*operand));
  return result;
}

Value Evaluator::Binary(BinaryOperator op, Value left, Value right) {
  if (op == BinaryOperator::Range || op == BinaryOperator::Intersect) {
    if (const auto error = ErrorOf(left)) return Scalar(*error);
    if (const auto error = ErrorOf(right)) return Scalar(*error);
    const auto* a = std::get_if<Reference>(&left);
    const auto* b = std::get_if<Reference>(&right);
    if (!a || !b) return Scalar(ErrorCode::Value);
    Reference result;
    if (op == BinaryOperator::Range) {
      // The smallest area that holds every area of both sides, all on one sheet.
      SheetArea box = a->areas.front();
      for (const auto* side : {a, b}) {
        for (const SheetArea& part : side->areas) {
          if (part.sheet != box.sheet) return Scalar(ErrorCode::Value);
          box.area = {std::min(box.area.firstRow, part.area.firstRow),
                      std::min(box.area.firstColumn, part.area.firstColumn),
                      std::max(box.area.lastRow, part.area.lastRow),
                      std::max(box.area.lastColumn, part.area.lastColumn)};
        }
      }
      result.areas.push_back(std::move(box));
    } else {
      Charge(a->areas.size() * b->areas.size());
      for (const SheetArea& x : a->areas) {
        for (const SheetArea& y : b->areas) {
          if (x.sheet != y.sheet) continue;
          if (const auto both = Intersection(x.area, y.area))
            result.areas.push_back({x.sheet, *both});
        }
      }
      if (result.areas.empty()) return Scalar(ErrorCode::Null);
    }
    return result;
  }
  const Operand operands[] = {ToOperand(std::move(left)), ToOperand(std::move(right))};
  return Elementwise(
      operands, [&](std::span<const Scalar> s) { return ApplyBinary(op, s[0], s[1], dates_); });
}

Value Evaluator::EvaluateUnion(const UnionNode& node) {
  Reference result;
  for (const NodePtr& part : node.parts) {
    Value value = Evaluate(*part);
    if (const auto error = ErrorOf(value)) return Scalar(*error);
    auto* reference = std::get_if<Reference>(&value);
    if (!reference) return Scalar(ErrorCode::Value);
    Charge(reference->areas.size());
    for (SheetArea& area : reference->areas)
      result.areas.push_back(std::move(area));
  }
  return result;
}

Value Evaluator::EvaluateCall(const CallNode& node) {
  if (!node.function) return Scalar(ErrorCode::Name);
  const FunctionDefinition& function = *node.function;
  std::vector<Value> arguments;
  arguments.reserve(node.arguments.size());
  for (const NodePtr& argument : node.arguments)
    arguments.push_back(Evaluate(*argument));
  if (function.whole) return function.whole(arguments, *this);

  std::vector<Operand> operands;
  operands.reserve(arguments.size());
  for (Value& argument : arguments)
    operands.push_back(ToOperand(std::move(argument)));
  return Elementwise(operands, [&](std::span<const Scalar> s) -> Scalar {
    if (!function.acceptsErrors) {
      for (const Scalar& argument : s) {
        if (IsError(argument)) return argument;
      }
    }
    return function.element(s, *this);
  });
}

Scalar Evaluator::ReadCell(const std::u16string& sheet, int row, int column) {
  Charge(1);
  return ScalarFromVariant(context_.CellValue(sheet, row, column));
}

OrError<Array> Evaluator::ReadArea(const SheetArea& area) {
  const std::int64_t count = area.area.CellCount();
  if (count > kMaxArrayCells) return ErrorCode::Num;
  Charge(static_cast<std::uint64_t>(count));
  Array array;
  array.rows = static_cast<std::size_t>(area.area.Rows());
  array.columns = static_cast<std::size_t>(area.area.Columns());
  array.cells.assign(static_cast<std::size_t>(count), Blank{});
  const Area& bounds = area.area;
  context_.VisitCells(area.sheet, bounds, [&](int row, int column, const com::Variant& value) {
    if (!bounds.Contains(row, column)) return true;
    const auto index = static_cast<std::size_t>(row - bounds.firstRow) * array.columns +
                       static_cast<std::size_t>(column - bounds.firstColumn);
    array.cells[index] = ScalarFromVariant(value);
    return true;
  });
  return array;
}

Operand Evaluator::ToOperand(Value value) {
  if (const auto* scalar = std::get_if<Scalar>(&value)) return *scalar;
  if (auto* array = std::get_if<Array>(&value)) {
    if (array->cells.size() == 1) return std::move(array->cells.front());
    return std::move(*array);
  }
  const auto& reference = std::get<Reference>(value);
  if (reference.areas.size() != 1) return Scalar(ErrorCode::Value);
  const SheetArea& area = reference.areas.front();
  if (area.area.IsSingleCell()) {
    return ReadCell(area.sheet, area.area.firstRow, area.area.firstColumn);
  }
  auto array = ReadArea(area);
  if (const auto* error = std::get_if<ErrorCode>(&array)) return Scalar(*error);
  return std::move(std::get<Array>(array));
}

void Evaluator::VisitArea(const SheetArea& area, const std::function<bool(const Scalar&)>& visit) {
  const Area& bounds = area.area;
  context_.VisitCells(area.sheet, bounds, [&](int row, int column, const com::Variant& value) {
    if (!bounds.Contains(row, column)) return true;
    try {
      Charge(1);
      return visit(ScalarFromVariant(value));
    } catch (const StepBudgetExhausted&) {
      return false;  // not thrown through the workbook's code; rethrown below
    }
  });
  if (exhausted_) throw StepBudgetExhausted{};
}

void Evaluator::ForEachListValue(std::span<const Value> arguments,
                                 const std::function<bool(const Scalar&, ListOrigin)>& visit) {
  for (const Value& argument : arguments) {
    if (const auto* scalar = std::get_if<Scalar>(&argument)) {
      if (!visit(*scalar, ListOrigin::Direct)) return;
    } else if (const auto* array = std::get_if<Array>(&argument)) {
      Charge(array->cells.size());
      for (const Scalar& cell : array->cells) {
        if (!visit(cell, ListOrigin::Collection)) return;
      }
    } else {
      for (const SheetArea& area : std::get<Reference>(argument).areas) {
        bool stopped = false;
        VisitArea(area, [&](const Scalar& cell) {
          stopped = !visit(cell, ListOrigin::Collection);
          return !stopped;
        });
        if (stopped) return;
      }
    }
  }
}

Value Evaluator::Elementwise(std::span<const Operand> operands,
                             const std::function<Scalar(std::span<const Scalar>)>& fn) {
  std::size_t rows = 0;
  std::size_t columns = 0;
  bool anyArray = false;
  for (const Operand& operand : operands) {
    if (const auto* array = std::get_if<Array>(&operand)) {
      anyArray = true;
      rows = std::max(rows, array->rows);
      columns = std::max(columns, array->columns);
    }
  }
  // Operators and most calls take a few operands: their elements are gathered without an
  // allocation.
  std::array<Scalar, 4> few;
  std::vector<Scalar> many(operands.size() > few.size() ? operands.size() : 0);
  const std::span<Scalar> elements =
      many.empty() ? std::span<Scalar>(few).first(operands.size()) : std::span<Scalar>(many);
  if (!anyArray) {
    for (std::size_t i = 0; i < operands.size(); ++i)
      elements[i] = std::get<Scalar>(operands[i]);
    return fn(elements);
  }
  if (static_cast<std::int64_t>(rows) * static_cast<std::int64_t>(columns) > kMaxArrayCells) {
    return Scalar(ErrorCode::Num);
  }
  Charge(std::uint64_t{rows} * columns * (operands.size() + 1));
  Array result;
  result.rows = rows;
  result.columns = columns;
  result.cells.reserve(rows * columns);
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < columns; ++c) {
      for (std::size_t i = 0; i < operands.size(); ++i)
        elements[i] = ElementAt(operands[i], r, c);
      result.cells.push_back(fn(elements));
    }
  }
  return result;
}

}  // namespace vx::spreadsheet::formula
