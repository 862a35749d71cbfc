// The object model's shared ownership: the object lives exactly as long as its last owner.
#include "spreadsheet/om/local_shared.h"

#include <gtest/gtest.h>

namespace vx::testing {
namespace {

using spreadsheet::om::LocalShared;
using spreadsheet::om::MakeLocalShared;

struct Counted {
  explicit Counted(int& alive) : alive(alive) { ++alive; }
  ~Counted() { --alive; }
  int& alive;
};

TEST(LocalShared, TheObjectGoesWithItsLastOwner) {
  int alive = 0;
  {
    auto first = MakeLocalShared<Counted>(alive);
    EXPECT_EQ(alive, 1);
    LocalShared<Counted> copy = first;
    LocalShared<Counted> moved = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_TRUE(copy == moved);
    EXPECT_EQ(&copy->alive, &alive);

    copy = copy;  // assigning an owner to itself keeps the object
    copy = nullptr;
    EXPECT_EQ(alive, 1);
    LocalShared<Counted> other = MakeLocalShared<Counted>(alive);
    EXPECT_EQ(alive, 2);
    other = moved;  // the other object had no owner left
    EXPECT_EQ(alive, 1);
    moved = nullptr;
    EXPECT_EQ(alive, 1);
    EXPECT_FALSE(other == nullptr);
  }
  EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace vx::testing
