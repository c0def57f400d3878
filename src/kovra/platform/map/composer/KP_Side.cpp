/*
 * Resolves a side's two ends through the slots of its cell, so a side without a cell has null ends
 * and ignores writes.
 */
#include "kovra/platform/map/composer/KP_Side.hpp"

#include "kovra/platform/map/composer/KP_Cell.hpp"

namespace kovra::composer {

KP_Point* KP_Side::pointA() const { return cell ? cell->getPoint(indexA) : nullptr; }
void KP_Side::setPointA(KP_Point* point) {
  if (cell) cell->setPoint(indexA, point);
}
KP_Point* KP_Side::pointB() const { return cell ? cell->getPoint(indexB) : nullptr; }
void KP_Side::setPointB(KP_Point* point) {
  if (cell) cell->setPoint(indexB, point);
}

}  // namespace kovra::composer
