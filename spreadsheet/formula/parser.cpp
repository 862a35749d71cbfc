#include "spreadsheet/formula/parser.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/formula/functions.h"
#include "spreadsheet/formula/lexer.h"
#include "spreadsheet/formula/limits.h"
#include "spreadsheet/formula/text_compare.h"

namespace vx::spreadsheet::formula {
namespace {

// The binary operators by precedence level, loosest first: comparisons (0), "&", "+ -",
// "* /", "^" (4). Operators of one level are kept as one chain evaluated left to right.
constexpr int kNoLevel = -1;

struct LevelOperator {
  int level = kNoLevel;
  BinaryOperator op = BinaryOperator::Equal;
};

// The binary operator a token stands for, and its level; kNoLevel for any other token.
LevelOperator ClassifyOperator(const Token& t) {
  if (t.kind != TokenKind::Operator || t.text.empty()) return {};
  const char16_t second = t.text.size() > 1 ? t.text[1] : u'\0';
  switch (t.text[0]) {
    case u'=':
      return {0, BinaryOperator::Equal};
    case u'<':
      return {0, second == u'>'   ? BinaryOperator::NotEqual
                 : second == u'=' ? BinaryOperator::LessEqual
                                  : BinaryOperator::Less};
    case u'>':
      return {0, second == u'=' ? BinaryOperator::GreaterEqual : BinaryOperator::Greater};
    case u'&':
      return {1, BinaryOperator::Concatenate};
    case u'+':
      return {2, BinaryOperator::Add};
    case u'-':
      return {2, BinaryOperator::Subtract};
    case u'*':
      return {3, BinaryOperator::Multiply};
    case u'/':
      return {3, BinaryOperator::Divide};
    case u'^':
      return {4, BinaryOperator::Power};
    default:
      return {};
  }
}

bool IsOperator(const Token& t, char16_t symbol) {
  return t.kind == TokenKind::Operator && t.text.size() == 1 && t.text[0] == symbol;
}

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

  bool AtEnd() const { return Peek().kind == TokenKind::End; }

  NodePtr ParseWhole() {
    NodePtr root = ParseExpression();
    if (Peek().kind != TokenKind::End) Fail(u"unexpected " + Describe(Peek()), Peek().position);
    return root;
  }

 private:
  [[noreturn]] void Fail(std::u16string message, std::size_t position) {
    throw ParseFailure{{std::move(message), position}};
  }

  const Token& Peek() const { return tokens_[next_]; }
  // The next token, taken: the one after it is read into the other slot (End stays). What
  // is taken stays valid until the next Take.
  Token& Take() {
    if (AtEnd()) return tokens_[next_];
    const std::size_t taken = next_;
    next_ ^= 1;
    Advance();
    return tokens_[taken];
  }
  // The next token, passed over.
  void Skip() {
    if (!AtEnd()) Advance();
  }
  void Advance() {
    Token& next = tokens_[next_];
    if (!lexer_.Next(next)) throw ParseFailure{lexer_.error()};
    nextOperator_ = ClassifyOperator(next);
  }
  void Expect(TokenKind kind, std::u16string_view what) {
    if (Peek().kind != kind) {
      Fail(u"expected " + std::u16string(what) + u" before " + Describe(Peek()), Peek().position);
    }
    Skip();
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

  // An expression with its binary operators, each level's run kept as one chain.
  NodePtr ParseExpression() {
    const std::size_t position = Peek().position;
    return ContinueLevels(0, position, ParsePercent());
  }

  // `left`, read from `position`, as the first operand of the operators that follow it of
  // level `level` and tighter: a run of one level becomes a chain whose operands take the
  // tighter operators after them.
  NodePtr ContinueLevels(int level, std::size_t position, NodePtr left) {
    while (nextOperator_.level >= level) {
      const int runLevel = nextOperator_.level;
      ChainNode chain;
      chain.first = std::move(left);
      while (nextOperator_.level == runLevel) {
        const BinaryOperator op = nextOperator_.op;
        Skip();
        const std::size_t operandPosition = Peek().position;
        chain.rest.emplace_back(op, ContinueLevels(runLevel + 1, operandPosition, ParsePercent()));
      }
      left = Make(position, std::move(chain));
    }
    return left;
  }

  NodePtr ParsePercent() {
    const std::size_t position = Peek().position;
    NodePtr operand = ParseSign();
    int count = 0;
    while (IsOperator(Peek(), u'%')) {
      Skip();
      ++count;
    }
    if (count == 0) return operand;
    return Make(position, PercentNode{count, std::move(operand)});
  }

  NodePtr ParseSign() {
    const std::size_t position = Peek().position;
    int minus = 0;
    for (;;) {
      if (IsOperator(Peek(), u'-')) {
        ++minus;
      } else if (!IsOperator(Peek(), u'+')) {
        break;
      }
      Skip();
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
      Skip();
      chain.rest.emplace_back(BinaryOperator::Range, ParsePrimary());
    }
    if (chain.rest.empty()) return first;
    chain.first = std::move(first);
    return Make(position, std::move(chain));
  }

  NodePtr ParsePrimary() {
    Token& t = Take();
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
        return ParseCall(t.text, t.position);
      case TokenKind::OpenParen:
        return ParseGroup(t.position);
      case TokenKind::OpenBrace:
        return ParseArray(t.position);
      default:
        Fail(u"unexpected " + Describe(t), t.position);
    }
  }

