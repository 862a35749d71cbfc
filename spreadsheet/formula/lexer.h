// Splits formula text into tokens: numbers, strings, error literals, references (with their
// sheet), names, function names, operators and punctuation. References are recognised here,
// so that "A1:B2", "A:A" and "'My Sheet'!$C$3" arrive at the parser as one token each.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "spreadsheet/formula/errors.h"
#include "spreadsheet/formula/formula_error.h"
#include "spreadsheet/formula/reference.h"

namespace vx::spreadsheet::formula {

enum class TokenKind {
  End,
  Number,
  Text,
  Error,
  Reference,
  BadReference,  // shaped like a reference but beyond XFD1048576
  Name,
  Function,  // a name followed by "("
  Operator,
  OpenParen,
  CloseParen,
  Comma,
  Semicolon,
  OpenBrace,
  CloseBrace,
  Colon,
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::size_t position = 0;
  bool spaceBefore = false;             // white space separates it from the token before
  double number = 0;                    // Number
  std::u16string text;                  // Text, Name, Function, Operator
  std::optional<std::u16string> sheet;  // Reference, BadReference, Name, Error after "Sheet!"
  Area area;                            // Reference
  ErrorCode error = ErrorCode::Value;   // Error
};

// Reads the tokens of formula text one at a time, for the parser to take as it goes: a
// conditional format evaluates a short formula for every cell it covers, and the tokens are
// never all needed at once.
class Lexer {
 public:
  // Reads `text` from `start`; positions count from the beginning of `text`.
  explicit Lexer(std::u16string_view text, std::size_t start = 0);

  // The next token, End once the text is read (and after that); false when the text cannot
  // be read there, and error() says why.
  bool Next(Token& token);
  bool HasFailed() const { return error_.has_value(); }
  const FormulaError& error() const { return *error_; }

 private:
  void Fail(std::u16string message, std::size_t position);
  void ReadToken(Token& token);
  void ReadString(Token& token);
  void ReadError(Token& token);
  // A reference, area, column or row range at the read position, if there is one.
  bool ReadArea(Token& token);
  void ReadQualified(Token& token);
  void ReadName(Token& token);
  void ReadNumber(Token& token);
  void ReadPunctuation(Token& token);

  std::u16string_view text_;
  std::size_t pos_ = 0;
  std::optional<FormulaError> error_;
};

}  // namespace vx::spreadsheet::formula
