/*
 * Merges a room's tiles into outlines and physics bodies, one material at a time. For each
 * material composeInto makes a grid of cells, links neighbours, grows polygons by splicing the
 * rings of touching cells, drops needless points and reads each ring out as an outline and,
 * outside debug mode, a body. The steps must keep that order, since each reads what the one before
 * left in the cells and rings. This scratch state belongs to one shared instance, so calls must
 * not overlap, and it is emptied after each material, on failure too.
 */
#include "kovra/platform/map/composer/KP_ShapeComposer.hpp"

#include <utility>

#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/KP_SimpleTileMaterial.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "kovra/platform/map/composer/KP_Cell.hpp"
#include "kovra/platform/map/composer/KP_Point.hpp"
#include "kovra/platform/map/composer/KP_Polygon.hpp"
#include "kovra/platform/map/composer/KP_Side.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/Numbers.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/ConvexDecomposition.hpp"
#include "runtime/physics/Shape.hpp"

using kovra::composer::KP_Cell;
using kovra::composer::KP_Point;
using kovra::composer::KP_Polygon;
using kovra::composer::KP_Side;

KP_ShapeComposer& KP_ShapeComposer::instance() {
  static rt::NoDestroy<KP_ShapeComposer> composer;
  return *composer;
}

std::vector<KP_ShapeComposer::Outline> KP_ShapeComposer::compose(KP_Room& room,
                                                                 const KP_MapOptions& mapOptions,
                                                                 bool debugMode) {
  return instance().composeRoom(room, mapOptions, debugMode);
}

void KP_ShapeComposer::composeBodies(KP_Room& room, const KP_MapOptions& mapOptions) {
  instance().composeInto(room, mapOptions, false, nullptr);
}

std::vector<KP_ShapeComposer::Outline> KP_ShapeComposer::composeRoom(KP_Room& room,
                                                                     const KP_MapOptions& mapOptions,
                                                                     bool debug) {
  std::vector<Outline> outlines;
  composeInto(room, mapOptions, debug, &outlines);
  return outlines;
}

void KP_ShapeComposer::composeInto(KP_Room& room, const KP_MapOptions& mapOptions, bool debug,
                                   std::vector<Outline>* outlines) {
  debugMode = debug;
  cols = mapOptions.roomCols;
  rows = mapOptions.roomRows;
  roomPosition = {double(room.x), double(room.y)};
  bool fits = room.tiles.size() == cols;
  for (const auto& column : room.tiles) fits = fits && column.size() == rows;
  if (!fits) {
    throw KP_Error("Shape composer: " + room.toString() + " does not have the map's " +
                   rt::numberToText(cols) + " by " + rt::numberToText(rows) + " cells.");
  }
  room_ = &room;

  const std::size_t groups = groupTilesByMaterial(room);
  // Only the first `groups` entries belong to this room; later ones may still hold the tiles of an
  // earlier room.
  for (std::size_t group = 0; group < groups; ++group) {
    const std::vector<KP_Tile*>& tiles = byMaterial_[group].second;
    try {
      createCells(tiles);
      linkageCells();
      createPolygons(polygons_);
      simplifyPolygons(polygons_);
      createPhysicPolygons(polygons_, mapOptions.cellSize, outlines);
    } catch (...) {
      // The instance outlives the failed call, so its grid and lists are emptied before the error
      // goes on.
      clearCells();
      releaseScratch(polygons_);
      throw;
    }
    clearCells();
    releaseScratch(polygons_);
  }
  room_ = nullptr;
}

std::size_t KP_ShapeComposer::groupTilesByMaterial(KP_Room& room) {
  // Materials in the order their first tile is met; each with its tiles, column by column. The
  // lists are kept from room to room.
  std::size_t groups = 0;
  room.tiles.forEachTakenCell([&](KP_Tile* head) {
    for (KP_Tile* tile = head; tile; tile = tile->next) {
      if (!tile->material || !tile->material->enablePhysic) continue;
      std::size_t group = 0;
      while (group < groups && byMaterial_[group].first != tile->material) ++group;
      if (group == groups) {
        if (groups == byMaterial_.size()) byMaterial_.emplace_back();
        byMaterial_[group].first = tile->material;
        byMaterial_[group].second.clear();
        ++groups;
      }
      byMaterial_[group].second.push_back(tile);
    }
  });
  return groups;
}

