#include "import/char_font.h"

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace vx {
namespace {

int AsDigit(std::uint8_t flag) {
  return flag != 0 ? 1 : 0;
}

}  // namespace

CCharFont& CCharFont::operator=(const CCharFont& other) {
  faceName = other.faceName;
  bold = other.bold;
  italic = other.italic;
  underline = other.underline;
  script = other.script;
  size = other.size;
  return *this;
}

bool CCharFont::operator==(const CCharFont& other) const {
  return EqualsIgnoringAsciiCase(faceName, other.faceName) &&
         AsDigit(bold) == AsDigit(other.bold) && AsDigit(italic) == AsDigit(other.italic) &&
         AsDigit(underline) == AsDigit(other.underline) && script == other.script &&
         size == other.size;
}

void CCharFont::Reset() {
  faceName.clear();
  bold = 0;
  italic = 0;
  underline = 0;
  position = -1;
  script = 0;
  size = 0;
}

std::u16string CCharFont::Format() const {
  return vx::Format(u"%s|%d|b%d|i%d|u%d|s%d|%d", faceName, size, AsDigit(bold), AsDigit(italic),
                    AsDigit(underline), script, position);
}

}  // namespace vx
