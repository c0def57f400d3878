#include "kovra/platform/map/composer/KP_Cell.hpp"

#include "kovra/platform/constatns/KP_TileShapePoints.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "kovra/platform/map/composer/KP_Point.hpp"
#include "kovra/platform/map/composer/KP_Side.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/Numbers.hpp"

namespace kovra::composer {

rt::FreeList<KP_Cell>& KP_Cell::pool() {
  static rt::NoDestroy<rt::FreeList<KP_Cell>> cells;
  return *cells;
}

KP_Cell* KP_Cell::create(KP_Tile* tile) {
  KP_Cell* cell = pool().take();
  cell->constructor(tile);
  return cell;
}

void KP_Cell::constructor(KP_Tile* cellTile) {
  tile = cellTile;
  col = tile->col;
  row = tile->row;
  if (tile->shapeIndex == 0) return;

  const KP_TileShapePoints::Corners corners = KP_TileShapePoints::corners(tile->shapeIndex);
  const std::size_t n = corners.size();
  KP_Point* points[4] = {};
  for (std::size_t i = 0; i < n && i < 4; ++i) {
    points[i] = KP_Point::create(corners[i].x, corners[i].y);
    setPoint(static_cast<std::int32_t>(i), points[i]);
  }
  // Clockwise rings run left to right along the top, down the right side, right to left along
  // the bottom and up the left side; an edge on a boundary line is that line's side.
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    KP_Point* a = points[i];
    KP_Point* b = points[j];
    a->next = b;
    a->prev = points[i == 0 ? n - 1 : i - 1];
    const auto ia = static_cast<std::int32_t>(i);
    const auto ib = static_cast<std::int32_t>(j);
    if (a->x == b->x) {
      if (a->x == 0) leftSide = KP_Side::create(this, ia, ib);
      if (a->x == 1) rightSide = KP_Side::create(this, ia, ib);
    }
    if (a->y == b->y) {
      if (a->y == 0) topSide = KP_Side::create(this, ia, ib);
      if (a->y == 1) bottomSide = KP_Side::create(this, ia, ib);
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    points[i]->x += col;
    points[i]->y += row;
  }
}

KP_Point** KP_Cell::slot(std::int32_t index) {
  switch (index) {
    case 0:
      return &point_1;
    case 1:
      return &point_2;
    case 2:
      return &point_3;
    case 3:
      return &point_4;
    default:
      return nullptr;
  }
}

void KP_Cell::setPoint(std::int32_t index, KP_Point* point) {
  if (KP_Point** at = slot(index)) *at = point;
}

KP_Point* KP_Cell::getPoint(std::int32_t index) const {
  KP_Point** at = const_cast<KP_Cell*>(this)->slot(index);
  return at ? *at : nullptr;
}

void KP_Cell::dispose() {
  added = false;
  polygon = nullptr;
  tile = nullptr;
  for (KP_Side** side : {&leftSide, &rightSide, &topSide, &bottomSide}) {
    if (*side) (*side)->dispose();
    *side = nullptr;
  }
  point_1 = point_2 = point_3 = point_4 = nullptr;
  leftCell = rightCell = topCell = bottomCell = nullptr;
  pool().push(this);
}

std::string KP_Cell::toString() const {
  return "Cell[" + rt::numberToText(col) + "-" + rt::numberToText(row) + "]";
}

}  // namespace kovra::composer