void KP_ShapeComposer::createCells(const std::vector<KP_Tile*>& tiles) {
  // clearCells leaves every cell empty: only a new room size needs the grid made again.
  if (cells_.size() != std::size_t(cols) * rows) cells_.assign(std::size_t(cols) * rows, nullptr);
  for (KP_Tile* tile : tiles) {
    if (tile->shapeIndex == 0 || tile->shapeIndex >= KP_TileShapeType::TOTAL_SHAPES) continue;
    if (tile->col >= cols || tile->row >= rows) {
      throw KP_Error("Shape composer: " + tile->toString() + " lies outside the room's cells.");
    }
    const std::size_t index = cellIndex(tile->col, tile->row);
    KP_Cell*& at = cells_[index];
    if (at) {
      at->dispose();  // an older tile of the material in the same cell makes the cell
    } else {
      madeCells_.push_back(index);
    }
    at = KP_Cell::create(tile, &points_);
  }
}

// Runs after createCells has finished, because a cell replaced there would leave its neighbours
// pointing at a disposed one.
void KP_ShapeComposer::linkageCells() {
  for (std::size_t index : madeCells_) {
    KP_Cell* cell = cells_[index];
    const std::uint32_t c = cell->col;
    const std::uint32_t r = cell->row;
    if (c > 0) cell->leftCell = cellAt(c - 1, r);
    if (c + 1 < cols) cell->rightCell = cellAt(c + 1, r);
    if (r > 0) cell->topCell = cellAt(c, r - 1);
    if (r + 1 < rows) cell->bottomCell = cellAt(c, r + 1);
  }
}

void KP_ShapeComposer::createPolygons(std::vector<KP_Polygon*>& polygons) {
  // The made cells come column by column, as the tiles did.
  for (std::size_t index : madeCells_) {
    KP_Cell* cell = cells_[index];
    if (cell->added) continue;
    KP_Polygon* polygon = KP_Polygon::create(cell->point_1, cell->tile->material);
    polygons.push_back(polygon);
    // Set before the walk starts, because addCellToPolygon takes the polygon from its second
    // argument. Passing the cell as its own predecessor makes it try all four neighbours.
    cell->polygon = polygon;
    addCellToPolygon(cell, cell);
  }
}

// Adds the cell, joins it with its neighbours, then walks on from each neighbour those joins
// queued, depth first. The cell it came from is skipped, as that seam has been dealt with.
void KP_ShapeComposer::addCellToPolygon(KP_Cell* cell, KP_Cell* prevCell) {
  KP_Polygon* polygon = prevCell->polygon;
  cell->added = true;
  cell->polygon = polygon;
  polygon->cells.push_back(cell);

  // This walk's cells are queue_[start, end); deeper walks add theirs after and take them off.
  const std::size_t start = queue_.size();
  KP_Cell* top = cell->topCell;
  KP_Cell* right = cell->rightCell;
  KP_Cell* bottom = cell->bottomCell;
  KP_Cell* left = cell->leftCell;
  if (top && top != prevCell) joinSides(cell, cell->topSide, top, top->bottomSide, true, queue_);
  if (bottom && bottom != prevCell) joinSides(cell, cell->bottomSide, bottom, bottom->topSide, true, queue_);
  if (left && left != prevCell) joinSides(cell, cell->leftSide, left, left->rightSide, false, queue_);
  if (right && right != prevCell) joinSides(cell, cell->rightSide, right, right->leftSide, false, queue_);

  const std::size_t end = queue_.size();
  // By index, since deeper walks push to queue_ and may move its storage.
  for (std::size_t i = start; i < end; ++i) addCellToPolygon(queue_[i], cell);
  queue_.resize(start);
}

void KP_ShapeComposer::joinSides(KP_Cell* cell, KP_Side*& cellSide, KP_Cell* neighbour,
                                 KP_Side*& neighbourSide, bool vertical, std::vector<KP_Cell*>& queue) {
  // Cells that touch without a side on both faces do not join, and the neighbour is not queued;
  // unless another path reaches it, it ends up in a different polygon.
  if (!cellSide || !neighbourSide) return;
  // A neighbour not yet added brings a separate ring, which the join unites with this one. An
  // added one already lies on this ring, where a join can cut points off the walk, so the lengths
  // are compared.
  const bool wasAdded = neighbour->added;
  Splice splice{cellSide->pointA(), cellSide->pointB(), neighbourSide->pointA(), neighbourSide->pointB()};
  if (equalSides(splice, vertical)) {
    KP_Polygon& polygon = *cell->polygon;
    // In a 2 by 2 block of full squares the last seam takes the walk from 10 points to 8, a drop
    // of 2, and stays joined. In a 3 by 3 block with an empty middle it goes from 18 to the 12
    // outer points, a drop of 6, and is undone.
    const double before = wasAdded ? polygon.length(walkLimit()) : 0;
    join(splice, *neighbourSide, vertical, polygon);
    // Closing a loop around a hole cuts the hole's points off the walk; keep the polygon one
    // ring by leaving that seam open.
    if (wasAdded && before - polygon.length(walkLimit()) > 4) undo(splice, *neighbourSide);
    // Both sides live in their cells, which set them up again when next made: forgetting them is
    // all a joined side needs.
    cellSide = nullptr;
    neighbourSide = nullptr;
  }
  // Marked when queued, not when walked, so that no other cell queues it a second time.
  if (!neighbour->added) {
    queue.push_back(neighbour);
    neighbour->added = true;
  }
}

