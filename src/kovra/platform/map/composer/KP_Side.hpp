#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/lang/FreeList.hpp"
#include "runtime/lang/NoDestroy.hpp"

namespace kovra::composer {

class KP_Cell;
class KP_Point;

// A part of a cell's ring that lies on the cell's boundary, told as two point slots of the
// cell: the side follows whatever points the slots hold when the composer replaces them.
class KP_Side : public rt::Pooled {
 public:
  KP_Cell* cell = nullptr;
  std::int32_t indexA = 0;  // slot of the start point
  std::int32_t indexB = 0;  // slot of the end point, the one after the start along the ring

  // Inline: every cell of a room sets up its sides, and the composer drops them as it joins.
  static rt::FreeList<KP_Side>& pool() {
    static rt::NoDestroy<rt::FreeList<KP_Side>> sides;
    return *sides;
  }
  static std::size_t poolLength() { return pool().size(); }
  static KP_Side* create(KP_Cell* cell, std::int32_t indexA, std::int32_t indexB) {
    KP_Side* side = pool().take();
    side->constructor(cell, indexA, indexB);
    return side;
  }
  void constructor(KP_Cell* sideCell, std::int32_t a, std::int32_t b) {
    cell = sideCell;
    indexA = a;
    indexB = b;
  }

  // The point in the slot; none for a slot outside 0 to 3, where setting does nothing. Defined
  // inline in KP_Cell.hpp.
  KP_Point* pointA() const;
  void setPointA(KP_Point* point);
  KP_Point* pointB() const;
  void setPointB(KP_Point* point);

  // Back to the pool; a side that lives in its cell only forgets the cell.
  void dispose() {
    indexA = 0;
    indexB = 0;
    cell = nullptr;
    pool().push(this);
  }
};

}  // namespace kovra::composer
