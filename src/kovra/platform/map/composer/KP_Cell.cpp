#include "kovra/platform/map/composer/KP_Cell.hpp"

#include <algorithm>
#include <array>

#include "kovra/platform/constatns/KP_TileShapePoints.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "kovra/platform/map/composer/KP_Point.hpp"
#include "kovra/platform/map/composer/KP_PointStore.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/Numbers.hpp"

namespace kovra::composer {
namespace {

constexpr std::size_t kSlots = 4;
static_assert(std::ranges::all_of(KP_TileShapePoints::POINTS,
                                  [](auto corners) { return corners.size() <= kSlots; }),
              "a cell holds at most four ring points");

// The edges of a shape's ring on the cell's boundary lines, as the slots of their start and end
// points; none for a line without one.
struct BoundaryEdge {
  std::int32_t start = -1;
  std::int32_t end = -1;
};
struct BoundaryEdges {
  BoundaryEdge left, right, top, bottom;
};

// Clockwise rings run left to right along the top, down the right side, right to left along
// the bottom and up the left side; an edge on a boundary line is that line's side.
constexpr BoundaryEdges boundaryEdgesOf(KP_TileShapePoints::Corners corners) {
  BoundaryEdges edges;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const std::size_t j = (i + 1) % corners.size();
    const rt::Point a = corners[i];
    const rt::Point b = corners[j];
    const BoundaryEdge edge{static_cast<std::int32_t>(i), static_cast<std::int32_t>(j)};
    if (a.x == b.x && a.x == 0) edges.left = edge;
    if (a.x == b.x && a.x == 1) edges.right = edge;
    if (a.y == b.y && a.y == 0) edges.top = edge;
    if (a.y == b.y && a.y == 1) edges.bottom = edge;
  }
  return edges;
}

// By shape number, worked out once from the shape table rather than for every cell.
constexpr auto kBoundaryEdges = [] {
  std::array<BoundaryEdges, KP_TileShapeType::TOTAL_SHAPES> table{};
  for (std::size_t shape = 0; shape < table.size(); ++shape)
    table[shape] = boundaryEdgesOf(KP_TileShapePoints::POINTS[shape]);
  return table;
}();

void linkRing(KP_Point* const* ring, std::size_t count) {
  KP_Point* before = ring[count - 1];
  for (std::size_t i = 0; i < count; ++i) {
    before->next = ring[i];
    ring[i]->prev = before;
    before = ring[i];
  }
}

}  // namespace

rt::FreeList<KP_Cell>& KP_Cell::pool() {
  static rt::NoDestroy<rt::FreeList<KP_Cell>> cells;
  return *cells;
}

KP_Cell* KP_Cell::create(KP_Tile* tile, KP_PointStore* points) {
  KP_Cell* cell = pool().take();
  cell->constructor(tile, points);
  return cell;
}

void KP_Cell::constructor(KP_Tile* cellTile, KP_PointStore* points) {
  tile = cellTile;
  col = tile->col;
  row = tile->row;
  const KP_TileShapePoints::Corners corners = KP_TileShapePoints::corners(tile->shapeIndex);
  if (corners.empty()) return;

  const double x = col;
  const double y = row;
  KP_Point* ring[kSlots] = {};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const double px = corners[i].x + x;
    const double py = corners[i].y + y;
    ring[i] = points ? points->make(px, py) : KP_Point::create(px, py);
  }
  linkRing(ring, corners.size());
  point_1 = ring[0];
  point_2 = ring[1];
  point_3 = ring[2];
  point_4 = ring[3];
  const BoundaryEdges& edges = kBoundaryEdges[tile->shapeIndex];
  leftSide = makeSide(left_, edges.left.start, edges.left.end);
  rightSide = makeSide(right_, edges.right.start, edges.right.end);
  topSide = makeSide(top_, edges.top.start, edges.top.end);
  bottomSide = makeSide(bottom_, edges.bottom.start, edges.bottom.end);
}

KP_Side* KP_Cell::makeSide(KP_Side& side, std::int32_t start, std::int32_t end) {
  // Set up either way, so which sides a shape has costs no branch: a side not handed out is
  // reached by no one.
  side.constructor(this, start, end);
  return start < 0 ? nullptr : &side;
}

void KP_Cell::dispose() {
  added = false;
  polygon = nullptr;
  tile = nullptr;
  leftSide = rightSide = topSide = bottomSide = nullptr;
  point_1 = point_2 = point_3 = point_4 = nullptr;
  leftCell = rightCell = topCell = bottomCell = nullptr;
  pool().push(this);
}

std::string KP_Cell::toString() const {
  return "Cell[" + rt::numberToText(col) + "-" + rt::numberToText(row) + "]";
}

}  // namespace kovra::composer
