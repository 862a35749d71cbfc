// Variant: the self-describing value of the object model (VARIANT), with its type codes
// and the conversions that VariantChangeType makes. A failed conversion throws ComError
// with DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/com/idispatch.h"

namespace vx::com {

using VARTYPE = std::uint16_t;
constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_NULL = 1;
constexpr VARTYPE VT_I2 = 2;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_R4 = 4;
constexpr VARTYPE VT_R8 = 5;
constexpr VARTYPE VT_CY = 6;
constexpr VARTYPE VT_DATE = 7;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_DISPATCH = 9;
constexpr VARTYPE VT_ERROR = 10;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_VARIANT = 12;
constexpr VARTYPE VT_UNKNOWN = 13;
constexpr VARTYPE VT_DECIMAL = 14;
constexpr VARTYPE VT_I1 = 16;
constexpr VARTYPE VT_UI1 = 17;
constexpr VARTYPE VT_UI2 = 18;
constexpr VARTYPE VT_UI4 = 19;
constexpr VARTYPE VT_I8 = 20;
constexpr VARTYPE VT_UI8 = 21;
constexpr VARTYPE VT_INT = 22;
constexpr VARTYPE VT_UINT = 23;
constexpr VARTYPE VT_ARRAY = 0x2000;

using VARIANT_BOOL = std::int16_t;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;
using SCODE = std::int32_t;

// A currency amount: the value times 10,000 in a 64-bit integer.
struct Currency {
  std::int64_t scaled = 0;
  friend bool operator==(const Currency&, const Currency&) = default;
};

// A 96-bit decimal: value = (negative ? -1 : 1) * mantissa / 10^scale.
struct Decimal {
  std::uint8_t scale = 0;
  bool negative = false;
  std::uint32_t high = 0;
  std::uint64_t low = 0;
  friend bool operator==(const Decimal&, const Decimal&) = default;
};

class Variant;

// A one-dimensional SAFEARRAY of variants with its lower bound.
struct SafeArray {
  VARTYPE elementType = VT_VARIANT;
  std::int32_t lowerBound = 0;
  std::vector<Variant> elements;
};

class Variant {
 public:
  Variant() = default;  // VT_EMPTY
  Variant(std::int32_t v) : vt_(VT_I4), value_(std::int64_t{v}) {}
  Variant(std::int16_t v) : vt_(VT_I2), value_(std::int64_t{v}) {}
  Variant(std::int64_t v) : vt_(VT_I8), value_(v) {}
  Variant(double v) : vt_(VT_R8), value_(v) {}
  Variant(float v) : vt_(VT_R4), value_(static_cast<double>(v)) {}
  Variant(std::u16string v) : vt_(VT_BSTR), value_(std::move(v)) {}
  Variant(std::u16string_view v) : Variant(std::u16string(v)) {}
  Variant(const char16_t* v) : Variant(std::u16string(v)) {}
  Variant(ComPtr<IDispatch> v) : vt_(VT_DISPATCH), value_(std::move(v)) {}
  Variant(ComPtr<IUnknown> v) : vt_(VT_UNKNOWN), value_(std::move(v)) {}
  Variant(Currency v) : vt_(VT_CY), value_(v) {}
  Variant(Decimal v) : vt_(VT_DECIMAL), value_(v) {}
  Variant(SafeArray v);
  Variant(bool) = delete;  // say which: FromBool (VT_BOOL) or an integer

  static Variant Null();
  static Variant FromBool(bool v);
  static Variant FromDate(double oleDate);
  static Variant FromError(SCODE code);
  // An omitted optional argument: VT_ERROR with DISP_E_PARAMNOTFOUND.
  static Variant Missing();
  // A value of an integer type given by its code (VT_I1, VT_UI2, VT_INT, ...).
  static Variant FromInteger(VARTYPE type, std::int64_t v);

  VARTYPE vt() const { return vt_; }
  bool IsEmpty() const { return vt_ == VT_EMPTY; }
  bool IsNull() const { return vt_ == VT_NULL; }
  bool IsError() const { return vt_ == VT_ERROR; }
  bool IsMissing() const;
  bool IsArray() const { return (vt_ & VT_ARRAY) != 0; }
  bool IsNumeric() const;  // integer, real, currency, date or decimal

  // Raw access for the type held; the caller checks vt() first.
  bool boolVal() const { return std::get<std::int64_t>(value_) != 0; }
  SCODE scode() const { return static_cast<SCODE>(std::get<std::int64_t>(value_)); }
  double date() const { return std::get<double>(value_); }
  const std::u16string& bstr() const { return std::get<std::u16string>(value_); }
  const ComPtr<IDispatch>& dispatch() const { return std::get<ComPtr<IDispatch>>(value_); }
  const ComPtr<IUnknown>& unknown() const { return std::get<ComPtr<IUnknown>>(value_); }
  Currency currency() const { return std::get<Currency>(value_); }
  const SafeArray& array() const { return *std::get<std::shared_ptr<SafeArray>>(value_); }

  // Conversions as VariantChangeType makes them. The types the object model answers most
  // are converted here; the others out of line.
  std::int32_t ToInt32() const {  // reals round half to even
    if (vt_ == VT_I4 || vt_ == VT_I2)
      return static_cast<std::int32_t>(*std::get_if<std::int64_t>(&value_));
    return ConvertToInt32();
  }
  std::int64_t ToInt64() const {
    if (vt_ == VT_I4 || vt_ == VT_I2 || vt_ == VT_I8) return *std::get_if<std::int64_t>(&value_);
    return ConvertToInt64();
  }
  double ToDouble() const {
    if (vt_ == VT_R8) return *std::get_if<double>(&value_);
    if (vt_ == VT_I4 || vt_ == VT_I2)
      return static_cast<double>(*std::get_if<std::int64_t>(&value_));
    return ConvertToDouble();
  }
  bool ToBool() const {
    if (vt_ == VT_BOOL || vt_ == VT_I4 || vt_ == VT_I2)
      return *std::get_if<std::int64_t>(&value_) != 0;
    return ConvertToBool();
  }
  std::u16string ToString() const;
  Currency ToCurrency() const;
  ComPtr<IDispatch> ToDispatch() const;
  Variant ChangeType(VARTYPE type) const;

  friend bool operator==(const Variant& a, const Variant& b);

 private:
  using Storage =
      std::variant<std::monostate, std::int64_t, double, std::u16string, ComPtr<IDispatch>,
                   ComPtr<IUnknown>, Currency, Decimal, std::shared_ptr<SafeArray>>;
  Variant(VARTYPE vt, Storage value) : vt_(vt), value_(std::move(value)) {}
  std::int32_t ConvertToInt32() const;
  std::int64_t ConvertToInt64() const;
  double ConvertToDouble() const;
  bool ConvertToBool() const;

  VARTYPE vt_ = VT_EMPTY;
  Storage value_;
};

// Dates: OLE automation dates count days from 30 December 1899; the fraction is the time.
double OleDateFromParts(int year, int month, int day, int hour = 0, int minute = 0,
                        double second = 0);

}  // namespace vx::com
