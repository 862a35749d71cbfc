#include "spreadsheet/formula/parser.h"

#include <string>
#include <vector>

#include "spreadsheet/formula/functions.h"
#include "spreadsheet/formula/lexer.h"
#include "spreadsheet/formula/limits.h"
#include "spreadsheet/formula/text_compare.h"

namespace vx::spreadsheet::formula {
namespace {

// The binary operator a token stands for at one precedence level, if any.
using LevelOperators = std::optional<BinaryOperator> (*)(const Token&);

std::optional<BinaryOperator> ComparisonOperator(const Token& t) {
  if (t.kind != TokenKind::Operator) return std::nullopt;
  if (t.text == u"=") return BinaryOperator::Equal;
  if (t.text == u"<>") return BinaryOperator::NotEqual;
  if (t.text == u"<") return BinaryOperator::Less;
  if (t.text == u">") return BinaryOperator::Greater;
  if (t.text == u"<=") return BinaryOperator::LessEqual;
  if (t.text == u">=") return BinaryOperator::GreaterEqual;
  return std::nullopt;
}
std::optional<BinaryOperator> ConcatenateOperator(const Token& t) {
  if (t.kind == TokenKind::Operator && t.text == u"&") return BinaryOperator::Concatenate;
  return std::nullopt;
}
std::optional<BinaryOperator> AdditiveOperator(const Token& t) {
  if (t.kind != TokenKind::Operator) return std::nullopt;
  if (t.text == u"+") return BinaryOperator::Add;
  if (t.text == u"-") return BinaryOperator::Subtract;
  return std::nullopt;
}
std::optional<BinaryOperator> MultiplicativeOperator(const Token& t) {
  if (t.kind != TokenKind::Operator) return std::nullopt;
  if (t.text == u"*") return BinaryOperator::Multiply;
  if (t.text == u"/") return BinaryOperator::Divide;
  return std::nullopt;
}
std::optional<BinaryOperator> PowerOperator(const Token& t) {
  if (t.kind == TokenKind::Operator && t.text == u"^") return BinaryOperator::Power;
  return std::nullopt;
}

constexpr LevelOperators kLevels[] = {ComparisonOperator, ConcatenateOperator, AdditiveOperator,
                                      MultiplicativeOperator, PowerOperator};
constexpr int kLevelCount = sizeof kLevels / sizeof kLevels[0];

std::u16string Describe(const Token& t) {
  switch (t.kind) {
    case TokenKind::End:
      return u"the end of the formula";
    case TokenKind::Operator:
      return u"\"" + t.text + u"\"";
    case TokenKind::CloseParen:
      return u"\")\"";
    case TokenKind::Comma:
      return u"\",\"";
    case TokenKind::Semicolon:
      return u"\";\"";
    case TokenKind::CloseBrace:
      return u"\"}\"";
    case TokenKind::Colon:
      return u"\":\"";
    default:
      return u"a value";
  }
}

struct ParseFailure {
  FormulaError error;
};

class Parser {
 public:
  explicit Parser(Lexer& lexer) : lexer_(lexer) { Advance(); }

  bool AtEnd() const { return next_.kind == TokenKind::End; }

  NodePtr ParseWhole() {
    NodePtr root = ParseLevel(0);
    if (Peek().kind != TokenKind::End) Fail(u"unexpected " + Describe(Peek()), Peek().position);
    return root;
  }

 private:
  [[noreturn]] void Fail(std::u16string message, std::size_t position) {
    throw ParseFailure{{std::move(message), position}};
  }

  const Token& Peek() const { return next_; }
  // The next token, taken: the one after it is read in its place (End stays).
  Token Take() {
    if (next_.kind == TokenKind::End) return next_;
    Token taken = std::move(next_);
    Advance();
    return taken;
  }
  void Advance() {
    if (!lexer_.Next(next_)) throw ParseFailure{lexer_.error()};
  }
  void Expect(TokenKind kind, std::u16string_view what) {
    if (Peek().kind != kind) {
      Fail(u"expected " + std::u16string(what) + u" before " + Describe(Peek()), Peek().position);
    }
    Take();
  }

  static NodePtr Make(std::size_t position, auto content) {
    auto node = std::make_unique<Node>();
    node->content = std::move(content);
    node->position = position;
    return node;
  }

