#pragma once
#include <cstdint>
#include <string>

#include "runtime/lang/FreeList.hpp"
#include "runtime/lang/Object.hpp"

// An integer point with a class-wide free list. Reals are truncated toward zero on store.
class KP_Point : public rt::Object, public rt::Pooled {
  KOVRA_CLASS("kovra.platform.data::KP_Point", rt::Object)
 public:
  std::int32_t x = 0;
  std::int32_t y = 0;

  KP_Point(double x, double y);
  // Copies the values only: a copy never belongs to the free list.
  KP_Point(const KP_Point& other) : KP_Point(other.x, other.y) {}
  KP_Point& operator=(const KP_Point& other);

  static rt::FreeList<KP_Point>& pool();
  // Pops the free list and sets x and y, or makes a new point. The free list owns it.
  static KP_Point* create(double x, double y);
  // Back onto the free list with its values kept; a second return changes nothing.
  void dispose();

  // "KE_Point [x, y]"
  std::string toString() const override;
};
