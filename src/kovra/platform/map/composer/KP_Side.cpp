#include "kovra/platform/map/composer/KP_Side.hpp"

#include "kovra/platform/map/composer/KP_Cell.hpp"
#include "runtime/lang/NoDestroy.hpp"

namespace kovra::composer {

rt::FreeList<KP_Side>& KP_Side::pool() {
  static rt::NoDestroy<rt::FreeList<KP_Side>> sides;
  return *sides;
}

KP_Side* KP_Side::create(KP_Cell* cell, std::int32_t indexA, std::int32_t indexB) {
  KP_Side* side = pool().take();
  side->constructor(cell, indexA, indexB);
  return side;
}

void KP_Side::constructor(KP_Cell* sideCell, std::int32_t a, std::int32_t b) {
  cell = sideCell;
  indexA = a;
  indexB = b;
}

KP_Point* KP_Side::pointA() const { return cell ? cell->getPoint(indexA) : nullptr; }
void KP_Side::setPointA(KP_Point* point) {
  if (cell) cell->setPoint(indexA, point);
}
KP_Point* KP_Side::pointB() const { return cell ? cell->getPoint(indexB) : nullptr; }
void KP_Side::setPointB(KP_Point* point) {
  if (cell) cell->setPoint(indexB, point);
}

void KP_Side::dispose() {
  indexA = 0;
  indexB = 0;
  cell = nullptr;
  pool().push(this);
}

}  // namespace kovra::composer
