#include "platform/com/registrar_script.h"

#include <charconv>

#include "platform/base/utf.h"
#include "platform/com/guid.h"

namespace vx::com::registrar {
namespace {

constexpr std::size_t kMaxScriptUnits = 1 << 20;
constexpr int kMaxDepth = 64;

char16_t FoldAscii(char16_t c) {
  return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

bool SameWord(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

struct Token {
  std::u16string text;
  bool quoted = false;
  int line = 0;
};

class ParseError {
 public:
  explicit ParseError(std::string message) : message(std::move(message)) {}
  std::string message;
};

class Parser {
 public:
  Parser(std::u16string_view script, const std::map<std::u16string, std::u16string>& replacements)
      : script_(script), replacements_(replacements) {}

  std::vector<ScriptRoot> Script() {
    std::vector<ScriptRoot> roots;
    while (auto token = Next()) {
      ScriptRoot root;
      root.root = RootOf(*token);
      Expect(u"{");
      root.keys = Keys(1);
      roots.push_back(std::move(root));
    }
    return roots;
  }

 private:
  // Keys and values up to the closing brace of the block.
  std::vector<ScriptKey> Keys(int depth, std::vector<ScriptValue>* values = nullptr) {
    if (depth > kMaxDepth) Fail("keys nested too deep");
    std::vector<ScriptKey> keys;
    for (;;) {
      auto token = Next();
      if (!token) Fail("the script ends inside a block; expected '}'");
      if (!token->quoted && token->text == u"}") return keys;
      if (!token->quoted && token->text == u"{") Fail("expected a key name, found '{'");
      if (!token->quoted && SameWord(token->text, u"val")) {
        if (!values) Fail("a value outside a key");
        ScriptValue value;
        value.name = Name(Required("a value name"));
        Expect(u"=");
        ReadValue(value);
        values->push_back(std::move(value));
        continue;
      }
      ScriptKey key;
      if (!token->quoted && SameWord(token->text, u"NoRemove")) {
        key.mode = KeyMode::NoRemove;
        token = Required("a key name");
      } else if (!token->quoted && SameWord(token->text, u"ForceRemove")) {
        key.mode = KeyMode::ForceRemove;
        token = Required("a key name");
      }
      key.name = Name(*token);
      if (Peek(u"=")) {
        Next();
        ScriptValue value;
        ReadValue(value);
        key.defaultValue = std::move(value);
      }
      if (Peek(u"{")) {
        Next();
        key.subKeys = Keys(depth + 1, &key.values);
      }
      keys.push_back(std::move(key));
    }
  }

  void ReadValue(ScriptValue& value) {
    const Token type = Required("a value type (s or d)");
    const Token data = Required("a quoted value");
    if (!data.quoted) Fail("the value must be quoted", data.line);
    const std::u16string text = Replace(data);
    if (!type.quoted && SameWord(type.text, u"s")) {
      value.type = reg::REG_SZ;
      value.text = text;
    } else if (!type.quoted && SameWord(type.text, u"d")) {
      value.type = reg::REG_DWORD;
      const std::string digits = Utf16ToUtf8(text);
      const bool hex =
          digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
      const char* first = digits.data() + (hex ? 2 : 0);
      const char* last = digits.data() + digits.size();
      const auto [end, error] = std::from_chars(first, last, value.dword, hex ? 16 : 10);
      if (error != std::errc() || end != last || first == last) {
        Fail("not a DWORD: " + digits, data.line);
      }
    } else {
      Fail("unknown value type '" + Utf16ToUtf8(type.text) + "'", type.line);
    }
  }

  std::u16string Name(const Token& token) {
    if (!token.quoted && (token.text == u"{" || token.text == u"}" || token.text == u"=")) {
      Fail("expected a name, found '" + Utf16ToUtf8(token.text) + "'", token.line);
    }
    std::u16string name = Replace(token);
    if (name.empty() || name.size() > 255 || name.find(u'\\') != std::u16string::npos) {
      Fail("not a key or value name: '" + Utf16ToUtf8(name) + "'", token.line);
    }
    return name;
  }

  // %NAME% replaced, %% made one percent sign.
  std::u16string Replace(const Token& token) {
    std::u16string out;
    const std::u16string& text = token.text;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != u'%') {
        out.push_back(text[i]);
        continue;
      }
      const std::size_t end = text.find(u'%', i + 1);
      if (end == std::u16string::npos) Fail("a % without its closing %", token.line);
      std::u16string name = text.substr(i + 1, end - i - 1);
      if (name.empty()) {
        out.push_back(u'%');
      } else {
        for (auto& c : name)
          c = FoldAscii(c);
        const auto found = replacements_.find(name);
        if (found == replacements_.end()) {
          Fail("no replacement for %" + Utf16ToUtf8(name) + "%", token.line);
        }
        out += found->second;
      }
      i = end;
    }
    return out;
  }

  reg::HKEY RootOf(const Token& token) {
    struct Root {
      std::u16string_view shortName, longName;
      reg::HKEY root;
    };
    const Root roots[] = {{u"HKCR", u"HKEY_CLASSES_ROOT", reg::HKEY_CLASSES_ROOT},
                          {u"HKCU", u"HKEY_CURRENT_USER", reg::HKEY_CURRENT_USER},
                          {u"HKLM", u"HKEY_LOCAL_MACHINE", reg::HKEY_LOCAL_MACHINE}};
    for (const Root& root : roots) {
      if (!token.quoted &&
          (SameWord(token.text, root.shortName) || SameWord(token.text, root.longName))) {
        return root.root;
      }
    }
    Fail("expected a root key, found '" + Utf16ToUtf8(token.text) + "'", token.line);
  }

  void Expect(std::u16string_view text) {
    const Token token = Required("'" + Utf16ToUtf8(text) + "'");
    if (token.quoted || token.text != text) {
      Fail("expected '" + Utf16ToUtf8(text) + "', found '" + Utf16ToUtf8(token.text) + "'",
           token.line);
    }
  }
  Token Required(const std::string& what) {
    auto token = Next();
    if (!token) Fail("the script ends where " + what + " was expected");
    return *token;
  }
  bool Peek(std::u16string_view text) {
    const std::size_t position = position_;
    const int line = line_;
    auto token = Next();
    position_ = position;
    line_ = line;
    return token && !token->quoted && token->text == text;
  }

  std::optional<Token> Next() {
    while (position_ < script_.size() && IsSpace(script_[position_])) {
      if (script_[position_] == u'\n') ++line_;
      ++position_;
    }
    if (position_ >= script_.size()) return std::nullopt;
    Token token;
    token.line = line_;
    const char16_t first = script_[position_];
    // A GUID in braces is a name ({87FCAF06-...}), not the start of a block.
    if (first == u'{' && position_ + 38 <= script_.size() &&
        ParseGuid(script_.substr(position_, 38))) {
      token.text = script_.substr(position_, 38);
      position_ += 38;
      return token;
    }
    if (first == u'{' || first == u'}' || first == u'=') {
      token.text.push_back(first);
      ++position_;
      return token;
    }
    if (first == u'\'') {
      token.quoted = true;
      ++position_;
      for (;;) {
        if (position_ >= script_.size()) Fail("a quoted text without its closing quote", line_);
        const char16_t c = script_[position_++];
        if (c == u'\'') {
          if (position_ < script_.size() && script_[position_] == u'\'') {
            token.text.push_back(u'\'');
            ++position_;
            continue;
          }
          return token;
        }
        if (c == u'\n') ++line_;
        token.text.push_back(c);
      }
    }
    while (position_ < script_.size()) {
      const char16_t c = script_[position_];
      if (IsSpace(c) || c == u'{' || c == u'}' || c == u'=' || c == u'\'') break;
      token.text.push_back(c);
      ++position_;
    }
    return token;
  }

  static bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

  [[noreturn]] void Fail(const std::string& message, int line = 0) {
    throw ParseError("line " + std::to_string(line ? line : line_) + ": " + message);
  }

  std::u16string_view script_;
  const std::map<std::u16string, std::u16string>& replacements_;
  std::size_t position_ = 0;
  int line_ = 1;
};

}  // namespace

std::optional<std::vector<ScriptRoot>> ParseScript(
    std::u16string_view script, const std::map<std::u16string, std::u16string>& replacements,
    std::string* error) {
  if (script.size() > kMaxScriptUnits) {
    if (error) *error = "the script is larger than 1 MiB";
    return std::nullopt;
  }
  try {
    return Parser(script, replacements).Script();
  } catch (const ParseError& e) {
    if (error) *error = e.message;
    return std::nullopt;
  }
}

}  // namespace vx::com::registrar