  // `name`, the taken token's, is read before the next token is taken.
  NodePtr ParseCall(std::u16string_view name, std::size_t position) {
    Nest nest(*this, position);
    CallNode call;
    call.function = FindFunction(name);
    Expect(TokenKind::OpenParen, u"\"(\"");
    if (Peek().kind != TokenKind::CloseParen) {
      call.arguments.reserve(4);  // most calls take a few: one allocation, not one a growth
      for (;;) {
        if (call.arguments.size() == kMaxArguments) {
          Fail(u"too many arguments", Peek().position);
        }
        if (Peek().kind == TokenKind::Comma || Peek().kind == TokenKind::CloseParen) {
          call.arguments.push_back(Make(Peek().position, LiteralNode{Blank{}}));
        } else {
          call.arguments.push_back(ParseExpression());
        }
        if (Peek().kind != TokenKind::Comma) break;
        Skip();
      }
    }
    Expect(TokenKind::CloseParen, u"\")\"");
    if (call.function) {
      const auto count = static_cast<int>(call.arguments.size());
      if (count < call.function->minArguments || count > call.function->maxArguments) {
        Fail(u"wrong number of arguments to " + std::u16string(call.function->name), position);
      }
    }
    return Make(position, std::move(call));
  }

  NodePtr ParseGroup(std::size_t position) {
    Nest nest(*this, position);
    NodePtr inner = ParseExpression();
    if (Peek().kind != TokenKind::Comma) {
      Expect(TokenKind::CloseParen, u"\")\"");
      return inner;
    }
    UnionNode group;
    group.parts.push_back(std::move(inner));
    while (Peek().kind == TokenKind::Comma) {
      Skip();
      group.parts.push_back(ParseExpression());
    }
    Expect(TokenKind::CloseParen, u"\")\"");
    return Make(position, std::move(group));
  }

  Scalar ParseArrayElement() {
    const Token& t = Take();
    const std::size_t position = t.position;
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
          const bool minus = t.text == u"-";
          const double number = Take().number;
          return minus ? -number : number;
        }
        break;
      default:
        break;
    }
    Fail(u"an array holds only numbers, texts, logicals and errors", position);
  }

  NodePtr ParseArray(std::size_t position) {
    Nest nest(*this, position);
    Array array;
    std::size_t columnsInRow = 0;
    for (;;) {
      array.cells.push_back(ParseArrayElement());
      ++columnsInRow;
      const Token& t = Take();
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
  std::array<Token, 2> tokens_;  // the next token, and the one taken last
  std::size_t next_ = 0;
  LevelOperator nextOperator_;  // what the next token stands for as a binary operator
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
