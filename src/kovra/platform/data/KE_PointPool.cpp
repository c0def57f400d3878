/*
 * Reuses points through one store shared by the whole program. A point moves between the caller
 * and the free list, and its flag in the store follows each move, which is how a repeated return
 * is noticed. Callers must drop their pointer after dispose, because the next create may hand out
 * the same point.
 */
#include "kovra/platform/data/KE_PointPool.hpp"

#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/Numbers.hpp"

namespace {

struct PointStore {
  // Every point the pool made, with whether it is in the free list now.
  std::unordered_map<const rt::Point*, bool> inFreeList;
  // Held by unique_ptr so that addresses stay valid when the vector grows.
  std::vector<std::unique_ptr<rt::Point>> owned;
  std::vector<rt::Point*> free;
};

PointStore& store() {
  static rt::NoDestroy<PointStore> points;
  return *points;
}

rt::Point* takePoint() {
  PointStore& s = store();
  if (s.free.empty()) {
    s.owned.push_back(std::make_unique<rt::Point>());
    rt::Point* point = s.owned.back().get();
    s.inFreeList.emplace(point, false);
    return point;
  }
  rt::Point* point = s.free.back();
  s.free.pop_back();
  s.inFreeList[point] = false;
  return point;
}

}  // namespace

rt::Point* KE_PointPool::create(double x, double y) {
  rt::Point* point = takePoint();
  point->x = rt::toInt32(x);
  point->y = rt::toInt32(y);
  return point;
}

void KE_PointPool::dispose(rt::Point* point) {
  if (!point) return;
  point->x = 0;
  point->y = 0;
  PointStore& s = store();
  auto found = s.inFreeList.find(point);
  if (found == s.inFreeList.end() || found->second) return;
  found->second = true;
  s.free.push_back(point);
}
