/*
 * Checks how a tile's shape becomes a cell: a closed ring of up to four corner points, and sides
 * for those ring edges that lie on the cell's border. Points are in cell units with y growing
 * downwards, and the ring runs clockwise on screen. Sides keep slot indices into their cell's
 * points and look the points up through it. Cells, points, sides and polygons are all made with
 * create and given back with dispose, so the tests also check what a reused cell holds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kovra/platform/constatns/KP_TileShapeType.hpp"
#include "kovra/platform/data/KP_Point.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "kovra/platform/map/composer/KP_Cell.hpp"
#include "kovra/platform/map/composer/KP_Point.hpp"
#include "kovra/platform/map/composer/KP_Polygon.hpp"
#include "kovra/platform/map/composer/KP_Side.hpp"

namespace {

using kovra::composer::KP_Cell;
using kovra::composer::KP_Point;
using kovra::composer::KP_Polygon;
using kovra::composer::KP_Side;

struct Span {
  double ax, ay, bx, by;
  friend bool operator==(const Span&, const Span&) = default;
};
// An absent side becomes nullopt, so it can be compared with a table entry. A side that exists
// must have both its points, as they are read unchecked.
std::optional<Span> spanOf(const KP_Side* side) {
  if (!side) return std::nullopt;
  return Span{side->pointA()->x, side->pointA()->y, side->pointB()->x, side->pointB()->y};
}

class Cells : public ::testing::Test {
 protected:
  KP_Cell* cellFor(std::uint32_t shape, std::uint32_t col = 0, std::uint32_t row = 0) {
    KP_Tile* tile = KP_Tile::create(nullptr, nullptr, shape, 0);
    // The tile is made without a room or material, so its place is set by hand. This must come
    // before the cell is created, because the points are worked out from it.
    tile->col = col;
    tile->row = row;
    tiles.push_back(tile);
    KP_Cell* cell = KP_Cell::create(tile);
    cells.push_back(cell);
    return cell;
  }
  void TearDown() override {
    for (KP_Cell* cell : cells) cell->dispose();
    for (KP_Tile* tile : tiles) tile->dispose();
  }
  std::vector<KP_Tile*> tiles;
  std::vector<KP_Cell*> cells;
};

TEST_F(Cells, AFullSquareRingsItsCellWithFourSides) {
  KP_Cell* cell = cellFor(KP_TileShapeType::RC1, 2, 1);
  std::vector<std::pair<double, double>> ring;
  const KP_Point* p = cell->point_1;
  // The walk ends where it starts, so the test for the first point has to come after the step.
  do {
    ring.emplace_back(p->x, p->y);
    EXPECT_EQ(p->next->prev, p);
    p = p->next;
  } while (p != cell->point_1);
  EXPECT_EQ(ring, (std::vector<std::pair<double, double>>{{2, 1}, {3, 1}, {3, 2}, {2, 2}}));
  EXPECT_EQ(cell->topSide->indexA, 0);
  EXPECT_EQ(cell->topSide->indexB, 1);
  EXPECT_EQ(cell->rightSide->indexA, 1);
  EXPECT_EQ(cell->bottomSide->indexA, 2);
  EXPECT_EQ(cell->leftSide->indexA, 3);
  // The left side closes the ring, from slot 3 back to slot 0.
  EXPECT_EQ(cell->leftSide->indexB, 0);
  EXPECT_EQ(cell->toString(), "Cell[2-1]");
  EXPECT_EQ(cell->point_2->toString(), "Point[3,1]");
}

TEST_F(Cells, SidesAreTheRingEdgesOnTheCellBoundary) {
  struct Case {
    std::uint32_t shape;
    std::optional<Span> top, right, bottom, left;
  };
  // RV1 fills the left half, so its right edge runs at x = 0.5, inside the cell, and gives no
  // right side, while its top stops at 0.5. TR1 has its slope from (0, 1) to (1, 0), which leaves
  // only the right and bottom sides. Each span runs from A to B in ring order, so the bottom goes
  // from right to left.
  const Case cases[] = {
      {KP_TileShapeType::RV1, Span{0, 0, 0.5, 0}, std::nullopt, Span{0.5, 1, 0, 1}, Span{0, 1, 0, 0}},
      {KP_TileShapeType::RH1, Span{0, 0, 1, 0}, Span{1, 0, 1, 0.5}, std::nullopt, Span{0, 0.5, 0, 0}},
      {KP_TileShapeType::TR1, std::nullopt, Span{1, 0, 1, 1}, Span{1, 1, 0, 1}, std::nullopt},
      {KP_TileShapeType::TR2, std::nullopt, std::nullopt, Span{1, 1, 0, 1}, Span{0, 1, 0, 0}},
      {KP_TileShapeType::TV1, std::nullopt, Span{1, 0, 1, 1}, Span{1, 1, 0.5, 1}, std::nullopt},
  };
  for (const Case& c : cases) {
    KP_Cell* cell = cellFor(c.shape);
    EXPECT_EQ(spanOf(cell->topSide), c.top) << c.shape;
    EXPECT_EQ(spanOf(cell->rightSide), c.right) << c.shape;
    EXPECT_EQ(spanOf(cell->bottomSide), c.bottom) << c.shape;
    EXPECT_EQ(spanOf(cell->leftSide), c.left) << c.shape;
  }
}

TEST_F(Cells, SlotsOutsideZeroToThreeReadNoneAndIgnoreWrites) {
  KP_Cell* triangle = cellFor(KP_TileShapeType::TR3);
  EXPECT_NE(triangle->point_3, nullptr);
  EXPECT_EQ(triangle->point_4, nullptr);
  // Slots count from 0 while the fields count from 1, so slot 3 is point_4, which a triangle
  // leaves null.
  EXPECT_EQ(triangle->getPoint(3), nullptr);
  EXPECT_EQ(triangle->getPoint(4), nullptr);
  EXPECT_EQ(triangle->getPoint(-1), nullptr);
  triangle->setPoint(7, triangle->point_1);
  EXPECT_EQ(triangle->point_4, nullptr);

  // Slot 5 does not exist, so end A reads null and writing it changes nothing, while end B still
  // finds point_1 in slot 0.
  KP_Side* side = KP_Side::create(triangle, 5, 0);
  EXPECT_EQ(side->pointA(), nullptr);
  side->setPointA(triangle->point_2);
  EXPECT_EQ(side->pointB(), triangle->point_1);
  side->dispose();

  KP_Cell* none = cellFor(KP_TileShapeType::NUL);
  EXPECT_EQ(none->point_1, nullptr);
  EXPECT_EQ(none->topSide, nullptr);
}

TEST_F(Cells, APooledCellComesBackClean) {
  KP_Cell* first = cellFor(KP_TileShapeType::RC1);
  first->added = true;
  first->leftCell = first;
  first->dispose();
  // The cell has already been given back, so it leaves the list to keep TearDown from disposing of
  // it twice.
  cells.erase(cells.begin());
  // TR1 has no top side, no left side and no fourth point, all of which the square had filled in,
  // so a leftover would show.
  KP_Cell* again = cellFor(KP_TileShapeType::TR1, 4, 4);
  EXPECT_EQ(again, first);
  EXPECT_FALSE(again->added);
  EXPECT_EQ(again->polygon, nullptr);
  EXPECT_EQ(again->leftCell, nullptr);
  EXPECT_EQ(again->topSide, nullptr);
  EXPECT_EQ(again->leftSide, nullptr);
  EXPECT_NE(again->rightSide, nullptr);
  EXPECT_EQ(again->point_4, nullptr);
}

TEST_F(Cells, PolygonLengthCountsItsRing) {
  KP_Point* alone = KP_Point::create(0, 0);
  // A new point has no neighbours. Linking it to itself makes the smallest closed ring, whose
  // length is 1.
  alone->next = alone->prev = alone;
  KP_Polygon* polygon = KP_Polygon::create(alone, nullptr);
  EXPECT_EQ(polygon->length(), 1);
  polygon->firstPoint = cellFor(KP_TileShapeType::TP1)->point_1;
  EXPECT_EQ(polygon->length(), 4);
  polygon->dispose();
  // The polygon was moved on to the cell's ring, so this point needs its own dispose.
  alone->dispose();
}

TEST(ComposerPoint, IsARingVertexNotTheIntegerPoint) {
  ::KP_Point* integer = ::KP_Point::create(1.5, 2);
  // Inside this namespace the plain name means the composer's point, so the integer one needs the
  // leading colons. That one cuts 1.5 down to 1, which would lose the half-cell corners.
  kovra::composer::KP_Point* vertex = kovra::composer::KP_Point::create(1.5, 2);
  EXPECT_EQ(integer->x, 1);
  EXPECT_EQ(vertex->x, 1.5);
  EXPECT_EQ(vertex->toString(), "Point[1.5,2]");
  EXPECT_EQ(vertex->next, nullptr);
  integer->dispose();
  vertex->dispose();
}

}  // namespace
