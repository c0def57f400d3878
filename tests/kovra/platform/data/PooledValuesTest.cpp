/*
 * Tests the free lists behind points, cell points and both kinds of bounds, along with rounding
 * and text forms. create() hands out the object returned last or makes a new one, and dispose()
 * gives it back without freeing its memory, which is why the tests can read fields afterwards.
 * What survives a return differs by type: points keep their values, bounds lose their edges but
 * not their centre, and cell bounds are reset by the next create().
 */
#include <gtest/gtest.h>

#include <limits>

#include "kovra/platform/data/KP_Bounds.hpp"
#include "kovra/platform/data/KP_CellBounds.hpp"
#include "kovra/platform/data/KP_CellPoint.hpp"
#include "kovra/platform/data/KP_Point.hpp"
#include "kovra/platform/data/KP_Size.hpp"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The free lists are class-wide, so each test only relies on what it pushed last.
TEST(PooledValues, FreeListIsAStackAndReturningTwiceHandsOutOnce) {
  KP_Point* a = KP_Point::create(1, 1);
  KP_Point* b = KP_Point::create(2, 2);
  a->dispose();
  b->dispose();
  // The second return must not add b again, or the next two create() calls would both hand out b
  // and its two users would overwrite each other.
  b->dispose();
  EXPECT_EQ(KP_Point::create(0, 0), b);
  EXPECT_EQ(KP_Point::create(0, 0), a);
  KP_Point* third = KP_Point::create(0, 0);
  EXPECT_NE(third, b);
  EXPECT_NE(third, a);
}

TEST(PooledValues, ObjectsTheFreeListDidNotMakeAreNeverHandedOut) {
  KP_CellPoint* pooled = KP_CellPoint::create(1, 2);
  // A copy must not pass for a pooled object: it lives on the stack, and handing it out later
  // would leave a dangling pointer.
  KP_CellPoint copy = *pooled;
  KP_CellPoint onStack(3, 4);
  const std::size_t before = KP_CellPoint::pool().size();
  copy.dispose();
  onStack.dispose();
  EXPECT_EQ(KP_CellPoint::pool().size(), before);
  EXPECT_EQ(copy.col, 1);
  EXPECT_EQ(onStack.row, 4);
  pooled->dispose();
}

TEST(PooledValues, PointKeepsItsValuesOnReturnAndCreateSetsThem) {
  KP_Point* p = KP_Point::create(3.9, -2.9);
  EXPECT_EQ(p->x, 3);
  EXPECT_EQ(p->y, -2);
  p->dispose();
  EXPECT_EQ(p->x, 3);
  EXPECT_EQ(KP_Point::create(7, 8), p);
  EXPECT_EQ(p->x, 7);
  EXPECT_EQ(p->y, 8);
}

