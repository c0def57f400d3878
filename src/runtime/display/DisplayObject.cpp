/*
 * Turns an object's position, scales, rotation and skew into matrices, and measures bounds and
 * maps points with them. Bounds come from one recursive walk, which carries a matrix down the tree
 * and joins the transformed box of each piece of content. The public measures differ only in the
 * starting matrix: identity for the object's own space, its transform for the parent's, a chain
 * through the root for another object's. Nothing is cached, so a changed position or scale shows
 * in the next call.
 */
#include "runtime/display/DisplayObject.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/DisplayStage.hpp"

namespace rt {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// The axis-aligned box around the four moved corners, so a turned box grows: a 10 by 10 square at
// 45 degrees gives about 14.14 by 14.14.
Rectangle transformed(const Rectangle& r, const Matrix& m) {
  Point corners[] = {m.transformPoint({r.x, r.y}), m.transformPoint({r.right(), r.y}),
                     m.transformPoint({r.x, r.bottom()}), m.transformPoint({r.right(), r.bottom()})};
  double left = corners[0].x, top = corners[0].y, right = left, bottom = top;
  for (const Point& p : corners) {
    left = std::min(left, p.x), top = std::min(top, p.y);
    right = std::max(right, p.x), bottom = std::max(bottom, p.y);
  }
  return {left, top, right - left, bottom - top};
}

// An empty optional means no content and is skipped; joined as a rectangle at 0,0 it would stretch
// the result to the origin.
void join(std::optional<Rectangle>& into, const std::optional<Rectangle>& more) {
  if (!more) return;
  if (!into) {
    into = more;
    return;
  }
  double l = std::min(into->x, more->x), t = std::min(into->y, more->y);
  double r = std::max(into->right(), more->right()), b = std::max(into->bottom(), more->bottom());
  *into = Rectangle{l, t, r - l, b - t};
}

}  // namespace

// Uses unlink, not removeChild: the derived parts are already destroyed here, so no event may be
// sent to this object.
DisplayObject::~DisplayObject() {
  if (parent_) parent_->unlink(*this);
}

Matrix DisplayObject::transformMatrix() const noexcept {
  Matrix m;
  // Without rotation or skew the scales go in unchanged, free of sine and cosine rounding.
  if (rotation_ == 0 && skewOffset_ == 0) {
    m.a = scaleX_;
    m.d = scaleY_;
  } else {
    double xAxis = rotation_ * kRadiansPerDegree, yAxis = xAxis + skewOffset_;
    m.a = scaleX_ * std::cos(xAxis);
    m.b = scaleX_ * std::sin(xAxis);
    m.c = -scaleY_ * std::sin(yAxis);
    m.d = scaleY_ * std::cos(yAxis);
  }
  m.tx = x_;
  m.ty = y_;
  return m;
}

void DisplayObject::setTransformMatrix(const Matrix& m) noexcept {
  x_ = m.tx;
  y_ = m.ty;
  // These scales are never negative; a mirror is kept in the angles instead. For a = -1, d = 1 the
  // rotation becomes 180 and the skew -pi, which compose back to the same matrix.
  scaleX_ = std::hypot(m.a, m.b);
  scaleY_ = std::hypot(m.c, m.d);
  double xAxis = std::atan2(m.b, m.a), yAxis = std::atan2(-m.c, m.d);
  rotation_ = xAxis / kRadiansPerDegree;
  skewOffset_ = yAxis - xAxis;
}

Matrix DisplayObject::concatenatedMatrix() const noexcept {
  Matrix m = transformMatrix();
  for (const DisplayObject* p = parent_; p; p = p->parent_) m.concat(p->transformMatrix());
  return m;
}

// `toTarget` must already include this object's own transform; each child's is put in front of it
// on the way down.
std::optional<Rectangle> DisplayObject::subtreeBounds(const Matrix& toTarget, bool withStrokes) const {
  std::optional<Rectangle> out;
  if (auto own = contentBounds(withStrokes)) out = transformed(*own, toTarget);
  if (auto* container = dynamic_cast<const DisplayObjectContainer*>(this)) {
    for (const DisplayObject* child : container->children()) {
      Matrix m = child->transformMatrix();
      m.concat(toTarget);
      join(out, child->subtreeBounds(m, withStrokes));
    }
  }
  return out;
}

Rectangle DisplayObject::boundsIn(const DisplayObject& targetSpace, bool withStrokes) const {
  Matrix toTarget;
  if (&targetSpace != this) {
    toTarget = concatenatedMatrix();
    Matrix fromTarget = targetSpace.concatenatedMatrix();
    // A target flattened by a scale of 0 has no inverse, and the result is an empty rectangle.
    if (!fromTarget.invert()) return {};
    toTarget.concat(fromTarget);
  }
  return subtreeBounds(toTarget, withStrokes).value_or(Rectangle{});
}

Rectangle DisplayObject::getBounds(const DisplayObject& targetSpace) const {
  return boundsIn(targetSpace, true);
}
Rectangle DisplayObject::getRect(const DisplayObject& targetSpace) const {
  return boundsIn(targetSpace, false);
}

double DisplayObject::width() const {
  return subtreeBounds(transformMatrix(), true).value_or(Rectangle{}).width;
}
double DisplayObject::height() const {
  return subtreeBounds(transformMatrix(), true).value_or(Rectangle{}).height;
}

// Measured without the object's own scale, so a width can be set again after a scale of 0. With
// rotation, width() need not return the value: content 50 by 20 turned 90 degrees and set to 100
// gets scaleX 2, then reads width 20 and height 100.
void DisplayObject::setWidth(double value) {
  auto local = subtreeBounds(Matrix{}, true);
  if (local && local->width > 0) scaleX_ = value / local->width;
}

void DisplayObject::setHeight(double value) {
  auto local = subtreeBounds(Matrix{}, true);
  if (local && local->height > 0) scaleY_ = value / local->height;
}

Point DisplayObject::localToGlobal(Point local) const noexcept {
  return concatenatedMatrix().transformPoint(local);
}

Point DisplayObject::globalToLocal(Point global) const noexcept {
  Matrix m = concatenatedMatrix();
  // Without an inverse, each global point maps to 0,0.
  if (!m.invert()) return {};
  return m.transformPoint(global);
}

double DisplayObject::mouseX() const noexcept {
  return globalToLocal(stage_ ? stage_->mousePosition() : Point{}).x;
}

double DisplayObject::mouseY() const noexcept {
  return globalToLocal(stage_ ? stage_->mousePosition() : Point{}).y;
}

// The defaults suit an object without content of its own, such as a plain container: it draws
// nothing, adds no box and is not hit itself.
void DisplayObject::renderContent(RenderContext&) const {}
std::optional<Rectangle> DisplayObject::contentBounds(bool) const { return std::nullopt; }
bool DisplayObject::hitContent(Point) const { return false; }

}  // namespace rt
