#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/lang/FreeList.hpp"

class KP_Tile;

namespace kovra::composer {

class KP_Point;
class KP_Polygon;
class KP_Side;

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
  KP_Side* leftSide = nullptr;
  KP_Side* rightSide = nullptr;
  KP_Side* topSide = nullptr;
  KP_Side* bottomSide = nullptr;

  static rt::FreeList<KP_Cell>& pool();
  static std::size_t poolLength() { return pool().size(); }
  static KP_Cell* create(KP_Tile* tile);
  // Binds the cell to the tile and builds the ring of its shape (none for shape 0).
  void constructor(KP_Tile* tile);

  void setPoint(std::int32_t index, KP_Point* point);
  KP_Point* getPoint(std::int32_t index) const;

  // Returns the cell and its remaining sides to their pools; the points are not disposed.
  void dispose();

  // "Cell[col-row]"
  std::string toString() const;

 private:
  KP_Point** slot(std::int32_t index);
};

}  // namespace kovra::composer
