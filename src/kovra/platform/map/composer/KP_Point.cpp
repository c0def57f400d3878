#include "kovra/platform/map/composer/KP_Point.hpp"

#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/Numbers.hpp"

namespace kovra::composer {

rt::FreeList<KP_Point>& KP_Point::pool() {
  static rt::NoDestroy<rt::FreeList<KP_Point>> points;
  return *points;
}

KP_Point* KP_Point::create(double x, double y) {
  if (KP_Point* point = pool().pop()) {
    point->x = x;
    point->y = y;
    return point;
  }
  return pool().make(x, y);
}

void KP_Point::dispose() {
  next = nullptr;
  prev = nullptr;
  pool().push(this);
}

std::string KP_Point::toString() const {
  return "Point[" + rt::numberToText(x) + "," + rt::numberToText(y) + "]";
}

}  // namespace kovra::composer
