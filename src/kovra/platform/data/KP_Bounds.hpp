#pragma once
#include <cstdint>
#include <string>

#include "kovra/platform/data/KP_Point.hpp"
#include "runtime/geom/Rectangle.hpp"
#include "runtime/lang/FreeList.hpp"
#include "runtime/lang/Object.hpp"

// An integer rectangle in world pixels by its edges, inclusive at both ends in every test, plus
// its centre; with a class-wide free list. Reals are truncated toward zero on store.
class KP_Bounds : public rt::Object, public rt::Pooled {
  KOVRA_CLASS("kovra.platform.data::KP_Bounds", rt::Object)
 public:
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  std::int32_t centerX = 0;
  std::int32_t centerY = 0;

  KP_Bounds() = default;
  // Copies the values only: a copy never belongs to the free list.
  KP_Bounds(const KP_Bounds& other);
  KP_Bounds& operator=(const KP_Bounds& other);

  static rt::FreeList<KP_Bounds>& pool();
  // Pops the free list and hands the object out as it was left (edges 0, centre of its last
  // use), or makes a new one with all fields 0. The free list owns it.
  static KP_Bounds* create();

  // `rectangle` is in the object's local space, placed at (x, y). The right and bottom edges
  // are truncated from the full sum; the centre is taken from the already truncated left and top.
  void setFromRectangle(const rt::Rectangle& rectangle, double x, double y);

  bool cross(const KP_Bounds& bounds) const;
  bool containsBounds(const KP_Bounds& bounds) const;
  bool containsXY(double x, double y) const;
  bool containsPoint(const KP_Point& point) const { return containsXY(point.x, point.y); }
  rt::Rectangle getAsRectangle() const;
  double width() const { return double(right) - double(left); }
  double height() const { return double(bottom) - double(top); }

  // Zeroes the four edges; the centre stays.
  void clear();
  // clear(), then back onto the free list; a second return does not push it again.
  void dispose();

  // "KP_Bounds [left:l, right:r, top:t, bottom:b]"
  std::string toString() const override;
};
