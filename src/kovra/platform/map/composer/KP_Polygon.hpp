#pragma once
#include <cstddef>
#include <vector>

#include "runtime/lang/FreeList.hpp"

class KP_SimpleTileMaterial;

namespace kovra::composer {

class KP_Cell;
class KP_Point;

// One outline under construction: the ring point it is walked from, its material and its cells
// in the order they were visited.
class KP_Polygon : public rt::Pooled {
 public:
  KP_Point* firstPoint = nullptr;
  KP_SimpleTileMaterial* material = nullptr;
  std::vector<KP_Cell*> cells;

  static rt::FreeList<KP_Polygon>& pool();
  static std::size_t poolLength() { return pool().size(); }
  static KP_Polygon* create(KP_Point* firstPoint, KP_SimpleTileMaterial* material);

  // The points met walking `next` from the first point back to it; at least 1. Throws KP_Error
  // when the walk never returns (a broken ring): past every point of the pool, or past `limit`.
  double length() const;
  double length(std::size_t limit) const;

  void dispose();
};

}  // namespace kovra::composer
