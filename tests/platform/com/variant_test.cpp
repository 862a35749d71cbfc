#include "platform/com/variant.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "platform/com/com_error.h"

namespace vx::com {
namespace {

HRESULT StatusOf(auto&& conversion) {
  try {
    conversion();
    return S_OK;
  } catch (const ComError& e) {
    return e.Error();
  }
}

TEST(Variant, TypeCodesOfEachKind) {
  EXPECT_EQ(Variant().vt(), VT_EMPTY);
  EXPECT_EQ(Variant::Null().vt(), VT_NULL);
  EXPECT_EQ(Variant(std::int32_t{1}).vt(), VT_I4);
  EXPECT_EQ(Variant(1.5).vt(), VT_R8);
  EXPECT_EQ(Variant(u"x").vt(), VT_BSTR);
  EXPECT_EQ(Variant::FromBool(true).vt(), VT_BOOL);
  EXPECT_EQ(Variant::FromDate(1).vt(), VT_DATE);
  EXPECT_EQ(Variant(Currency{12345}).vt(), VT_CY);
  EXPECT_EQ(Variant::FromError(DISP_E_PARAMNOTFOUND).vt(), VT_ERROR);
  EXPECT_TRUE(Variant::Missing().IsMissing());
  EXPECT_EQ(Variant(SafeArray{VT_VARIANT, 1, {Variant(std::int32_t{1})}}).vt(),
            VT_ARRAY | VT_VARIANT);
}

TEST(Variant, BooleansAreMinusOneAndZero) {
  EXPECT_EQ(Variant::FromBool(true).ToInt32(), -1);
  EXPECT_EQ(Variant::FromBool(false).ToInt32(), 0);
  EXPECT_EQ(Variant::FromBool(true).ToString(), u"True");
  EXPECT_TRUE(Variant(u" true ").ToBool());
  EXPECT_TRUE(Variant(2.0).ToBool());
  EXPECT_FALSE(Variant().ToBool());
}

TEST(Variant, NumberConversionsRoundHalfToEven) {
  const struct {
    double value;
    std::int32_t want;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}, {-0.6, -1}, {2147483647.4, 2147483647}};
  for (auto c : cases)
    EXPECT_EQ(Variant(c.value).ToInt32(), c.want) << c.value;
  EXPECT_EQ(Variant(u"1,234.5").ToDouble(), 1234.5);
  EXPECT_EQ(Variant(u"  -7 ").ToInt32(), -7);
  EXPECT_EQ(Variant(Currency{25000}).ToDouble(), 2.5);
  EXPECT_EQ(Variant(2.5).ToCurrency().scaled, 25000);
  EXPECT_EQ(Variant().ToDouble(), 0);
}

TEST(Variant, FailedConversionsThrowTheirStatus) {
  EXPECT_EQ(StatusOf([] { Variant(u"abc").ToDouble(); }), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(StatusOf([] { Variant(u"0x10").ToDouble(); }), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(StatusOf([] { Variant(u"inf").ToDouble(); }), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(StatusOf([] { Variant::Null().ToInt32(); }), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(StatusOf([] { Variant::FromError(0x800A07FA).ToString(); }), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(StatusOf([] { Variant(3e10).ToInt32(); }), DISP_E_OVERFLOW);
  EXPECT_EQ(StatusOf([] { Variant(1e300).ToInt64(); }), DISP_E_OVERFLOW);
  EXPECT_EQ(StatusOf([] { Variant(std::int32_t{70000}).ChangeType(VT_I2); }), DISP_E_OVERFLOW);
}

TEST(Variant, TextForms) {
  EXPECT_EQ(Variant(0.1).ToString(), u"0.1");
  EXPECT_EQ(Variant(1e20).ToString(), u"1E+20");
  EXPECT_EQ(Variant(std::int32_t{-42}).ToString(), u"-42");
  EXPECT_EQ(Variant(Currency{-12500}).ToString(), u"-1.25");
  EXPECT_EQ(Variant::FromDate(OleDateFromParts(2026, 12, 11)).ToString(), u"12/11/2026");
  EXPECT_EQ(Variant::FromDate(OleDateFromParts(2026, 12, 11, 21, 5, 0)).ToString(),
            u"12/11/2026 9:05:00 PM");
  EXPECT_EQ(Variant::FromDate(0.5).ToString(), u"12:00:00 PM");
}

TEST(Variant, OleDatesCountFromTheLastDaysOf1899) {
  EXPECT_EQ(OleDateFromParts(1899, 12, 30), 0);
  EXPECT_EQ(OleDateFromParts(1900, 1, 1), 2);
  EXPECT_EQ(OleDateFromParts(2026, 12, 11), 46367);
  EXPECT_DOUBLE_EQ(OleDateFromParts(2000, 1, 1, 6), 36526.25);
}

TEST(Variant, ChangeTypeBetweenKinds) {
  EXPECT_EQ(Variant(u"12").ChangeType(VT_I4), Variant(std::int32_t{12}));
  EXPECT_EQ(Variant(std::int32_t{1}).ChangeType(VT_BOOL), Variant::FromBool(true));
  EXPECT_EQ(Variant(2.0).ChangeType(VT_DATE).vt(), VT_DATE);
  EXPECT_EQ(Variant(std::int32_t{5}).ChangeType(VT_BSTR), Variant(u"5"));
}

// An object whose count the test reads: AddRef and Release answer the count after them.
class Counted : public ComObject<IUnknown> {};

std::uint32_t CountOf(IUnknown& object) {
  object.AddRef();
  return object.Release();
}

TEST(Variant, CopiesMovesAndAssignmentsKeepEveryKind) {
  auto object = MakeComObject<Counted>();
  const std::vector<Variant> kinds = {
      Variant(),
      Variant::Null(),
      Variant(std::int32_t{7}),
      Variant::FromError(DISP_E_PARAMNOTFOUND),
      Variant(2.5),
      Variant::FromDate(45000.25),
      Variant(Currency{12345}),
      Variant(Decimal{2, true, 0, 31415}),
      Variant(u"a text longer than the short-string buffer"),
      Variant(ComPtr<IUnknown>(object)),
      Variant(SafeArray{VT_VARIANT, 1, {Variant(u"x"), Variant(std::int32_t{1})}}),
  };
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    SCOPED_TRACE(i);
    Variant copy = kinds[i];
    EXPECT_EQ(copy, kinds[i]);
    Variant moved = std::move(copy);
    EXPECT_EQ(moved, kinds[i]);
    for (std::size_t j = 0; j < kinds.size(); ++j) {
      Variant target = kinds[j];
      target = kinds[i];
      EXPECT_EQ(target, kinds[i]);
      target = Variant(kinds[j]);
      EXPECT_EQ(target, kinds[j]);
      EXPECT_EQ(kinds[i] == kinds[j], i == j);
    }
  }
  EXPECT_EQ(CountOf(*object), 2u);  // ours and the one in `kinds`
  EXPECT_THROW(Variant(2.5).bstr(), std::bad_variant_access);
  EXPECT_THROW(Variant(u"x").array(), std::bad_variant_access);
}

}  // namespace
}  // namespace vx::com
