/*
 * Recycles integer points through one free list; create() may hand out a disposed point again, so
 * its old holder must drop it.
 */
#include "kovra/platform/data/KP_Point.hpp"

#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/Numbers.hpp"

KP_Point::KP_Point(double x, double y) : x(rt::toInt32(x)), y(rt::toInt32(y)) {}

// Skips the Pooled base, so assigning never changes whether either point is in the free list.
KP_Point& KP_Point::operator=(const KP_Point& other) {
  x = other.x;
  y = other.y;
  return *this;
}

rt::FreeList<KP_Point>& KP_Point::pool() {
  static rt::NoDestroy<rt::FreeList<KP_Point>> list;
  return *list;
}

KP_Point* KP_Point::create(double x, double y) {
  KP_Point* point = pool().pop();
  if (!point) return pool().make(x, y);
  point->x = rt::toInt32(x);
  point->y = rt::toInt32(y);
  return point;
}

void KP_Point::dispose() { pool().push(this); }

std::string KP_Point::toString() const {
  return "KE_Point [" + rt::numberToText(x) + ", " + rt::numberToText(y) + "]";
}
