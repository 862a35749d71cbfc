// A spreadsheet host with one built workbook, and short ways to its sheet's shapes.
#pragma once

#include <gtest/gtest.h>

#include "platform/excel/shapes.h"
#include "tests/spreadsheet/om/om_fixture.h"

namespace vx::testing {

class ShapesFixture : public OmFixture {
 protected:
  com::ComPtr<excel::Shapes> Shapes() const { return Sheet()->Shapes(); }
  com::ComPtr<excel::Shape> Shape(std::u16string_view name) const {
    return Shapes()->Item(com::Variant(name));
  }
  // The status a call throws, 0 when it throws none.
  template <typename Call>
  static com::HRESULT StatusOf(Call call) {
    try {
      call();
    } catch (const com::ComError& error) {
      return error.Error();
    }
    return 0;
  }
};

}  // namespace vx::testing
