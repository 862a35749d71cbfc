#include "platform/com/variant.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "platform/base/format.h"
#include "platform/base/utf.h"
#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"

namespace vx::com {
namespace {

// Both never return, and callers rely on that in switch cases that end without a return or break.
[[noreturn]] void Mismatch() {
  ThrowComError(DISP_E_TYPEMISMATCH);
}
[[noreturn]] void Overflow() {
  ThrowComError(DISP_E_OVERFLOW);
}

// VT_BOOL and VT_ERROR count here because they are stored as integers; callers that want numbers
// exclude them.
bool IsIntegerType(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_INT:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_UINT:
    case VT_ERROR:
    case VT_BOOL:
      return true;
    default:
      return false;
  }
}

// Round half to even, as the automation conversions do.
double RoundHalfEven(double d) {
  // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3) gives -2.
  const double floor = std::floor(d);
  const double diff = d - floor;
  if (diff > 0.5) return floor + 1;
  if (diff < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

double DecimalToDouble(const Decimal& d) {
  // The mantissa is high times 2^64 plus low, divided by ten to the scale. long double keeps extra
  // precision until the final narrowing.
  long double mantissa =
      static_cast<long double>(d.high) * 18446744073709551616.0L + static_cast<long double>(d.low);
  long double value = mantissa / std::pow(10.0L, d.scale);
  return static_cast<double>(d.negative ? -value : value);
}

std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && (s.front() == u' ' || s.front() == u'\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == u' ' || s.back() == u'\t'))
    s.remove_suffix(1);
  return s;
}

bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Folds only ASCII lowercase letters, so "true" matches "True" while other letters must match
    // exactly.
    auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// Parses a whole string as a number; nullopt when it is not one.
std::optional<double> ParseNumber(std::u16string_view text) {
  text = Trim(text);
  // Text over 400 characters, or with any non-ASCII character, is rejected before strtod. Example:
  // " 1,234.5 " is trimmed and loses its comma to become "1234.5".
  if (text.empty() || text.size() > 400) return std::nullopt;
  std::string narrow;
  for (char16_t c : text) {
    if (c > 0x7F) return std::nullopt;
    if (c == u',') continue;  // thousands separators are accepted, as the conversion does
    narrow.push_back(static_cast<char>(c));
  }
  char* end = nullptr;
  const double value = std::strtod(narrow.c_str(), &end);
  // The number must use up the whole text, so "12abc" stops early and is refused.
  if (end == narrow.c_str() || *end != '\0') return std::nullopt;
  // strtod also takes "inf", "nan" and hexadecimal forms; the conversion does not.
  for (char c : narrow) {
    // This filter rejects any text containing those letters, while an exponent such as "1e5" still
    // passes.
    if (c == 'x' || c == 'X' || c == 'n' || c == 'N' || c == 'i' || c == 'I') return std::nullopt;
  }
  return value;
}

std::u16string FormatReal(double d, int digits) {
  // NaN and infinities skip %G and go through %g. Other values use the given number of significant
  // digits: 7 for VT_R4, 15 for VT_R8 and VT_DECIMAL.
  if (std::isnan(d) || std::isinf(d)) return Format(u"%g", d);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*G", digits, d);
  std::string s = buffer;
  // "1E+020" style exponents are written with at least two digits: 1E+20.
  return Utf8ToUtf16(s);
}

std::u16string FormatDate(double date) {
  // Date part in M/D/YYYY, time part in h:mm:ss AM/PM, each only when not zero.
  const double whole = std::floor(date);
  const double fraction = date - whole;
  std::u16string out;
  if (whole != 0) {
    // Day 0 is 1899-12-30 (day 25569 is 1970-01-01); shift to days since 0000-03-01.
    const long long z = static_cast<long long>(whole) - 25569 + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2) ++y;
    out = Format(u"%d/%d/%d", m, d, y);
  }
  // Times round to whole seconds: 0.75 gives 64800 seconds and h 18, printed as 6:00:00 PM. A
  // fraction that rounds up to a full day is held at 11:59:59 PM rather than rolling the date. Day
  // 0 prints only the time, 12:00:00 AM for zero.
  long long seconds = std::llround(std::fabs(fraction) * 86400.0);
  if (seconds != 0 || whole == 0) {
    if (seconds >= 86400) seconds = 86399;
    const int h = static_cast<int>(seconds / 3600);
    const int mi = static_cast<int>(seconds / 60 % 60);
    const int s = static_cast<int>(seconds % 60);
    if (!out.empty()) out += u' ';
    out += Format(u"%d:%02d:%02d %s", h % 12 == 0 ? 12 : h % 12, mi, s, h < 12 ? u"AM" : u"PM");
  }
  return out;
}

Variant InvokeValue(const ComPtr<IDispatch>& object) {
  if (!object) Mismatch();
  DispParams params;
  Variant result;
  // Asks the object's default member, with no arguments, as a property get or a method call; any
  // failure becomes a type mismatch.
  const HRESULT hr = object->Invoke(DISPID_VALUE, 0, DISPATCH_PROPERTYGET | DISPATCH_METHOD, params,
                                    &result, nullptr, nullptr);
  if (FAILED(hr)) Mismatch();
  if (result.vt() == VT_DISPATCH) Mismatch();  // no second level of default values
  return result;
}

}  // namespace

Variant::Variant(SafeArray v)
    : vt_(static_cast<VARTYPE>(VT_ARRAY | v.elementType)), held_(Held::Array) {
  // The array is kept behind a shared_ptr, so copying the variant shares one SafeArray rather than
  // copying its elements.
  new (&value_.array) std::shared_ptr<SafeArray>(std::make_shared<SafeArray>(std::move(v)));
}

// The values that own what they hold. A moved-from variant keeps its type with an emptied
// value, as a moved-from string does.
template <typename Other>
void Variant::TakeOwnedValue(Other&& other) {
  // Constructs the matching union member in place, so value_ must not hold a live member yet. The
  // forwarded source is either copied or moved.
  switch (other.held_) {
    case Held::Text:
      new (&value_.text) std::u16string(std::forward<Other>(other).value_.text);
      break;
    case Held::Dispatch:
      new (&value_.dispatch) ComPtr<IDispatch>(std::forward<Other>(other).value_.dispatch);
      break;
    case Held::Unknown:
      new (&value_.unknown) ComPtr<IUnknown>(std::forward<Other>(other).value_.unknown);
      break;
    case Held::Array:
      new (&value_.array) std::shared_ptr<SafeArray>(std::forward<Other>(other).value_.array);
      break;
    default:  // held without an owner: copied by TakeValue
      break;
  }
}

// The template is defined in this file, so both the copy and the move form are instantiated here
// for callers elsewhere.
template void Variant::TakeOwnedValue(const Variant&);
template void Variant::TakeOwnedValue(Variant&&);

void Variant::DestroyOwned() noexcept {
  // Only owning members need a destructor call; the others hold nothing that must be undone.
  switch (held_) {
    case Held::Text:
      std::destroy_at(&value_.text);
      break;
    case Held::Dispatch:
      std::destroy_at(&value_.dispatch);
      break;
    case Held::Unknown:
      std::destroy_at(&value_.unknown);
      break;
    case Held::Array:
      std::destroy_at(&value_.array);
      break;
    default:
      break;
  }
}

Variant Variant::Null() {
  Variant null;
  // Built from an empty variant with only its type changed.
  null.vt_ = VT_NULL;
  return null;
}
Variant Variant::FromBool(bool v) {
  // True is stored as -1 and false as 0.
  return Variant(VT_BOOL, std::int64_t{v ? -1 : 0});
}
Variant Variant::FromDate(double oleDate) {
  return Variant(VT_DATE, oleDate);
}
Variant Variant::FromError(SCODE code) {
  return Variant(VT_ERROR, std::int64_t{code});
}
Variant Variant::Missing() {
  return FromError(DISP_E_PARAMNOTFOUND);
}
Variant Variant::FromInteger(VARTYPE type, std::int64_t v) {
  // Booleans and error codes have their own factories, so they are refused here along with
  // non-integer types.
  if (!IsIntegerType(type) || type == VT_BOOL || type == VT_ERROR) Mismatch();
  return Variant(type, v);
}

bool Variant::IsMissing() const {
  return vt_ == VT_ERROR && scode() == DISP_E_PARAMNOTFOUND;
}

bool Variant::IsNumeric() const {
  return (IsIntegerType(vt_) && vt_ != VT_BOOL && vt_ != VT_ERROR) || vt_ == VT_R4 ||
         vt_ == VT_R8 || vt_ == VT_CY || vt_ == VT_DATE || vt_ == VT_DECIMAL;
}

double Variant::ConvertToDouble() const {
  switch (vt_) {
    case VT_EMPTY:
      return 0;
    case VT_R4:
    case VT_R8:
    case VT_DATE:
      return Real();
    case VT_CY:
      // Currency is stored scaled by 10000, so 12345 becomes 1.2345.
      return static_cast<double>(currency().scaled) / 10000.0;
    case VT_DECIMAL:
      return DecimalToDouble(ValueHeldAs(Held::Decimal).decimal);
    case VT_BSTR: {
      // "True" and "False" in any ASCII case convert to -1 and 0 before number parsing is tried.
      const auto text = Trim(bstr());
      if (EqualsIgnoreCase(text, u"True")) return -1;
      if (EqualsIgnoreCase(text, u"False")) return 0;
      if (auto n = ParseNumber(text)) return *n;
      Mismatch();
    }
    case VT_DISPATCH:
      return InvokeValue(dispatch()).ToDouble();
    case VT_ERROR:
    case VT_NULL:
    case VT_UNKNOWN:
      Mismatch();
    default:
      if (IsIntegerType(vt_)) {
        // VT_UI8 is reread as unsigned, so values above INT64_MAX give large positive doubles.
        if (vt_ == VT_UI8) return static_cast<double>(static_cast<std::uint64_t>(Integer()));
        return static_cast<double>(Integer());
      }
      Mismatch();
  }
}

std::int64_t Variant::ConvertToInt64() const {
  if (IsIntegerType(vt_) && vt_ != VT_ERROR) return Integer();
  if (vt_ == VT_ERROR) Mismatch();
  const double d = RoundHalfEven(ToDouble());
  if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) Overflow();
  return static_cast<std::int64_t>(d);
}

