// Variant: the self-describing value of the object model (VARIANT), with its type codes
// and the conversions that VariantChangeType makes. A failed conversion throws ComError
// with DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>  // std::bad_variant_access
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
  Variant(std::int32_t v) : Variant(VT_I4, std::int64_t{v}) {}
  Variant(std::int16_t v) : Variant(VT_I2, std::int64_t{v}) {}
  Variant(std::int64_t v) : Variant(VT_I8, v) {}
  Variant(double v) : Variant(VT_R8, v) {}
  Variant(float v) : Variant(VT_R4, static_cast<double>(v)) {}
  Variant(std::u16string v) : vt_(VT_BSTR), held_(Held::Text) {
    new (&value_.text) std::u16string(std::move(v));
  }
  Variant(std::u16string_view v) : Variant(std::u16string(v)) {}
  Variant(const char16_t* v) : Variant(std::u16string(v)) {}
  Variant(ComPtr<IDispatch> v) : vt_(VT_DISPATCH), held_(Held::Dispatch) {
    new (&value_.dispatch) ComPtr<IDispatch>(std::move(v));
  }
  Variant(ComPtr<IUnknown> v) : vt_(VT_UNKNOWN), held_(Held::Unknown) {
    new (&value_.unknown) ComPtr<IUnknown>(std::move(v));
  }
  Variant(Currency v) : vt_(VT_CY), held_(Held::Currency) { value_.currency = v; }
  Variant(Decimal v) : vt_(VT_DECIMAL), held_(Held::Decimal) { value_.decimal = v; }
  Variant(SafeArray v);
  Variant(bool) = delete;  // say which: FromBool (VT_BOOL) or an integer

  Variant(const Variant& other) : vt_(other.vt_), held_(other.held_) { TakeValue(other); }
  Variant(Variant&& other) noexcept : vt_(other.vt_), held_(other.held_) {
    TakeValue(std::move(other));
  }
  Variant& operator=(const Variant& other) {
    if (this != &other) *this = Variant(other);
    return *this;
  }
  Variant& operator=(Variant&& other) noexcept {
    if (this != &other) {
      DestroyValue();
      vt_ = other.vt_;
      held_ = other.held_;
      TakeValue(std::move(other));
    }
    return *this;
  }
  ~Variant() { DestroyValue(); }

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

  // Raw access for the type held; the caller checks vt() first. Access to a type that is not
  // held throws std::bad_variant_access.
  bool boolVal() const { return Integer() != 0; }
  SCODE scode() const { return static_cast<SCODE>(Integer()); }
  double date() const { return Real(); }
  const std::u16string& bstr() const { return ValueHeldAs(Held::Text).text; }
  const ComPtr<IDispatch>& dispatch() const { return ValueHeldAs(Held::Dispatch).dispatch; }
  const ComPtr<IUnknown>& unknown() const { return ValueHeldAs(Held::Unknown).unknown; }
  Currency currency() const { return ValueHeldAs(Held::Currency).currency; }
  const SafeArray& array() const { return *ValueHeldAs(Held::Array).array; }

  // Conversions as VariantChangeType makes them. The types the object model answers most
  // are converted here; the others out of line.
  std::int32_t ToInt32() const {  // reals round half to even
    if (vt_ == VT_I4 || vt_ == VT_I2) return static_cast<std::int32_t>(value_.integer);
    return ConvertToInt32();
  }
  std::int64_t ToInt64() const {
    if (vt_ == VT_I4 || vt_ == VT_I2 || vt_ == VT_I8) return value_.integer;
    return ConvertToInt64();
  }
  double ToDouble() const {
    if (vt_ == VT_R8) return value_.real;
    if (vt_ == VT_I4 || vt_ == VT_I2) return static_cast<double>(value_.integer);
    return ConvertToDouble();
  }
  bool ToBool() const {
    if (vt_ == VT_BOOL || vt_ == VT_I4 || vt_ == VT_I2) return value_.integer != 0;
    return ConvertToBool();
  }
  std::u16string ToString() const;
  Currency ToCurrency() const;
  ComPtr<IDispatch> ToDispatch() const;
  Variant ChangeType(VARTYPE type) const;

  friend bool operator==(const Variant& a, const Variant& b);

 private:
  // Which member of the union holds the value: the integer types, VT_BOOL and VT_ERROR are
  // all held as an integer, VT_R4, VT_R8 and VT_DATE as a real. The members from Text on
  // own what they hold; a value of the others is destroyed without a call.
  enum class Held : std::uint8_t {
    Nothing,
    Integer,
    Real,
    Currency,
    Decimal,
    Text,
    Dispatch,
    Unknown,
    Array
  };
  union Value {
    Value() : integer(0) {}
    ~Value() {}
    std::int64_t integer;
    double real;
    Currency currency;
    Decimal decimal;
    std::u16string text;
    ComPtr<IDispatch> dispatch;
    ComPtr<IUnknown> unknown;
    std::shared_ptr<SafeArray> array;
  };

  Variant(VARTYPE vt, std::int64_t v) : vt_(vt), held_(Held::Integer) { value_.integer = v; }
  Variant(VARTYPE vt, double v) : vt_(vt), held_(Held::Real) { value_.real = v; }

  const Value& ValueHeldAs(Held held) const {
    if (held_ != held) throw std::bad_variant_access();
    return value_;
  }
  std::int64_t Integer() const { return ValueHeldAs(Held::Integer).integer; }
  double Real() const { return ValueHeldAs(Held::Real).real; }
  // Copies or moves the value of `other`, whose held_ this variant has taken. Values without
  // an owner are copied here, bit for bit: every property of a cell passes one along.
  template <typename Other>
  void TakeValue(Other&& other) noexcept(std::is_rvalue_reference_v<Other&&>) {
    if (held_ >= Held::Text) {
      TakeOwnedValue(std::forward<Other>(other));
    } else {
      std::memcpy(static_cast<void*>(&value_), &other.value_, sizeof value_);
    }
  }
  template <typename Other>
  void TakeOwnedValue(Other&& other);
  void DestroyValue() noexcept {
    if (held_ >= Held::Text) DestroyOwned();
    held_ = Held::Nothing;
  }
  void DestroyOwned() noexcept;

  std::int32_t ConvertToInt32() const;
  std::int64_t ConvertToInt64() const;
  double ConvertToDouble() const;
  bool ConvertToBool() const;

  VARTYPE vt_ = VT_EMPTY;
  Held held_ = Held::Nothing;
  Value value_;
};

// Dates: OLE automation dates count days from 30 December 1899; the fraction is the time.
double OleDateFromParts(int year, int month, int day, int hour = 0, int minute = 0,
                        double second = 0);

}  // namespace vx::com
