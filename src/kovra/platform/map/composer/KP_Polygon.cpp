/*
 * Pools ring outlines and counts the points of a ring by walking its `next` links, giving up past
 * a limit.
 */
#include "kovra/platform/map/composer/KP_Polygon.hpp"

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/composer/KP_Point.hpp"
#include "runtime/lang/NoDestroy.hpp"

namespace kovra::composer {

rt::FreeList<KP_Polygon>& KP_Polygon::pool() {
  static rt::NoDestroy<rt::FreeList<KP_Polygon>> polygons;
  return *polygons;
}

KP_Polygon* KP_Polygon::create(KP_Point* first, KP_SimpleTileMaterial* polygonMaterial) {
  KP_Polygon* polygon = pool().take();
  polygon->firstPoint = first;
  polygon->material = polygonMaterial;
  return polygon;
}

double KP_Polygon::length() const {
  // A walk longer than the number of points ever made has looped without coming back.
  return length(KP_Point::pool().madeCount() + 1);
}

// The first point is counted before the walk, so a ring of 4 passes with a limit of 4 and throws
// with 3; a null first point gives 1.
double KP_Polygon::length(std::size_t limit) const {
  std::size_t count = 1;
  for (const KP_Point* p = firstPoint ? firstPoint->next : nullptr; p && p != firstPoint; p = p->next) {
    if (++count > limit) throw KP_Error("Shape composer: an outline ring does not close.");
  }
  return static_cast<double>(count);
}

// The cells and points are only forgotten here, not disposed.
void KP_Polygon::dispose() {
  cells.clear();
  firstPoint = nullptr;
  material = nullptr;
  pool().push(this);
}

}  // namespace kovra::composer
