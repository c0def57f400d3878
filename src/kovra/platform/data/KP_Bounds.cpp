/*
 * Keeps integer edges for overlap and containment tests between objects. Bounds are usually filled
 * by setFromRectangle, tested, then returned with dispose. Objects from create belong to the
 * shared pool, so a pointer must not be used after its return.
 */
#include "kovra/platform/data/KP_Bounds.hpp"

#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/Numbers.hpp"

KP_Bounds::KP_Bounds(const KP_Bounds& other) : rt::Object(), rt::Pooled() { *this = other; }

KP_Bounds& KP_Bounds::operator=(const KP_Bounds& other) {
  // The Pooled base is left out, so the target keeps its own free-list state.
  left = other.left;
  right = other.right;
  top = other.top;
  bottom = other.bottom;
  centerX = other.centerX;
  centerY = other.centerY;
  return *this;
}

rt::FreeList<KP_Bounds>& KP_Bounds::pool() {
  static rt::NoDestroy<rt::FreeList<KP_Bounds>> list;
  return *list;
}

KP_Bounds* KP_Bounds::create() { return pool().take(); }

void KP_Bounds::setFromRectangle(const rt::Rectangle& rectangle, double x, double y) {
  // For x 10.7, a rectangle x of -2.5 and width 5: atX is 10, left is 7 (from 7.5), right is 12
  // (from 12.5) and centerX is 9 (from 7 + 2.5).
  const double atX = rt::toInt32(x);
  const double atY = rt::toInt32(y);
  left = rt::toInt32(atX + rectangle.x);
  right = rt::toInt32(atX + rectangle.x + rectangle.width);
  top = rt::toInt32(atY + rectangle.y);
  bottom = rt::toInt32(atY + rectangle.y + rectangle.height);
  centerX = rt::toInt32(left + rectangle.width / 2);
  centerY = rt::toInt32(top + rectangle.height / 2);
}

bool KP_Bounds::cross(const KP_Bounds& bounds) const {
  return !(bounds.left > right || bounds.top > bottom || bounds.bottom < top || bounds.right < left);
}

bool KP_Bounds::containsBounds(const KP_Bounds& bounds) const {
  return bounds.left >= left && bounds.top >= top && bounds.bottom <= bottom && bounds.right <= right;
}

bool KP_Bounds::containsXY(double x, double y) const {
  // Truncation widens the test around zero: -0.5 becomes 0 and so lies inside bounds whose left is
  // 0.
  const std::int32_t atX = rt::toInt32(x);
  const std::int32_t atY = rt::toInt32(y);
  return left <= atX && atX <= right && top <= atY && atY <= bottom;
}

rt::Rectangle KP_Bounds::getAsRectangle() const {
  return rt::Rectangle{double(left), double(top), width(), height()};
}

void KP_Bounds::clear() { left = right = top = bottom = 0; }

void KP_Bounds::dispose() {
  clear();
  pool().push(this);
}

std::string KP_Bounds::toString() const {
  return "KP_Bounds [left:" + rt::numberToText(left) + ", right:" + rt::numberToText(right) +
         ", top:" + rt::numberToText(top) + ", bottom:" + rt::numberToText(bottom) + "]";
}
