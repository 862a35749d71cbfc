#include "spreadsheet/formula/lexer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "spreadsheet/formula/reference_scan.h"
#include "spreadsheet/formula/text_compare.h"

namespace vx::spreadsheet::formula {
namespace {

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}
bool IsSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

constexpr std::array<std::u16string_view, 7> kErrorLiterals = {
    u"#NULL!", u"#DIV/0!", u"#VALUE!", u"#REF!", u"#NAME?", u"#NUM!", u"#N/A"};

}  // namespace

Lexer::Lexer(std::u16string_view text, std::size_t start) : text_(text), pos_(start) {}

bool Lexer::Next(Token& token) {
  // Reset in place: the parser reuses its tokens, whose strings keep their room.
  token.kind = TokenKind::End;
  token.number = 0;
  token.text.clear();
  token.sheet.reset();
  token.area = Area{};
  token.error = ErrorCode::Value;
  if (error_) return false;
  bool space = false;
  while (pos_ < text_.size() && IsSpace(text_[pos_])) {
    ++pos_;
    space = true;
  }
  token.position = pos_;
  token.spaceBefore = space;
  if (pos_ < text_.size()) ReadToken(token);
  return !error_;
}

void Lexer::Fail(std::u16string message, std::size_t position) {
  if (!error_) error_ = FormulaError{std::move(message), position};
}

void Lexer::ReadToken(Token& token) {
  const char16_t c = text_[pos_];
  if (c == u'"') return ReadString(token);
  if (c == u'#') return ReadError(token);
  if (c == u'\'') return ReadQualified(token);
  if (IsDigit(c) || (c == u'.' && pos_ + 1 < text_.size() && IsDigit(text_[pos_ + 1]))) {
    if (ReadArea(token)) return;
    return ReadNumber(token);
  }
  if (c == u'$') {
    if (ReadArea(token)) return;
    return Fail(u"\"$\" does not start a reference", pos_);
  }
  if (IsNameStart(c)) {
    if (ScanSheetPrefix(text_, pos_)) return ReadQualified(token);
    if (ReadArea(token)) return;
    return ReadName(token);
  }
  ReadPunctuation(token);
}

void Lexer::ReadString(Token& token) {
  token.kind = TokenKind::Text;
  ++pos_;
  for (;;) {
    if (pos_ >= text_.size()) return Fail(u"a text has no closing quote", token.position);
    if (text_[pos_] == u'"') {
      if (pos_ + 1 < text_.size() && text_[pos_ + 1] == u'"') {
        token.text += u'"';
        pos_ += 2;
        continue;
      }
      ++pos_;
      return;
    }
    token.text += text_[pos_++];
  }
}

void Lexer::ReadError(Token& token) {
  for (std::u16string_view literal : kErrorLiterals) {
    if (EqualsIgnoringCase(text_.substr(pos_, literal.size()), literal)) {
      token.kind = TokenKind::Error;
      token.error = *ErrorFromText(literal);
      pos_ += literal.size();
      return;
    }
  }
  Fail(u"unknown error value", pos_);
}

bool Lexer::ReadArea(Token& token) {
  const auto scanned = ScanArea(text_, pos_);
  if (!scanned) return false;
  token.kind = scanned->outOfRange ? TokenKind::BadReference : TokenKind::Reference;
  token.area = scanned->area;
  pos_ += scanned->length;
  return true;
}

// "Sheet1!A1", "'My Sheet'!Name", "Sheet1!#REF!".
void Lexer::ReadQualified(Token& token) {
  const auto sheet = ScanSheetPrefix(text_, pos_);
  if (!sheet) return Fail(u"a quoted sheet name is not followed by \"!\"", pos_);
  pos_ += sheet->length;
  if (pos_ < text_.size() && text_[pos_] == u'#') {
    ReadError(token);
  } else if (!ReadArea(token)) {
    if (pos_ >= text_.size() || !IsNameStart(text_[pos_])) {
      return Fail(u"a sheet name is not followed by a reference", pos_);
    }
    const std::size_t nameStart = pos_;
    ReadName(token);
    if (token.kind == TokenKind::Function) {
      return Fail(u"a function cannot follow a sheet name", nameStart);
    }
  }
  token.sheet = sheet->name;
}