  // One nesting level deeper (parentheses, a call, an array), within Excel's bound.
  class Nest {
   public:
    Nest(Parser& parser, std::size_t position) : parser_(parser) {
      if (++parser_.depth_ > kMaxNesting) parser_.Fail(u"too many levels of nesting", position);
    }
    ~Nest() { --parser_.depth_; }
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;

   private:
    Parser& parser_;
  };

  // Binary operators of level `level` and tighter, each level's run kept as one chain.
  NodePtr ParseLevel(int level) {
    if (level == kLevelCount) return ParsePercent();
    const std::size_t position = Peek().position;
    NodePtr first = ParseLevel(level + 1);
    ChainNode chain;
    while (const auto op = kLevels[level](Peek())) {
      Take();
      chain.rest.emplace_back(*op, ParseLevel(level + 1));
    }
    if (chain.rest.empty()) return first;
    chain.first = std::move(first);
    return Make(position, std::move(chain));
  }

  NodePtr ParsePercent() {
    const std::size_t position = Peek().position;
    NodePtr operand = ParseSign();
    int count = 0;
    while (Peek().kind == TokenKind::Operator && Peek().text == u"%") {
      Take();
      ++count;
    }
    if (count == 0) return operand;
    return Make(position, PercentNode{count, std::move(operand)});
  }

  NodePtr ParseSign() {
    const std::size_t position = Peek().position;
    int minus = 0;
    while (Peek().kind == TokenKind::Operator && (Peek().text == u"-" || Peek().text == u"+")) {
      if (Take().text == u"-") ++minus;
    }
    NodePtr operand = ParseIntersection();
    if (minus == 0) return operand;
    return Make(position, NegateNode{minus % 2 == 1, std::move(operand)});
  }

  static bool StartsReferenceOperand(const Token& t) {
    switch (t.kind) {
      case TokenKind::Reference:
      case TokenKind::BadReference:
      case TokenKind::Name:
      case TokenKind::Function:
      case TokenKind::OpenParen:
        return true;
      default:
        return false;
    }
  }

  NodePtr ParseIntersection() {
    const std::size_t position = Peek().position;
    NodePtr first = ParseRange();
    ChainNode chain;
    while (Peek().spaceBefore && StartsReferenceOperand(Peek())) {
      chain.rest.emplace_back(BinaryOperator::Intersect, ParseRange());
    }
    if (chain.rest.empty()) return first;
    chain.first = std::move(first);
    return Make(position, std::move(chain));
  }

  NodePtr ParseRange() {
    const std::size_t position = Peek().position;
    NodePtr first = ParsePrimary();
    ChainNode chain;
    while (Peek().kind == TokenKind::Colon) {
      Take();
      chain.rest.emplace_back(BinaryOperator::Range, ParsePrimary());
    }
    if (chain.rest.empty()) return first;
    chain.first = std::move(first);
    return Make(position, std::move(chain));
  }

  NodePtr ParsePrimary() {
    Token t = Take();
    switch (t.kind) {
      case TokenKind::Number:
        return Make(t.position, LiteralNode{t.number});
      case TokenKind::Text:
        return Make(t.position, LiteralNode{std::move(t.text)});
      case TokenKind::Error:
        return Make(t.position, LiteralNode{t.error});
      case TokenKind::Reference:
        return Make(t.position, ReferenceNode{t.sheet, t.area});
      case TokenKind::BadReference:
        return Make(t.position, LiteralNode{ErrorCode::Ref});
      case TokenKind::Name:
        if (!t.sheet && EqualsIgnoringCase(t.text, u"TRUE"))
          return Make(t.position, LiteralNode{true});
        if (!t.sheet && EqualsIgnoringCase(t.text, u"FALSE")) {
          return Make(t.position, LiteralNode{false});
        }
        return Make(t.position, NameNode{t.sheet, t.text});
      case TokenKind::Function:
        return ParseCall(t);
      case TokenKind::OpenParen:
        return ParseGroup(t.position);
      case TokenKind::OpenBrace:
        return ParseArray(t.position);
      default:
        Fail(u"unexpected " + Describe(t), t.position);
    }
  }

