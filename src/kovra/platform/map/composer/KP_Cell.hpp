#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "kovra/platform/map/composer/KP_Side.hpp"
#include "runtime/lang/FreeList.hpp"

class KP_Tile;

namespace kovra::composer {

class KP_Point;
class KP_PointStore;
class KP_Polygon;

// A room cell holding a tile with a shape, while the composer merges its material: the shape's
// outline as a closed ring of points in room cell units, the ring's parts on the cell boundary
// (sides), and links to the neighbouring cells of the same material.
class KP_Cell : public rt::Pooled {
 public:
  std::uint32_t col = 0;
  std::uint32_t row = 0;
  bool added = false;  // joined a polygon or queued to join one
  KP_Tile* tile = nullptr;
  KP_Polygon* polygon = nullptr;
  KP_Cell* leftCell = nullptr;
  KP_Cell* rightCell = nullptr;
  KP_Cell* topCell = nullptr;
  KP_Cell* bottomCell = nullptr;
  // Slots 0 to 3: the ring's first points as made; the composer may later put another cell's
  // point at the same place into a slot.
  KP_Point* point_1 = nullptr;
  KP_Point* point_2 = nullptr;
  KP_Point* point_3 = nullptr;
  KP_Point* point_4 = nullptr;
  // Each side lives in the cell itself (a cell has at most one on each boundary line), so
  // building and merging cells makes and returns no side objects.
  KP_Side* leftSide = nullptr;
  KP_Side* rightSide = nullptr;
  KP_Side* topSide = nullptr;
  KP_Side* bottomSide = nullptr;

  KP_Cell() = default;
  KP_Cell(const KP_Cell&) = delete;  // the sides would point into the original
  KP_Cell& operator=(const KP_Cell&) = delete;

  static rt::FreeList<KP_Cell>& pool();
  static std::size_t poolLength() { return pool().size(); }
  // The ring's points come from the store, or from the points' pool without one.
  static KP_Cell* create(KP_Tile* tile, KP_PointStore* points = nullptr);
  // Binds the cell to the tile and builds the ring of its shape (none for shape 0).
  void constructor(KP_Tile* tile, KP_PointStore* points = nullptr);

  void setPoint(std::int32_t index, KP_Point* point) {
    if (KP_Point** at = slot(index)) *at = point;
  }
  KP_Point* getPoint(std::int32_t index) const {
    KP_Point* const* at = const_cast<KP_Cell*>(this)->slot(index);
    return at ? *at : nullptr;
  }

  // Returns the cell to its pool with no sides; the points are not disposed.
  void dispose();

  // "Cell[col-row]"
  std::string toString() const;

 private:
  // By slot number through a table: the composer reads slots of every side it joins, and a
  // switch there mispredicts.
  static constexpr KP_Point* KP_Cell::*kPointSlots[] = {&KP_Cell::point_1, &KP_Cell::point_2,
                                                        &KP_Cell::point_3, &KP_Cell::point_4};
  KP_Point** slot(std::int32_t index) {
    return static_cast<std::uint32_t>(index) < std::size(kPointSlots) ? &(this->*kPointSlots[index])
                                                                      : nullptr;
  }
  KP_Side* makeSide(KP_Side& side, std::int32_t start, std::int32_t end);

  KP_Side left_;
  KP_Side right_;
  KP_Side top_;
  KP_Side bottom_;
};

// The side's slot readers and writers, here where the cell is complete: the composer calls them
// for every pair of sides it joins.
inline KP_Point* KP_Side::pointA() const { return cell ? cell->getPoint(indexA) : nullptr; }
inline void KP_Side::setPointA(KP_Point* point) {
  if (cell) cell->setPoint(indexA, point);
}
inline KP_Point* KP_Side::pointB() const { return cell ? cell->getPoint(indexB) : nullptr; }
inline void KP_Side::setPointB(KP_Point* point) {
  if (cell) cell->setPoint(indexB, point);
}

}  // namespace kovra::composer
