/*
 * Exercises two object pools through create and dispose and checks identity by comparing pointers.
 * KP_Pool keeps its free objects by runtime class, while KE_PointPool deals in rt::Point. An
 * object disposed in one step is what a later create may return, so the order of the calls in a
 * test decides what each expectation sees.
 */
#include <gtest/gtest.h>

#include "kovra/platform/data/KE_PointPool.hpp"
#include "kovra/platform/data/KP_Pool.hpp"
#include "kovra/platform/errors/KP_Error.hpp"

namespace {

class Joint : public rt::Object {
  KOVRA_CLASS("game.joints::Joint", rt::Object)
 public:
  int state = 0;
};

class SpringJoint : public Joint {
  KOVRA_CLASS("game.joints::SpringJoint", Joint)
};

TEST(Pool, HandsBackTheLastReturnedInstanceAsItWasLeft) {
  Joint* a = KP_Pool::create<Joint>();
  Joint* b = KP_Pool::create<Joint>();
  EXPECT_NE(a, b);
  a->state = 7;
  KP_Pool::dispose(a);
  KP_Pool::dispose(b);
  // The free list works last in, first out: b was disposed after a, so it comes back first.
  EXPECT_EQ(KP_Pool::create<Joint>(), b);
  EXPECT_EQ(KP_Pool::create<Joint>(), a);
  EXPECT_EQ(a->state, 7);
  KP_Pool::dispose(a);
  KP_Pool::dispose(b);
}

TEST(Pool, ListsArePerExactClass) {
  SpringJoint* spring = KP_Pool::create<SpringJoint>();
  KP_Pool::dispose(spring);
  Joint* base = KP_Pool::create<Joint>();
  EXPECT_NE(base, static_cast<Joint*>(spring));
  EXPECT_EQ(KP_Pool::create<SpringJoint>(), spring);
  KP_Pool::dispose(base);
  KP_Pool::dispose(spring);
}

TEST(Pool, ReturningTwiceOrReturningAForeignObjectIsHarmless) {
  Joint* a = KP_Pool::create<Joint>();
  KP_Pool::dispose(a);
  // If the second return listed a again, first and second below would be the same object with two
  // owners.
  KP_Pool::dispose(a);
  Joint onStack;
  KP_Pool::dispose(&onStack);
  KP_Pool::dispose(nullptr);
  Joint* first = KP_Pool::create<Joint>();
  Joint* second = KP_Pool::create<Joint>();
  EXPECT_EQ(first, a);
  EXPECT_NE(second, a);
  EXPECT_NE(second, &onStack);
  KP_Pool::dispose(first);
  KP_Pool::dispose(second);
}

class Lever : public rt::Object {
  KOVRA_CLASS("game.joints::Lever", rt::Object)
};
class UnnamedLever : public Lever {};  // no KOVRA_CLASS of its own

TEST(Pool, RefusesToHandOutASubclassThatSharesItsBaseName) {
  // UnnamedLever inherits the class info of Lever, so the disposed object is filed under the name
  // "game.joints::Lever". A create for Lever then meets an object of the wrong C++ type and has to
  // throw.
  KP_Pool::dispose(KP_Pool::create<UnnamedLever>());
  EXPECT_THROW(KP_Pool::create<Lever>(), KP_Error);
  EXPECT_NE(KP_Pool::create<UnnamedLever>(), nullptr);
}

TEST(PointPool, ReturnZeroesAndCreateTruncates) {
  rt::Point* p = KE_PointPool::create(3.7, -2.5);
  // Truncation goes toward zero: -2.5 becomes -2, where rounding down would give -3.
  EXPECT_EQ(*p, (rt::Point{3, -2}));
  KE_PointPool::dispose(p);
  EXPECT_EQ(*p, (rt::Point{0, 0}));
  KE_PointPool::dispose(p);
  EXPECT_EQ(KE_PointPool::create(1, 2), p);
  EXPECT_EQ(*p, (rt::Point{1, 2}));
  EXPECT_NE(KE_PointPool::create(0, 0), p);
}

TEST(PointPool, AForeignPointIsZeroedButNeverHandedOut) {
  rt::Point mine{5, 6};
  KE_PointPool::dispose(&mine);
  KE_PointPool::dispose(nullptr);
  EXPECT_EQ(mine, (rt::Point{0, 0}));
  EXPECT_NE(KE_PointPool::create(0, 0), &mine);
}

}  // namespace
