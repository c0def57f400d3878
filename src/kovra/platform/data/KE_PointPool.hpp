#pragma once
#include "runtime/geom/Point.hpp"

// A free list of runtime points. The pool owns every point it made and never frees one while
// the program runs.
class KE_PointPool {
 public:
  KE_PointPool() = delete;

  // Pops a point and sets x and y, truncated to integers, or makes a new one.
  static rt::Point* create(double x, double y);
  // Zeroes the point and pushes it. A point already returned is not pushed again; a point the
  // pool did not make is only zeroed.
  static void dispose(rt::Point* point);
};