  NodePtr ParseCall(const Token& name) {
    Nest nest(*this, name.position);
    Expect(TokenKind::OpenParen, u"\"(\"");
    CallNode call;
    call.function = FindFunction(name.text);
    if (Peek().kind != TokenKind::CloseParen) {
      for (;;) {
        if (call.arguments.size() == kMaxArguments) {
          Fail(u"too many arguments", Peek().position);
        }
        if (Peek().kind == TokenKind::Comma || Peek().kind == TokenKind::CloseParen) {
          call.arguments.push_back(Make(Peek().position, LiteralNode{Blank{}}));
        } else {
          call.arguments.push_back(ParseLevel(0));
        }
        if (Peek().kind != TokenKind::Comma) break;
        Take();
      }
    }
    Expect(TokenKind::CloseParen, u"\")\"");
    if (call.function) {
      const auto count = static_cast<int>(call.arguments.size());
      if (count < call.function->minArguments || count > call.function->maxArguments) {
        Fail(u"wrong number of arguments to " + std::u16string(call.function->name), name.position);
      }
    }
    return Make(name.position, std::move(call));
  }

  NodePtr ParseGroup(std::size_t position) {
    Nest nest(*this, position);
    NodePtr inner = ParseLevel(0);
    if (Peek().kind != TokenKind::Comma) {
      Expect(TokenKind::CloseParen, u"\")\"");
      return inner;
    }
    UnionNode group;
    group.parts.push_back(std::move(inner));
    while (Peek().kind == TokenKind::Comma) {
      Take();
      group.parts.push_back(ParseLevel(0));
    }
    Expect(TokenKind::CloseParen, u"\")\"");
    return Make(position, std::move(group));
  }

  Scalar ParseArrayElement() {
    const Token t = Take();
    switch (t.kind) {
      case TokenKind::Number:
        return t.number;
      case TokenKind::Text:
        return t.text;
      case TokenKind::Error:
        if (!t.sheet) return t.error;
        break;
      case TokenKind::Name:
        if (!t.sheet && EqualsIgnoringCase(t.text, u"TRUE")) return true;
        if (!t.sheet && EqualsIgnoringCase(t.text, u"FALSE")) return false;
        break;
      case TokenKind::Operator:
        if ((t.text == u"-" || t.text == u"+") && Peek().kind == TokenKind::Number) {
          const double number = Take().number;
          return t.text == u"-" ? -number : number;
        }
        break;
      default:
        break;
    }
    Fail(u"an array holds only numbers, texts, logicals and errors", t.position);
  }

  NodePtr ParseArray(std::size_t position) {
    Nest nest(*this, position);
    Array array;
    std::size_t columnsInRow = 0;
    for (;;) {
      array.cells.push_back(ParseArrayElement());
      ++columnsInRow;
      const Token t = Take();
      if (t.kind == TokenKind::Comma) continue;
      if (t.kind != TokenKind::Semicolon && t.kind != TokenKind::CloseBrace) {
        Fail(u"unexpected " + Describe(t) + u" in an array", t.position);
      }
      if (array.rows == 0) {
        array.columns = columnsInRow;
      } else if (columnsInRow != array.columns) {
        Fail(u"the rows of an array differ in length", t.position);
      }
      ++array.rows;
      columnsInRow = 0;
      if (t.kind == TokenKind::CloseBrace) break;
    }
    return Make(position, ArrayNode{std::move(array)});
  }

  Lexer& lexer_;
  Token next_;
  int depth_ = 0;
};

bool IsSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

}  // namespace

std::variant<NodePtr, FormulaError> ParseFormula(std::u16string_view text) {
  if (text.size() > kMaxFormulaLength) {
    return FormulaError{u"the formula is longer than 8192 characters", kMaxFormulaLength};
  }
  std::size_t start = 0;
  while (start < text.size() && IsSpace(text[start]))
    ++start;
  if (start < text.size() && text[start] == u'=') ++start;
  Lexer lexer(text, start);
  try {
    Parser parser(lexer);
    if (parser.AtEnd()) return FormulaError{u"the formula is empty", start};
    return parser.ParseWhole();
  } catch (const ParseFailure& failure) {
    // Text that cannot be read is reported before a mistake of grammar that comes earlier.
    Token rest;
    while (lexer.Next(rest) && rest.kind != TokenKind::End) {
    }
    return lexer.HasFailed() ? lexer.error() : failure.error;
  }
}

}  // namespace vx::spreadsheet::formula
