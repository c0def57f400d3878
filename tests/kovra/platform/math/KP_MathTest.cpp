/*
 * Pins down the results of the static KP_Math helpers for time text, rounding, random numbers,
 * angles, lines, polygons and rectangles. Tests with many inputs walk a local table of cases and
 * print part of the input on a mismatch, so a new boundary is one more row. Points use screen
 * axes, with y growing downward. Two pieces of process-wide state are touched, the frame hub's
 * clock and the pseudoRandom flag with its generator; a running clock and a cleared flag are put
 * back because later tests share the process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/math/KP_Math.hpp"
#include "runtime/stage/FrameHub.hpp"

namespace {

using rt::Point;
using rt::Rectangle;

// Absolute, not relative: it absorbs trigonometric residue such as cos(π/2), which is about 6e-17
// in doubles rather than 0.
constexpr double kTiny = 1e-12;

void expectNear(const Point& actual, const Point& expected, double tolerance = kTiny) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// An upright 10 × 10 square, the same square turned by 45 degrees about its centre (5, 5), and a
// C opening to the right: arms y 0-3 and 7-10, notch x 3-10, y 3-7.
const std::vector<Point> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const std::vector<Point> kDiamond{{5, 0}, {10, 5}, {5, 10}, {0, 5}};
// The edge from the last point back to the first is implied, so the first point is not repeated at
// the end.
const std::vector<Point> kCShape{{0, 0}, {10, 0}, {10, 3}, {3, 3}, {3, 7}, {10, 7}, {10, 10}, {0, 10}};

TEST(KP_Math, GetTimeString) {
  struct Case {
    int seconds;
    const char* text;
  };
  // Minutes are unpadded, seconds take two digits and whole hours are dropped: 3661 s is 61 min 1
  // s, and 61 modulo 60 leaves 1:01.
  const Case cases[] = {{65, "1:05"},    {5, "0:05"}, {600, "10:00"}, {3600, "0:00"},
                        {3599, "59:59"}, {0, "0:00"}, {59, "0:59"},   {3661, "1:01"}};
  for (const auto& c : cases) EXPECT_EQ(KP_Math::getTimeString(c.seconds), c.text) << c.seconds;
}

TEST(KP_Math, SmoothMoveStepsAtLeastTheMinimum) {
  struct Case {
    double from, to, k;
    bool round;
    double out;
  };
  // The step is (to - from) * k but no shorter than 0.001: from 0 to 0.005 it would be 0.0005 and
  // becomes 0.001. With no distance left the minimum still applies, downward, so 5 goes to 4.999.
  // Rounding sends halves upward: 1.5 gives 2 and -1.5 gives -1.
  const Case cases[] = {
      {0, 10, 0.1, false, 1},          {10, 0, 0.1, false, 9},       {0, 0.005, 0.1, false, 0.001},
      {0, -0.005, 0.1, false, -0.001}, {5, 5, 0.1, false, 4.999},    {0, 10, 0.15, true, 2},
      {0, -10, 0.15, true, -1},        {0, 0.01, 0.1, false, 0.001}, {0, -0.01, 0.1, false, -0.001},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(KP_Math::smoothMove(c.from, c.to, c.k, c.round), c.out) << c.from << " -> " << c.to;
}

TEST(KP_Math, ValueInRangeLetsTheMinimumWinAnInvertedRange) {
  struct Case {
    double value, min, max, out;
  };
  // With min 10 and max 0 the minimum is tested first: 5 is below 10 and gives 10, while 15 passes
  // that test, exceeds 0 and gives 0.
  const Case cases[] = {{5, 0, 10, 5},  {-1, 0, 10, 0},  {11, 0, 10, 10},
                        {5, 10, 0, 10}, {-5, 10, 0, 10}, {15, 10, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(KP_Math::valueInRange(c.value, c.min, c.max), c.out) << c.value;
}

TEST(KP_Math, RoundToRoundsTheExactValueHalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    double out;
  };
  // The stored binary value decides, not the decimal literal: 1.005 is held slightly below the
  // half and gives 1, while 0.125 is exact and gives 0.13.
  const Case cases[] = {{2.5, 0, 3},     {-2.5, 0, -3},    {0.5, 0, 1},         {0.125, 2, 0.13},
                        {1.005, 2, 1},   {9.995, 2, 9.99}, {3.14159, 3, 3.142}, {123.456, 0, 123},
                        {99.96, 1, 100}, {1e21, 2, 1e21}};
  for (const auto& c : cases) EXPECT_EQ(KP_Math::roundTo(c.value, c.decimals), c.out) << c.value;
  // NaN compares unequal even to itself, so it cannot be a row of the table.
  EXPECT_TRUE(std::isnan(KP_Math::roundTo(NAN, 2)));
  EXPECT_THROW(KP_Math::roundTo(1, -1), KP_Error);
  EXPECT_THROW(KP_Math::roundTo(1, 101), KP_Error);
}

TEST(KP_Math, CosinusAmplitudeReadsTheStageClock) {
  auto& hub = rt::FrameHub::main();
  hub.setClock(std::make_shared<rt::ManualClock>(1000));
  // A clock reading of 1000 counts as 1 second: 2 * cos(π * 1) = -2. The raw reading would give 2
  // * cos(1000π) = +2.
  EXPECT_NEAR(KP_Math::getCosinusAmplitude(std::numbers::pi, 2), -2, kTiny);
  EXPECT_NEAR(KP_Math::getCosinusAmplitude(std::numbers::pi / 2, 3), 0, kTiny);
  // The hub outlives this test; left on the manual clock, later tests would see time stand still.
  hub.setClock(std::make_shared<rt::SteadyClock>());
}

class KP_MathRandom : public ::testing::Test {
 protected:
  void SetUp() override { KP_Math::seedRandom(7); }
  // The flag is static and this runs after a failed test too; left set, later draws would return
  // fixed midpoints.
  void TearDown() override { KP_Math::pseudoRandom = false; }
};

TEST_F(KP_MathRandom, PseudoRandomGivesTheMiddleButNotForBooleans) {
  KP_Math::pseudoRandom = true;
  EXPECT_EQ(KP_Math::random(20, 50, true), 35);
  EXPECT_EQ(KP_Math::random(0, 1), 0.5);
  EXPECT_EQ(KP_Math::random(0, 5, true), 3);  // 2.5 rounds up
  std::set<bool> booleans;
  std::set<int> signs;
  // A set keeps distinct values only, so after 64 rounds both outcomes must have come up at least
  // once despite the flag.
  for (int i = 0; i < 64; ++i) {
    booleans.insert(KP_Math::randomBoolean());
    signs.insert(KP_Math::randomNegative());
  }
  EXPECT_EQ(booleans, (std::set<bool>{false, true}));
  EXPECT_EQ(signs, (std::set<int>{-1, 1}));
}

TEST_F(KP_MathRandom, RandomStaysInRangeAndRepeatsForTheSameSeed) {
  std::vector<double> first;
  for (int i = 0; i < 200; ++i) {
    const double value = KP_Math::random(20, 50);
    EXPECT_GE(value, 20);
    EXPECT_LT(value, 50);
    // The plain draw excludes the upper bound, but the whole-number draw may return 50, hence LT
    // above and LE below.
    const double whole = KP_Math::random(20, 50, true);
    EXPECT_EQ(whole, std::floor(whole));
    EXPECT_GE(whole, 20);
    EXPECT_LE(whole, 50);
    first.push_back(value);
  }
  KP_Math::seedRandom(7);
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(KP_Math::random(20, 50), first[i]);
    // The result is dropped but the call must stay: the first loop drew twice a round, and one
    // draw fewer would shift the sequence against first.
    KP_Math::random(20, 50, true);
  }
}

TEST(KP_Math, GetTwoPointsAngle) {
  struct Case {
    Point to;
    double degrees;
  };
  // Down is 90 and up is -90. Straight left is -180, where a bare atan2(0, -1) would give +180,
  // and the tolerance does not treat the two as equal.
  const Case cases[] = {{{-1, 0}, -180}, {{0, 1}, 90},     {{-1, 1}, 135}, {{1, 0}, 0},
                        {{0, -1}, -90},  {{-1, -1}, -135}, {{1, 1}, 45}};
  for (const auto& c : cases)
    EXPECT_NEAR(KP_Math::getTwoPointsAngle({0, 0}, c.to), c.degrees, 1e-9) << c.to.x << "," << c.to.y;
}

// Both functions change the point they are given. Replacing one by the other therefore takes a
// change of sign as well as of unit.
TEST(KP_Math, RotationsTurnOppositeWaysForTheSameAngle) {
  Point degrees{1, 0};
  KP_Math::rotatePointToDegree(degrees, 90);
  expectNear(degrees, {0, 1});
  Point radians{1, 0};
  KP_Math::rotatePointToRadians(radians, std::numbers::pi / 2);
  expectNear(radians, {0, -1});
  Point back{3, 4};
  KP_Math::rotatePointToDegree(back, 30);
  KP_Math::rotatePointToDegree(back, -30);
  expectNear(back, {3, 4});
}

TEST(KP_Math, RotateAroundPointTurnsAfterTheExistingTransform) {
  rt::Matrix plain;
  KP_Math::rotateAroundPoint(plain, 10, 0, 90);
  // (20, 0) lies (10, 0) from the pivot; a quarter turn makes that (0, 10), giving (10, 10). The
  // pivot itself stays put.
  expectNear(plain.transformPoint({20, 0}), {10, 10});
  expectNear(plain.transformPoint({10, 0}), {10, 0});

  rt::Matrix moved;
  moved.translate(5, 0);
  KP_Math::rotateAroundPoint(moved, 10, 0, 90);
  // The translation comes first: (15, 0) moves to (20, 0), then turns to (10, 10). Rotating before
  // translating would give (15, 5).
  expectNear(moved.transformPoint({15, 0}), {10, 10});
}

TEST(KP_Math, AnglesAndConstructionPoints) {
  EXPECT_NEAR(KP_Math::getAngle({10, 0}, {0, 0}, {0, 5}), 90, 1e-9);
  EXPECT_NEAR(KP_Math::getAngle({10, 0}, {0, 0}, {-3, 0}), 180, 1e-9);
  // Rounding puts this cosine at 1.0000000000000002; the angle is 0, not NaN.
  EXPECT_EQ(KP_Math::getAngle({0.1, 0.1}, {0, 0}, {0.2, 0.2}), 0);
  expectNear(KP_Math::getMinPoint({200, 0}, {0, 0}), {100, 0});
  // The result lies 100 units from the second point towards the first: (3, 4) has length 5, so it
  // is scaled by 20.
  expectNear(KP_Math::getMinPoint({3, 4}, {0, 0}), {60, 80});
  // The result lies across the vertex from (50, 50), the midpoint of the two outer points.
  expectNear(KP_Math::getBisectrix({100, 0}, {0, 0}, {0, 100}), {-50, -50});
  expectNear(KP_Math::centerOfSegment({2, 4}, {6, -2}), {4, 1});
  expectNear(KP_Math::triangleCenter({0, 0}, {3, 0}, {0, 6}), {1, 2});
  EXPECT_EQ(KP_Math::triangleArea({0, 0}, {4, 0}, {0, 3}), 6);
  EXPECT_EQ(KP_Math::quadLength({1, 1}, {4, 5}), 25);
  EXPECT_EQ(KP_Math::sideLength({1, 1}, {4, 5}), 5);
  // Sign tells the side: (0, 1) lies clockwise on the screen of the turn (0,0) -> (1,0).
  EXPECT_EQ(KP_Math::vectorMul({0, 0}, {1, 0}, {1, 1}, 1), 1);
  EXPECT_EQ(KP_Math::vectorMul({0, 0}, {1, 0}, {1, 1}, -1), -1);
  // Both vectors start at the middle argument: 2 * 3 + 0 * 4 = 6.
  EXPECT_EQ(KP_Math::scalMul({2, 0}, {0, 0}, {3, 4}), 6);
}

TEST(KP_Math, LinesAndCrossings) {
  const KP_Line diagonal = KP_Math::getLine({0, 0}, {2, 2});
  const KP_Line antiDiagonal = KP_Math::getLine({0, 2}, {2, 0});
  const KP_Line parallel = KP_Math::getLine({0, 1}, {2, 3});
  const KP_Line vertical = KP_Math::getLine({1, 0}, {1, 5});
  const KP_Line horizontal = KP_Math::getLine({0, 2}, {5, 2});

  EXPECT_EQ(diagonal.p1, (Point{0, 0}));
  EXPECT_EQ(diagonal.p2, (Point{2, 2}));
  EXPECT_EQ(KP_Line{}.toString(), "[1, 1, 1]");
  // The coefficients are differences of the coordinates, a = 3 - 0 and b = 0 - 2; c is 0 because
  // the line passes through the origin.
  EXPECT_EQ(KP_Math::getLine({0, 0}, {2, 3}).toString(), "[3, -2, 0]");

  EXPECT_TRUE(KP_Math::isParallelLines(diagonal, parallel));
  EXPECT_FALSE(KP_Math::crossLines(diagonal, parallel).has_value());
  EXPECT_FALSE(KP_Math::isEqualLines(diagonal, parallel));
  // The second pair gives a = -6 where diagonal has 2, so equality must compare proportions, not
  // the coefficients themselves.
  EXPECT_TRUE(KP_Math::isEqualLines(diagonal, KP_Math::getLine({5, 5}, {-1, -1})));

  expectNear(*KP_Math::crossLines(diagonal, antiDiagonal), {1, 1});
  expectNear(*KP_Math::crossLines(vertical, horizontal), {1, 2});  // first line has b = 0
  // The same pair in the other order: the answer must not depend on which line has b = 0 and so
  // cannot be divided by it.
  expectNear(*KP_Math::crossLines(horizontal, vertical), {1, 2});
}

TEST(KP_Math, SegmentsTouchingOrOverlappingCross) {
  struct Case {
    Point a1, a2, b1, b2;
    bool cross;
  };
  // For the collinear rows the cross products are all zero, so only the extents tell an overlap
  // from a gap. In the last row the lines meet at (5, 5), but the second segment begins at x = 6.
  const Case cases[] = {
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true},  // X
      {{0, 0}, {10, 0}, {10, 0}, {20, 5}, true},   // end to end
      {{0, 0}, {10, 0}, {5, 0}, {5, 5}, true},     // T
      {{0, 0}, {10, 0}, {5, 0}, {15, 0}, true},    // collinear overlap
      {{0, 0}, {10, 0}, {11, 0}, {15, 0}, false},  // collinear apart
      {{0, 0}, {10, 0}, {0, 1}, {10, 1}, false},   // parallel
      {{0, 0}, {10, 10}, {6, 4}, {10, 0}, false},  // would meet beyond the second's end
  };
  for (const auto& c : cases) EXPECT_EQ(KP_Math::segmentCross(c.a1, c.a2, c.b1, c.b2), c.cross) << c.b1.x;

  EXPECT_TRUE(KP_Math::pointInSegment({0, 0}, {10, 10}, {4, 4}));
  EXPECT_TRUE(KP_Math::pointInSegment({0, 0}, {10, 10}, {10, 10}));
  EXPECT_FALSE(KP_Math::pointInSegment({0, 0}, {10, 10}, {11, 11}));
  EXPECT_FALSE(KP_Math::pointInSegment({0, 0}, {10, 10}, {4, 4.001}));
  // The rectangle is given by two opposite corners, here the larger one first, and its edges have
  // a little slack: 5e-11 outside still counts, 1e-9 does not.
  EXPECT_TRUE(KP_Math::pointInRect({10 + 5e-11, 0}, {10, 5}, {0, 0}));
  EXPECT_FALSE(KP_Math::pointInRect({10 + 1e-9, 0}, {10, 5}, {0, 0}));
  EXPECT_EQ(KP_Math::getSegmentRect({10, 2}, {4, 8}), (Rectangle{4, 2, 6, 6}));
}

TEST(KP_Math, PtsInTriangleSkipsCornerObjectsOnly) {
  // The corners are the first three elements; a fourth point equal to a corner is another object.
  std::vector<Point> pts{{0, 0}, {100, 0}, {0, 100}};
  EXPECT_FALSE(KP_Math::ptsInTriangle(pts[0], pts[1], pts[2], pts));
  pts.push_back({0, 0});
  // Corners and list are both read from pts after push_back, which may move the elements;
  // references taken before it could dangle and would no longer identify the corners.
  EXPECT_TRUE(KP_Math::ptsInTriangle(pts[0], pts[1], pts[2], pts));

  const std::vector<Point> probes{{200, 200}, {60, 60}};
  EXPECT_FALSE(KP_Math::ptsInTriangle(pts[0], pts[1], pts[2], probes));
  // (20, 20) is inside as 20 + 20 < 100, while (60, 60) above was not. The outside point comes
  // first, so the search must go on past it.
  const std::vector<Point> inside{{200, 200}, {20, 20}};
  EXPECT_TRUE(KP_Math::ptsInTriangle(pts[0], pts[1], pts[2], inside));
}

TEST(KP_Math, PolyIsCorrectComparesCornersByIdentity) {
  // Neighbouring edges share a corner, and that contact must not count as a crossing, or no
  // polygon would pass.
  EXPECT_TRUE(KP_Math::polyIsCorrect(kSquare));
  EXPECT_TRUE(KP_Math::polyIsCorrect(kCShape));
  // The first edge and the third, (10, 0) to (0, 10), cross at (5, 5).
  const std::vector<Point> bowTie{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
  EXPECT_FALSE(KP_Math::polyIsCorrect(bowTie));
  // The last point equals the first but is another element: its edge touches the first edge there.
  const std::vector<Point> repeated{{0, 0}, {10, 0}, {10, 10}, {0, 0}};
  EXPECT_FALSE(KP_Math::polyIsCorrect(repeated));
}

TEST(KP_Math, RoundAndResizeRectInPlace) {
  Rectangle rect{1.5, -1.5, 2.2, 3.0};
  Rectangle& rounded = KP_Math::roundRect(rect);
  EXPECT_EQ(&rounded, &rect);
  // Position is rounded down and size up, each on its own: -1.5 becomes -2 and 2.2 becomes 3.
  EXPECT_EQ(rect, (Rectangle{1, -2, 3, 3}));
  Rectangle& grown = KP_Math::resizeRect(rect, 10, 5);
  EXPECT_EQ(&grown, &rect);
  // Each side moves out by the margin, so sizes grow by twice as much: x = 1 - 10 and width = 3 +
  // 2 * 10.
  EXPECT_EQ(rect, (Rectangle{-9, -7, 23, 13}));
}

TEST(KP_Math, RectCrossCountsTouching) {
  EXPECT_TRUE(KP_Math::rectCross({0, 0, 10, 10}, {10, 10, 5, 5}));
  EXPECT_TRUE(KP_Math::rectCross({0, 0, 10, 10}, {2, 2, 1, 1}));
  EXPECT_FALSE(KP_Math::rectCross({0, 0, 10, 10}, {10.5, 0, 5, 5}));
  EXPECT_FALSE(KP_Math::rectCross({0, 0, 10, 10}, {0, -6, 5, 5}));
}

TEST(KP_Math, RectCrossingAreaIsTheOverlap) {
  struct Case {
    Rectangle a, b;
    double area;
  };
  // The overlap of each axis must stop at 0: in the last row both are 10 - 20 = -10, whose product
  // would be 100. The wide row overlaps x 0-10 and y 2-5, which gives 30.
  const Case cases[] = {
      {{0, 0, 10, 10}, {4, 4, 2, 2}, 4},  // inside: 36 by the old width and height terms
      {{4, 4, 2, 2}, {0, 0, 10, 10}, 4},    {{0, 0, 10, 10}, {-5, 2, 20, 3}, 30},  // spans it across only
      {{0, 0, 10, 10}, {5, 5, 10, 10}, 25}, {{0, 0, 10, 10}, {10, 0, 5, 5}, 0},    // touching
      {{0, 0, 10, 10}, {20, 20, 5, 5}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(KP_Math::rectCrossingArea(c.a, c.b), c.area) << c.b.x << "," << c.b.y;
}

TEST(KP_Math, GetPolyRectIsTheBoundsOfThePoints) {
  // Both sets lie far from the origin, so bounds that started at 0 would show: this one would
  // begin at x = 0 instead of 1000.
  const std::vector<Point> farRight{{1000, 5}, {1200, 7}};
  EXPECT_EQ(KP_Math::getPolyRect(farRight), (Rectangle{1000, 5, 200, 2}));
  const std::vector<Point> farLeft{{-2000, -1500}, {-1000, -1200}};
  EXPECT_EQ(KP_Math::getPolyRect(farLeft), (Rectangle{-2000, -1500, 1000, 300}));
  EXPECT_EQ(KP_Math::getPolyRect(kDiamond), (Rectangle{0, 0, 10, 10}));
  EXPECT_EQ(KP_Math::getPolyRect({}), Rectangle{});
}

TEST(KP_Math, PointInPolyByEvenOdd) {
  struct Case {
    const std::vector<Point>* poly;
    Point p;
    bool inside;
  };
  // Edges above the point are counted and an odd count means inside. At (6, 5) the C has the edges
  // y = 0 and y = 3 above, so it is outside. Two diamond edges meet at the top corner and must
  // count once together, or (5, 5) would come out even.
  const Case cases[] = {
      {&kSquare, {5, 5}, true},   {&kSquare, {15, 5}, false},
      {&kSquare, {5, -1}, false}, {&kDiamond, {5, 5}, true},  // its vertical line runs through the top corner
      {&kDiamond, {1, 1}, false}, {&kDiamond, {5, 9}, true},
      {&kCShape, {6, 8.5}, true},  // three edges above it
      {&kCShape, {6, 1.5}, true}, {&kCShape, {6, 5}, false},
      {&kCShape, {1, 5}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KP_Math::pointInPoly(c.p, *c.poly), c.inside) << c.p.x << "," << c.p.y;
}

TEST(KP_Math, PolyAreaAndCenter) {
  std::vector<Point> clockwise = kSquare;
  // Reversing the order flips the sign of a signed area; the result must stay positive.
  std::vector<Point> counter(clockwise.rbegin(), clockwise.rend());
  EXPECT_EQ(KP_Math::getPolyArea(clockwise), 100);
  EXPECT_EQ(KP_Math::getPolyArea(counter), 100);
  EXPECT_EQ(KP_Math::getPolyArea(kDiamond), 50);
  // Not every edge of the C is seen from the average of its points; the area is still 100 - 28.
  EXPECT_EQ(KP_Math::getPolyArea(kCShape), 72);
  EXPECT_EQ(KP_Math::getPolyArea({}), 0);
  expectNear(KP_Math::getPolyCenter(kDiamond), {5, 5});
}

}  // namespace