std::int32_t Variant::ConvertToInt32() const {
  const std::int64_t v = ToInt64();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    Overflow();
  return static_cast<std::int32_t>(v);
}

bool Variant::ConvertToBool() const {
  // Text other than True or False must parse as a number. Any nonzero number is true, so "0.1" is
  // true.
  if (vt_ == VT_BSTR) {
    const auto text = Trim(bstr());
    if (EqualsIgnoreCase(text, u"True")) return true;
    if (EqualsIgnoreCase(text, u"False")) return false;
  }
  return ToDouble() != 0;
}

Currency Variant::ToCurrency() const {
  if (vt_ == VT_CY) return currency();
  // Example: 1.5 scales to 15000. Half-even rounding applies at the fourth decimal place, and
  // results outside int64 overflow.
  const double scaled = RoundHalfEven(ToDouble() * 10000.0);
  if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0)) Overflow();
  return Currency{static_cast<std::int64_t>(scaled)};
}

std::u16string Variant::ToString() const {
  switch (vt_) {
    case VT_EMPTY:
      return {};
    case VT_BSTR:
      return bstr();
    case VT_BOOL:
      return boolVal() ? u"True" : u"False";
    case VT_R4:
      return FormatReal(Real(), 7);
    case VT_R8:
      return FormatReal(Real(), 15);
    case VT_DATE:
      return FormatDate(date());
    case VT_CY: {
      // Example: scaled 123450 prints "12.345" once the trailing zero of "3450" is dropped. -5000
      // has whole 0, so the sign is restored to give "-0.5".
      const auto scaled = currency().scaled;
      const auto whole = scaled / 10000;
      auto fraction = std::llabs(scaled % 10000);
      std::u16string out = Format(u"%lld", whole);
      if (scaled < 0 && whole == 0) out = u"-0";
      if (fraction != 0) {
        std::u16string digits = Format(u"%04lld", fraction);
        while (!digits.empty() && digits.back() == u'0')
          digits.pop_back();
        out += u"." + digits;
      }
      return out;
    }
    case VT_DECIMAL:
      return FormatReal(DecimalToDouble(ValueHeldAs(Held::Decimal).decimal), 15);
    case VT_DISPATCH:
      // An object converts through the text of its default value.
      return InvokeValue(dispatch()).ToString();
    case VT_ERROR:
    case VT_NULL:
    case VT_UNKNOWN:
      Mismatch();
    default:
      if (vt_ == VT_UI8) {
        return Format(u"%llu", static_cast<std::uint64_t>(Integer()));
      }
      if (IsIntegerType(vt_)) return Format(u"%lld", Integer());
      Mismatch();
  }
}

