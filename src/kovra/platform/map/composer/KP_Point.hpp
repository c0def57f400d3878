#pragma once
#include <cstddef>
#include <string>

#include "runtime/lang/FreeList.hpp"
#include "runtime/lang/NoDestroy.hpp"

namespace kovra::composer {

// A vertex of a composer ring, in room cell units, linked to the next and previous vertex.
// Not the integer point of the data package: this one has real coordinates and ring links.
class KP_Point : public rt::Pooled {
 public:
  double x = 0;
  double y = 0;
  KP_Point* next = nullptr;
  KP_Point* prev = nullptr;

  KP_Point(double x, double y) : x(x), y(y) {}

  // Inline: the composer makes and returns every ring point of a room through these.
  static rt::FreeList<KP_Point>& pool() {
    static rt::NoDestroy<rt::FreeList<KP_Point>> points;
    return *points;
  }
  static std::size_t poolLength() { return pool().size(); }
  // The point returned last, with new coordinates (its links as it was left), or a new point.
  static KP_Point* create(double x, double y) {
    if (KP_Point* point = pool().pop()) {
      point->x = x;
      point->y = y;
      return point;
    }
    return pool().make(x, y);
  }
  // Clears the links and returns the point; its coordinates stay.
  void dispose() {
    next = nullptr;
    prev = nullptr;
    pool().push(this);
  }

  // "Point[x,y]"
  std::string toString() const;
};

}  // namespace kovra::composer