TEST(PooledValues, CellPointTruncatesThenTurnsNegativesIntoZero) {
  struct Case {
    double in;
    std::int32_t clamped;
    std::int32_t raw;
  };
  // setCell() only cuts, while the constructor, create(), clone() and setValues() also raise
  // negatives to 0, so -1.2 becomes -1 or 0. 2147483648 is one past the largest value; it ends up
  // as the smallest one and is then clamped to 0.
  const Case cases[] = {{-3, 0, -3},  {5, 5, 5},
                        {-0.9, 0, 0}, {-1.2, 0, -1},
                        {2.7, 2, 2},  {2147483648.0, 0, std::numeric_limits<std::int32_t>::min()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    KP_CellPoint constructed(c.in, 5);
    EXPECT_EQ(constructed.col, c.clamped);
    KP_CellPoint* created = KP_CellPoint::create(c.in, 5);
    EXPECT_EQ(created->col, c.clamped);
    EXPECT_EQ(created->row, 5);
    created->setCell(c.in, 1);
    EXPECT_EQ(created->col, c.raw);
    KP_CellPoint* clone = created->clone();
    EXPECT_EQ(clone->col, c.clamped);
    created->setValues(4, c.in);
    EXPECT_EQ(created->row, c.clamped);
    created->dispose();
    clone->dispose();
  }
}

TEST(PooledValues, CellPointReturnKeepsValuesAndCreateSetsThem) {
  KP_CellPoint* cell = KP_CellPoint::create(4, 6);
  cell->dispose();
  EXPECT_EQ(cell->col, 4);
  EXPECT_EQ(KP_CellPoint::create(-1, 9), cell);
  EXPECT_EQ(cell->col, 0);
  EXPECT_EQ(cell->row, 9);
  EXPECT_TRUE(cell->isEqual(KP_CellPoint(0, 9)));
  EXPECT_FALSE(cell->isEqual(KP_CellPoint(0, 8)));
  cell->dispose();
}

TEST(PooledValues, BoundsReturnClearsEdgesAndKeepsTheCentre) {
  KP_Bounds fresh;
  EXPECT_EQ(fresh.centerX, 0);
  KP_Bounds* b = KP_Bounds::create();
  // The centre is 5 + 10 / 2 = 10 and 5 + 20 / 2 = 15. It outlives the return, so whoever gets
  // these bounds from create() must not expect a centre of 0.
  b->setFromRectangle({0, 0, 10, 20}, 5, 5);
  b->dispose();
  EXPECT_EQ(KP_Bounds::create(), b);
  EXPECT_EQ(b->left, 0);
  EXPECT_EQ(b->right, 0);
  EXPECT_EQ(b->top, 0);
  EXPECT_EQ(b->bottom, 0);
  EXPECT_EQ(b->centerX, 10);
  EXPECT_EQ(b->centerY, 15);
  b->dispose();
}

TEST(PooledValues, CellBoundsCreateAlwaysResetsButConstructionLeavesLimitsZero) {
  // With maxCol and maxRow at 0 a range cannot reach past 0, so an object made this way needs its
  // limits set before setColsRange or setRowsRange. create() opens them to the largest int.
  KP_CellBounds constructed(1, 2, 3, 4);
  EXPECT_EQ(constructed.lastRow, 4);
  EXPECT_EQ(constructed.maxCol, 0);
  EXPECT_EQ(constructed.maxRow, 0);

  KP_CellBounds* b = KP_CellBounds::create();
  EXPECT_EQ(b->maxCol, kMax);
  b->firstCol = 3;
  b->minRow = 2;
  b->maxCol = 10;
  b->maxRow = 11;
  b->dispose();
  EXPECT_EQ(b->maxCol, 10);  // kept until the next create
  EXPECT_EQ(KP_CellBounds::create(), b);
  EXPECT_EQ(b->firstCol, 0);
  EXPECT_EQ(b->minRow, 0);
  EXPECT_EQ(b->maxCol, kMax);
  EXPECT_EQ(b->maxRow, kMax);
  b->dispose();
}

TEST(PooledValues, TextForms) {
  KP_Bounds bounds;
  bounds.setFromRectangle({-1, 2, 3, 4}, 0, 0);
  // KP_CellBounds prints its first cell and then its last, each as column:row, so the
  // constructor's 1, 2, 3, 4 appears as 1:3, 2:4.
  const std::pair<std::string, std::string> cases[] = {
      {KP_Point(-1, 2).toString(), "KE_Point [-1, 2]"},
      {KP_CellPoint(3, 4).toString(), "KP_Cell [3, 4]"},
      {bounds.toString(), "KP_Bounds [left:-1, right:2, top:2, bottom:6]"},
      {KP_CellBounds(1, 2, 3, 4).toString(), "KP_CellBounds[1:3, 2:4]"},
      {KP_Size(1.5, 0).toString(), "width:1.5, height:0"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Size, CloneAndNames) {
  // A size keeps its fraction, unlike the points, which are cut to whole numbers.
  const KP_Size size(1024, 512.5);
  const KP_Size copy = size.clone();
  EXPECT_EQ(copy.width, 1024);
  EXPECT_EQ(copy.height, 512.5);
  EXPECT_EQ(KP_Size::LARGE, "large");
  EXPECT_EQ(KP_Size::MEDIUM, "medium");
  EXPECT_EQ(KP_Size::SMALL, "small");
}

}  // namespace