// Tests that both sides lie on one boundary line, by y for cells above each other and by x for
// cells side by side. It does not compare their lengths; join deals with ends that do not meet.
bool KP_ShapeComposer::equalSides(const Splice& sides, bool vertical) {
  if (!sides.cs || !sides.ce || !sides.ns || !sides.ne) return false;
  if (vertical) return sides.cs->y == sides.ne->y && sides.ce->y == sides.ns->y;
  return sides.cs->x == sides.ne->x && sides.ce->x == sides.ns->x;
}

// The points already share the boundary line, so the other coordinate settles whether they
// coincide.
bool KP_ShapeComposer::enableUnionPoints(const KP_Point& pointA, const KP_Point& pointB, bool vertical) {
  return vertical ? pointA.x == pointB.x : pointA.y == pointB.y;
}

// Take two full squares side by side: the left one's right side runs (1,0) to (1,1), the right
// one's left side (1,1) to (1,0). Both ends coincide, so (1,0) now leads to (2,0), (2,1) leads
// back to (1,1), and two rings of 4 become one of 6. An end where both sides already use the same
// point object is left alone.
void KP_ShapeComposer::join(Splice& s, KP_Side& neighbourSide, bool vertical, KP_Polygon& polygon) {
  // Rings run clockwise, so the cell side's start faces the neighbour side's end.
  if (s.cs != s.ne) {
    s.firstHandled = true;
    if (enableUnionPoints(*s.cs, *s.ne, vertical)) {
      s.firstMerged = true;
      s.cs->next = s.ne->next;
      s.cs->next->prev = s.cs;
      // The neighbour's slot now names the surviving point, so a later join on another side at
      // that corner works on the ring in use.
      neighbourSide.setPointB(s.cs);
      if (polygon.firstPoint == s.ne) polygon.firstPoint = s.cs;
    } else {
      s.cs->next = s.ne;
      s.ne->prev = s.cs;
    }
  }
  if (s.ce != s.ns) {
    s.secondHandled = true;
    if (enableUnionPoints(*s.ce, *s.ns, vertical)) {
      s.secondMerged = true;
      s.ce->prev = s.ns->prev;
      s.ce->prev->next = s.ce;
      neighbourSide.setPointA(s.ce);
      if (polygon.firstPoint == s.ns) polygon.firstPoint = s.ce;
    } else {
      s.ce->prev = s.ns;
      s.ns->next = s.ce;
    }
  }
}

// Restores the links from the original ends kept in the splice: the cell's side runs cs to ce
// again and the neighbour's ns to ne. A moved firstPoint is not put back, because cs and ce lie on
// the ring too.
void KP_ShapeComposer::undo(const Splice& s, KP_Side& neighbourSide) {
  if (s.firstHandled) {
    if (s.firstMerged) {
      neighbourSide.setPointB(s.ne);
      s.cs->next->prev = s.ne;
    } else {
      s.ne->prev = s.ns;
    }
    s.cs->next = s.ce;
  }
  if (s.secondHandled) {
    if (s.secondMerged) {
      neighbourSide.setPointA(s.ns);
      s.ce->prev->next = s.ns;
    } else {
      s.ns->next = s.ne;
    }
    s.ce->prev = s.cs;
  }
}

// No ring can hold more points than the store made in this pass, so a longer walk is circling in a
// broken ring.
std::size_t KP_ShapeComposer::walkLimit() const { return points_.size() + 1; }

