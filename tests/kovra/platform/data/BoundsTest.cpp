/*
 * Checks two value types for rectangular regions: pixel edges with a centre, and ranges of cell
 * columns and rows with limits. Fractional input is cut to whole numbers before it is used, and
 * both ends of a range count as inside. Several checks run from tables whose rows hold the input
 * next to the hand-worked result.
 */
#include <gtest/gtest.h>

#include <limits>

#include "kovra/platform/data/KP_Bounds.hpp"
#include "kovra/platform/data/KP_CellBounds.hpp"

namespace {

// Sets the four edges only; the centre stays as constructed, so these boxes suit checks that do
// not read centerX or centerY.
KP_Bounds edges(int left, int right, int top, int bottom) {
  KP_Bounds b;
  b.left = left;
  b.right = right;
  b.top = top;
  b.bottom = bottom;
  return b;
}

TEST(Bounds, SetFromRectangleTruncatesEachStore) {
  struct Case {
    rt::Rectangle rect;
    double x, y;
    int left, right, top, bottom, centerX, centerY;
  };
  // The centre is the stored, already cut edge plus half the uncut size, cut again. In the first
  // row left is 4.5, stored as 4, and 4 + 5.5 gives 9, where 4.5 + 5.5 would give 10. Cutting goes
  // towards zero, so a left of -0.5 becomes 0 in the second row.
  const Case cases[] = {
      // Right is cut from the whole sum, not from left + width.
      {{-5.5, 0, 11, 4}, 10, 0, 4, 15, 0, 4, 9, 2},
      // The position is an integer before it is added: 2.9 counts as 2.
      {{0.5, -3.7, 2.2, 5}, -1, 2.9, 0, 1, -1, 3, 1, 1},
  };
  for (const Case& c : cases) {
    KP_Bounds b;
    b.setFromRectangle(c.rect, c.x, c.y);
    EXPECT_EQ(b.left, c.left);
    EXPECT_EQ(b.right, c.right);
    EXPECT_EQ(b.top, c.top);
    EXPECT_EQ(b.bottom, c.bottom);
    EXPECT_EQ(b.centerX, c.centerX);
    EXPECT_EQ(b.centerY, c.centerY);
  }
}

TEST(Bounds, EdgesAreInclusive) {
  const KP_Bounds box = edges(0, 10, 0, 10);
  struct Case {
    KP_Bounds other;
    bool cross, contained;
  };
  const Case cases[] = {
      {edges(0, 10, 0, 10), true, true},   {edges(2, 8, 2, 8), true, true},
      {edges(10, 20, 0, 10), true, false}, {edges(11, 20, 0, 10), false, false},
      {edges(-5, 0, 0, 10), true, false},  {edges(-5, -1, 0, 10), false, false},
      {edges(0, 10, -5, 0), true, false},  {edges(0, 10, 11, 15), false, false},
      {edges(0, 11, 0, 10), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.other.toString());
    EXPECT_EQ(box.cross(c.other), c.cross);
    EXPECT_EQ(box.containsBounds(c.other), c.contained);
  }
  struct Spot {
    double x, y;
    bool inside;
  };
  // The coordinates are cut before the comparison: 10.9 counts as 10 and -0.5 as 0, both on the
  // box, while 11 and -1 are out.
  const Spot spots[] = {{0, 0, true},    {10, 10, true}, {10.9, 0, true},
                        {-0.5, 5, true}, {11, 0, false}, {5, -1, false}};
  for (const Spot& s : spots) {
    EXPECT_EQ(box.containsXY(s.x, s.y), s.inside) << s.x << "," << s.y;
    EXPECT_EQ(box.containsPoint(KP_Point(s.x, s.y)), s.inside) << s.x << "," << s.y;
  }
}

TEST(Bounds, AsRectangleAndSize) {
  const KP_Bounds b = edges(-3, 7, 2, 4);
  EXPECT_EQ(b.getAsRectangle(), (rt::Rectangle{-3, 2, 10, 2}));
  EXPECT_EQ(b.width(), 10);
  EXPECT_EQ(b.height(), 2);
  // This width needs more than 32 signed bits, so the subtraction must not be done in int.
  const KP_Bounds huge =
      edges(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), 0, 0);
  EXPECT_EQ(huge.width(), 4294967295.0);
}

TEST(CellBounds, RangesAreClampedToTheLimits) {
  KP_CellBounds b;
  b.minCol = 0;
  b.maxCol = 40;
  b.minRow = 2;
  b.maxRow = 9;
  b.setColsRange(-2, 50);
  b.setRowsRange(1.9, 9.9);  // 1 is below the minimum; 9 is the maximum itself
  EXPECT_EQ(b.firstCol, 0);
  EXPECT_EQ(b.lastCol, 40);
  EXPECT_EQ(b.firstRow, 2);
  EXPECT_EQ(b.lastRow, 9);
  b.setColsRange(5, 6);
  EXPECT_EQ(b.firstCol, 5);
  EXPECT_EQ(b.lastCol, 6);
}

TEST(CellBounds, CellInBoundsIncludesBothEnds) {
  // The argument order is first column, last column, first row, last row, so this covers columns 2
  // to 5 and rows 3 to 4.
  const KP_CellBounds b(2, 5, 3, 4);
  struct Case {
    double col, row;
    bool inside;
  };
  const Case cases[] = {{2, 3, true},  {5, 4, true},  {3.9, 4.9, true}, {1, 3, false},
                        {6, 3, false}, {2, 2, false}, {2, 5, false}};
  for (const Case& c : cases) EXPECT_EQ(b.cellInBounds(c.col, c.row), c.inside) << c.col << "," << c.row;
  // The arguments are unsigned: -1 is the largest index, past any range.
  EXPECT_FALSE(KP_CellBounds(-5, 5, 0, 0).cellInBounds(-1, 0));
}

TEST(CellBounds, EqualityIgnoresTheLimits) {
  KP_CellBounds a(1, 2, 3, 4);
  KP_CellBounds b(1, 2, 3, 4);
  b.maxCol = 7;
  b.minRow = 1;
  EXPECT_TRUE(a.isEqual(b));
  b.lastRow = 5;
  EXPECT_FALSE(a.isEqual(b));
}

}  // namespace
