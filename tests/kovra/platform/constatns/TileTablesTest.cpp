/*
 * Checks the tile tables against each other and against known geometry: shape outlines, shape
 * names, texture corners and material letters. Outlines are stored in cell units from 0 to 1, and
 * the lookup functions scale them by a cell size in pixels, so most expectations are a corner
 * times 52. The shape number is the shared index into the outlines, the names and the texture
 * corners.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kovra/platform/constatns/KP_MaterialCodes.hpp"
#include "kovra/platform/constatns/KP_TileShapePoints.hpp"
#include "kovra/platform/constatns/KP_TileShapeType.hpp"
#include "kovra/platform/constatns/KP_TileTexturePoints.hpp"
#include "kovra/platform/data/KP_Point.hpp"
#include "runtime/display/Graphics.hpp"

namespace {

// Signed area by the shoelace formula. With y pointing down, a clockwise outline comes out
// positive: (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1. A reversed outline gives the same
// size with a minus sign, and an empty one gives 0.
double shoelace(KP_TileShapePoints::Corners corners) {
  double twice = 0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const rt::Point a = corners[i];
    // The modulo closes the outline by joining the last corner to the first.
    const rt::Point b = corners[(i + 1) % corners.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

TEST(TileShapeTables, EveryOutlineRunsClockwiseWithItsArea) {
  // Areas in cells by shape number, as the families cut the cell.
  const double areas[] = {0,    1,    0.5,  0.5,  0.5,  0.5,  0.5,  0.5,  0.5,  0.5,  0.75, 0.75,
                          0.75, 0.75, 0.75, 0.75, 0.75, 0.75, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25,
                          0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 1};
  // An assertion that stops the test, because the loop below indexes the outlines by each number
  // up to TOTAL_SHAPES.
  ASSERT_EQ(KP_TileShapePoints::POINTS.size(), KP_TileShapeType::TOTAL_SHAPES);
  EXPECT_TRUE(KP_TileShapePoints::POINTS[0].empty());
  for (std::uint32_t shape = 0; shape < KP_TileShapeType::TOTAL_SHAPES; ++shape) {
    const auto corners = KP_TileShapePoints::POINTS[shape];
    // The sign is compared as well as the size, so an outline listed the wrong way round fails
    // here even if it covers the right part of the cell.
    EXPECT_DOUBLE_EQ(shoelace(corners), areas[shape]) << *KP_TileShapeType::getName(shape);
    for (const rt::Point& p : corners) {
      EXPECT_TRUE(p.x == 0 || p.x == 0.5 || p.x == 1) << shape;
      EXPECT_TRUE(p.y == 0 || p.y == 0.5 || p.y == 1) << shape;
    }
  }
}

TEST(TileShapeTables, NamesFollowTheNumbers) {
  EXPECT_EQ(KP_TileShapeType::getName(0), "NUL");
  EXPECT_EQ(KP_TileShapeType::getName(KP_TileShapeType::TP1), "TP1");
  EXPECT_EQ(KP_TileShapeType::getName(KP_TileShapeType::TV8), "TV8");
  EXPECT_EQ(KP_TileShapeType::getName(34), "ADV_RC");
  // 34 is the last shape, so 35 is the first number without a name and yields an empty optional,
  // not an exception.
  EXPECT_EQ(KP_TileShapeType::getName(35), std::nullopt);
}

TEST(TileShapeTables, TextureCornersAreTheOutlineInQuadOrder) {
  for (std::uint32_t shape = 1; shape < KP_TileTexturePoints::POINTS.size(); ++shape) {
    std::vector<rt::Point> expected(KP_TileShapePoints::POINTS[shape].begin(),
                                    KP_TileShapePoints::POINTS[shape].end());
    // An outline walks round the cell, while a quad lists its corners row by row: top left, top
    // right, bottom left, bottom right. Swapping the last two turns one into the other; triangles
    // keep their order.
    if (expected.size() == 4) std::swap(expected[2], expected[3]);
    const auto corners = KP_TileTexturePoints::POINTS[shape];
    EXPECT_EQ(std::vector<rt::Point>(corners.begin(), corners.end()), expected) << shape;
  }
  EXPECT_EQ(KP_TileTexturePoints::getShapePoints(1, 52),
            (std::vector<rt::Point>{{0, 0}, {52, 0}, {0, 52}, {52, 52}}));
  // Shape 6 is a triangle with the corners (0,1), (1,0) and (1,1), each multiplied by 52.
  EXPECT_EQ(KP_TileTexturePoints::getShapePoints(6, 52),
            (std::vector<rt::Point>{{0, 52}, {52, 0}, {52, 52}}));
}

TEST(TileShapeTables, WholeCellVariantTakesTheWholeCellTextureCorners) {
  EXPECT_EQ(KP_TileTexturePoints::getShapePoints(34, 52), KP_TileTexturePoints::getShapePoints(1, 52));
  EXPECT_TRUE(KP_TileTexturePoints::getShapePoints(0, 52).empty());
  // A number past the last shape gives an empty list, as the empty shape 0 does.
  EXPECT_TRUE(KP_TileTexturePoints::getShapePoints(35, 52).empty());
}

TEST(TileShapeTables, PhysicsAndIntegerOutlinesScaleByTheCell) {
  // Shape 2 is the left half of the cell, so its right side lies at 0.5 * 52 = 26.
  EXPECT_EQ(KP_TileShapePoints::getPhysicShape(2, 52),
            (std::vector<rt::physics::Vec2>{{0, 0}, {26, 0}, {26, 52}, {0, 52}}));
  EXPECT_TRUE(KP_TileShapePoints::getPhysicShape(0, 52).empty());

  const std::vector<KP_Point*> points = KP_TileShapePoints::getShapePoints(2, 51);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[1]->x, 25);  // 25.5 truncated
  EXPECT_EQ(points[2]->x, 25);
  EXPECT_EQ(points[2]->y, 51);
  // The points come back as KP_Point pointers, and the caller gives each one up with dispose().
  for (KP_Point* p : points) p->dispose();
}

TEST(TileShapeTables, DrawTileFillsTheScaledOutline) {
  rt::Graphics triangle;
  triangle.beginFill(0xFF0000);
  KP_TileShapePoints::drawTile(triangle, 52, KP_TileShapeType::TR1);
  EXPECT_EQ(triangle.bounds(false), (rt::Rectangle{0, 0, 52, 52}));
  // Both probes lie inside the 52 by 52 bounds, so the bounds alone would not tell this triangle
  // from a full cell. Only the hit test shows that the top left part is cut off.
  EXPECT_TRUE(triangle.hitTest({45, 45}));
  EXPECT_FALSE(triangle.hitTest({7, 7}));

  rt::Graphics none;
  none.beginFill(0xFF0000);
  KP_TileShapePoints::drawTile(none, 52, KP_TileShapeType::NUL);
  // NUL has no corners, so nothing is drawn and there are no bounds, although a fill was begun.
  EXPECT_FALSE(none.bounds(false).has_value());
}

TEST(MaterialCodes, LettersAndIndexesTranslateBothWays) {
  // Lower case takes 0 to 25 and upper case goes on from 26, so "I", eight letters after "A", is
  // 26 + 8 = 34.
  const std::pair<std::string_view, std::int32_t> letters[] = {
      {"a", 0}, {"z", 25}, {"A", 26}, {"I", 34}, {"Z", 51}};
  for (const auto& [letter, index] : letters) {
    EXPECT_EQ(KP_MaterialCodes::getIndex(letter), index) << letter;
    EXPECT_EQ(KP_MaterialCodes::getCode(index), letter) << index;
  }
  for (std::int32_t index = 0; index < 52; ++index)
    EXPECT_EQ(KP_MaterialCodes::getIndex(*KP_MaterialCodes::getCode(index)), index);
  // Text that is not a single letter gets index 0, the same as "a", so a caller cannot tell bad
  // input from the result. The other direction does report it, with an empty optional.
  for (std::string_view other : {"", "7", "*", "ab", "-"})
    EXPECT_EQ(KP_MaterialCodes::getIndex(other), 0) << other;
  EXPECT_EQ(KP_MaterialCodes::getCode(52), std::nullopt);
  EXPECT_EQ(KP_MaterialCodes::getCode(-1), std::nullopt);
  EXPECT_EQ(KP_MaterialCodes::Z, "Z");
  EXPECT_EQ(KP_MaterialCodes::a, "a");
}

}  // namespace