ComPtr<IDispatch> Variant::ToDispatch() const {
  if (vt_ == VT_DISPATCH) return dispatch();
  if (vt_ == VT_UNKNOWN) {
    // An IUnknown without IDispatch throws E_NOINTERFACE, but an empty IUnknown converts to an
    // empty pointer.
    auto result = unknown().As<IDispatch>();
    if (!result && unknown()) ThrowComError(E_NOINTERFACE);
    return result;
  }
  if (vt_ == VT_EMPTY) return {};
  Mismatch();
}

Variant Variant::ChangeType(VARTYPE type) const {
  // The same type returns a copy without any checks, so even VT_ERROR or VT_NULL pass.
  if (type == vt_) return *this;
  switch (type) {
    case VT_EMPTY:
      return Variant();
    case VT_NULL:
      return Null();
    case VT_I2: {
      const auto v = ToInt64();
      if (v < INT16_MIN || v > INT16_MAX) Overflow();
      return Variant(static_cast<std::int16_t>(v));
    }
    case VT_I4:
    case VT_INT:
      return Variant(type, std::int64_t{ToInt32()});
    case VT_I8:
      return Variant(ToInt64());
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UINT:
    case VT_UI8: {
      const auto v = ToInt64();
      // All of these go through ToInt64, so VT_UI8 is bounded by INT64_MAX and VT_UINT by the
      // 32-bit unsigned range. Example: 300 to VT_UI1 overflows, and so does -1 to VT_UI4.
      const std::int64_t max = type == VT_I1    ? 127
                               : type == VT_UI1 ? 255
                               : type == VT_UI2 ? 65535
                               : type == VT_UI8 ? INT64_MAX
                                                : 4294967295LL;
      const std::int64_t min = type == VT_I1 ? -128 : 0;
      if (v < min || v > max) Overflow();
      return Variant(type, v);
    }
    case VT_R4: {
      const double d = ToDouble();
      // Values beyond float's finite range overflow instead of becoming infinity; smaller values
      // just lose precision.
      if (std::fabs(d) > std::numeric_limits<float>::max()) Overflow();
      return Variant(static_cast<float>(d));
    }
    case VT_R8:
      return Variant(ToDouble());
    case VT_DATE:
      if (vt_ == VT_BSTR) Mismatch();  // text dates are not parsed here
      return FromDate(ToDouble());
    case VT_CY:
      return Variant(ToCurrency());
    case VT_BSTR:
      return Variant(ToString());
    case VT_BOOL:
      return FromBool(ToBool());
    case VT_DISPATCH:
      return Variant(ToDispatch());
    case VT_ERROR:
      // Any integer type except VT_BOOL becomes an error code, its value narrowed to SCODE.
      if (IsIntegerType(vt_) && vt_ != VT_BOOL) return FromError(static_cast<SCODE>(ToInt64()));
      Mismatch();
    case VT_VARIANT:
      return *this;
    default:
      Mismatch();
  }
}