void Lexer::ReadName(Token& token) {
  const std::size_t start = pos_;
  while (pos_ < text_.size() && IsNameChar(text_[pos_]))
    ++pos_;
  token.text = std::u16string(text_.substr(start, pos_ - start));
  token.kind = pos_ < text_.size() && text_[pos_] == u'(' ? TokenKind::Function : TokenKind::Name;
}

void Lexer::ReadNumber(Token& token) {
  const std::size_t start = pos_;
  auto digits = [&] {
    const std::size_t from = pos_;
    while (pos_ < text_.size() && IsDigit(text_[pos_]))
      ++pos_;
    return pos_ - from;
  };
  digits();
  if (pos_ < text_.size() && text_[pos_] == u'.') {
    ++pos_;
    digits();
  }
  if (pos_ < text_.size() && (text_[pos_] == u'E' || text_[pos_] == u'e')) {
    ++pos_;
    if (pos_ < text_.size() && (text_[pos_] == u'+' || text_[pos_] == u'-')) ++pos_;
    if (digits() == 0) return Fail(u"a number has no exponent digits", start);
  }
  if (pos_ < text_.size() && (IsNameChar(text_[pos_]) || text_[pos_] == u'(')) {
    return Fail(u"a number runs into a name", start);
  }
  // The number's characters are all ASCII; a short one is converted on the stack.
  std::array<char, 64> shortNumber;
  std::string longNumber;
  const std::size_t length = pos_ - start;
  char* ascii = shortNumber.data();
  if (length < shortNumber.size()) {
    shortNumber[length] = '\0';
  } else {
    longNumber.resize(length);
    ascii = longNumber.data();
  }
  for (std::size_t i = 0; i < length; ++i)
    ascii[i] = static_cast<char>(text_[start + i]);
  double value = 0;
  const auto read = std::from_chars(ascii, ascii + length, value);
  if (read.ec == std::errc::result_out_of_range) {
    value = std::strtod(ascii, nullptr);  // infinite, or a tiny value rounded
  }
  if (!std::isfinite(value)) return Fail(u"a number is too large", start);
  token.kind = TokenKind::Number;
  token.number = value;
}

void Lexer::ReadPunctuation(Token& token) {
  const char16_t c = text_[pos_++];
  const char16_t next = pos_ < text_.size() ? text_[pos_] : u'\0';
  constexpr std::pair<char16_t, TokenKind> kMarks[] = {
      {u'(', TokenKind::OpenParen}, {u')', TokenKind::CloseParen}, {u',', TokenKind::Comma},
      {u';', TokenKind::Semicolon}, {u'{', TokenKind::OpenBrace},  {u'}', TokenKind::CloseBrace},
      {u':', TokenKind::Colon},
  };
  for (const auto& [mark, kind] : kMarks) {
    if (c == mark) {
      token.kind = kind;
      return;
    }
  }
  switch (c) {
    case u'<':
      token.kind = TokenKind::Operator;
      token.text = u"<";
      if (next == u'>' || next == u'=') token.text += text_[pos_++];
      return;
    case u'>':
      token.kind = TokenKind::Operator;
      token.text = u">";
      if (next == u'=') token.text += text_[pos_++];
      return;
    case u'=':
    case u'+':
    case u'-':
    case u'*':
    case u'/':
    case u'^':
    case u'&':
    case u'%':
      token.kind = TokenKind::Operator;
      token.text = std::u16string(1, c);
      return;
    default:
      Fail(u"unexpected character", pos_ - 1);
  }
}

}  // namespace vx::spreadsheet::formula