// Compares exactly and covers only these cases: (0,0), (1,1), (2,2) drops the middle point, while
// (0,0), (1,1), (3,3) keeps it because the steps differ.
bool KP_ShapeComposer::isRedundant(const KP_Point& before, const KP_Point& p, const KP_Point& after) {
  // Tested one after another, so most points are settled by the first test or two.
  if (p.x == before.x && p.x == after.x) return true;                                   // on an upright line
  if (p.y == before.y && p.y == after.y) return true;                                   // on a level line
  if (p.x - before.x == after.x - p.x && p.y - before.y == after.y - p.y) return true;  // even step
  return before.x == after.x && before.y == after.y;  // a spike out and back
}

void KP_ShapeComposer::simplifyPolygons(const std::vector<KP_Polygon*>& polygons) {
  for (KP_Polygon* polygon : polygons) {
    // The first point is not tested itself, so the walk has a fixed end and firstPoint stays on
    // the ring.
    KP_Point* first = polygon->firstPoint;
    std::size_t steps = 0;
    for (KP_Point* p = first->next; p != first;) {
      if (++steps > walkLimit()) throw KP_Error("Shape composer: an outline ring does not close.");
      // Reads the link as already patched, so a run of points is judged against the last one kept.
      KP_Point* before = p->prev;
      KP_Point* after = p->next;
      if (isRedundant(*before, *p, *after)) {
        before->next = after;
        after->prev = before;
      }
      p = after;
    }
  }
}

void KP_ShapeComposer::createPhysicPolygons(const std::vector<KP_Polygon*>& polygons, double cellSize,
                                            std::vector<Outline>* outlines) {
  for (KP_Polygon* polygon : polygons) {
    readOutline(*polygon, cellSize);
    if (!debugMode) {
      rt::physics::Body& body = room_->adoptBody(getPhysicBody(outline_, *polygon->material));
      std::vector<rt::Object*> tiles(polygon->cells.size());
      for (std::size_t i = 0; i < polygon->cells.size(); ++i) {
        KP_Tile* tile = polygon->cells[i]->tile;
        tile->body = &body;
        tiles[i] = tile;
      }
      body.record().tiles = std::move(tiles);
    }
    if (outlines) outlines->push_back(outline_);
  }
}

// Scales cell units by cellSize and leaves out the room's position, which the body carries: with a
// cell size of 10, point (2,1) becomes (20,10).
void KP_ShapeComposer::readOutline(const KP_Polygon& polygon, double cellSize) {
  outline_.clear();
  const KP_Point* p = polygon.firstPoint;
  do {
    if (outline_.size() > walkLimit()) throw KP_Error("Shape composer: an outline ring does not close.");
    outline_.push_back({p->x * cellSize, p->y * cellSize});
    p = p->next;
  } while (p != polygon.firstPoint);
}

std::unique_ptr<rt::physics::Body> KP_ShapeComposer::getPhysicBody(const Outline& points,
                                                                   const KP_SimpleTileMaterial& material) {
  // Placed at once and filled in one go. The surface comes last: the body's place then rounds
  // through the centre of mass with the standard surface, as it always has.
  auto body = std::make_unique<rt::physics::Body>(
      material.isKinematic ? rt::physics::BodyType::kinematicBody : rt::physics::BodyType::staticBody,
      rt::physics::Vec2{roomPosition.x, roomPosition.y});
  // The outline may be concave, so it is cut into convex pieces, each becoming one shape with the
  // material's sensor and fluid flags.
  rt::physics::decomposeConvex(points, pieces_);
  for (Outline& piece : pieces_) {
    std::unique_ptr<rt::physics::Shape> shape = rt::physics::Shape::polygon(std::move(piece));
    shape->setSensor(material.isSensor);
    shape->setFluid(material.isFluid);
    shapes_.push_back(std::move(shape));
  }
  body->addShapes(shapes_);
  shapes_.clear();
  body->record().isGround = true;
  if (material.physicCbType) body->addCallbackType(*material.physicCbType);
  if (material.physicMaterial) body->setMaterial(material.physicMaterial);
  return body;
}

void KP_ShapeComposer::clearCells() {
  for (std::size_t index : madeCells_) {
    cells_[index]->dispose();
    cells_[index] = nullptr;
  }
  madeCells_.clear();
  queue_.clear();
}

void KP_ShapeComposer::releaseScratch(std::vector<KP_Polygon*>& polygons) {
  // The outlines went out as copies, so the rings and polygons of this pass can be reused.
  for (KP_Polygon* polygon : polygons) polygon->dispose();
  polygons.clear();
  points_.clear();
  shapes_.clear();  // pieces of a body that failed half-way
}