bool operator==(const Variant& a, const Variant& b) {
  // Values of different types are unequal, even 1 as VT_I4 and 1 as VT_I2. Objects compare by
  // pointer identity, and arrays by lower bound and elements.
  if (a.vt_ != b.vt_) return false;
  using Held = Variant::Held;
  switch (a.held_) {
    case Held::Nothing:
      return true;
    case Held::Integer:
      return a.Integer() == b.Integer();
    case Held::Real:
      return a.Real() == b.Real();
    case Held::Currency:
      return a.currency() == b.currency();
    case Held::Decimal:
      return a.ValueHeldAs(Held::Decimal).decimal == b.ValueHeldAs(Held::Decimal).decimal;
    case Held::Text:
      return a.bstr() == b.bstr();
    case Held::Dispatch:
      return a.dispatch() == b.dispatch();
    case Held::Unknown:
      return a.unknown() == b.unknown();
    case Held::Array: {
      const auto& x = a.array();
      const auto& y = b.array();
      return x.lowerBound == y.lowerBound && x.elements == y.elements;
    }
  }
  return false;
}

double OleDateFromParts(int year, int month, int day, int hour, int minute, double second) {
  // Days from civil (proleptic Gregorian), then shifted so that 1899-12-30 is day 0.
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long long daysSinceEpoch = static_cast<long long>(era) * 146097 + doe - 719468;
  const double days = static_cast<double>(daysSinceEpoch + 25569);
  return days + (hour * 3600 + minute * 60 + second) / 86400.0;
}

}  // namespace vx::com
