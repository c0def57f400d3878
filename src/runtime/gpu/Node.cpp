/*
 * Keeps each node's transform as a lazily rebuilt matrix and chains these matrices along the
 * parent links to convert between spaces. Setters only mark the matrix dirty, and the next read
 * rebuilds it through updateMatrix(). Drawing goes the other way: childState() joins what the
 * parent hands down with the node's own transform, alpha and filter.
 */
#include "runtime/gpu/Node.hpp"

#include <cmath>

#include "runtime/gpu/ColorAdjust.hpp"
#include "runtime/gpu/Container.hpp"
#include "runtime/gpu/GpuStage.hpp"
#include "runtime/lang/Error.hpp"

namespace rt::gpu {

Node::Node() : lifeline_(std::make_shared<Node*>(this)) {}

// The token is cleared first, so holders of the lifeline already read nullptr while the parent
// unlinks the node.
Node::~Node() {
  *lifeline_ = nullptr;
  if (parent_) parent_->unlink(this);
}

double Node::width() const { return bounds(parent_).width; }
double Node::height() const { return bounds(parent_).height; }

void Node::setWidth(double value) {
  // A scale of 0 measures as width 0 and could not be scaled up again, so measure at 1. For
  // example, width 50 at scale 2 set to 100 gives 2 * 100 / 50 = 4.
  if (scaleX_ == 0) setScaleX(1);
  double actual = width();
  if (actual != 0 && std::isfinite(actual)) setScaleX(scaleX_ * value / actual);
}

void Node::setHeight(double value) {
  if (scaleY_ == 0) setScaleY(1);
  double actual = height();
  if (actual != 0 && std::isfinite(actual)) setScaleY(scaleY_ * value / actual);
}

const Node* Node::root() const noexcept {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

Node* Node::root() noexcept {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

GpuStage* Node::stage() const noexcept {
  const Node* r = root();
  // The cast relies on isStage_, which only a stage may set through markAsStage().
  return r->isStage_ ? static_cast<GpuStage*>(const_cast<Node*>(r)) : nullptr;
}

// The translation puts the pivot at (x, y): with x 100, pivotX 10 and scaleX 2, unrotated, it is
// 100 - 20 = 80, and the pivot lands on 10 * 2 + 80 = 100.
void Node::updateMatrix() const noexcept {
  double a = scaleX_, b = 0, c = 0, d = scaleY_;
  if (rotation_ != 0 || skewX_ != 0 || skewY_ != 0) {
    a = scaleX_ * std::cos(rotation_ + skewY_);
    b = scaleX_ * std::sin(rotation_ + skewY_);
    c = -scaleY_ * std::sin(rotation_ + skewX_);
    d = scaleY_ * std::cos(rotation_ + skewX_);
  }
  // Each field written once, where clearing the matrix first wrote four of them twice.
  matrix_ = Matrix{a, b, c, d, x_ - (pivotX_ * a + pivotY_ * c), y_ - (pivotX_ * b + pivotY_ * d)};
  matrixDirty_ = false;
}

namespace {

// The node's space to the space its root lives in (the root's own transform included).
Matrix toOuterSpace(const Node* node) {
  Matrix m;
  // Innermost transform first; concat applies the next one after it.
  for (const Node* n = node; n; n = n->parent()) m.concat(n->transformationMatrix());
  return m;
}

}  // namespace

Matrix Node::matrixToOtherSpace(const Node* targetSpace) const {
  if (targetSpace == this) return Matrix{};
  if (!targetSpace) return toOuterSpace(this);
  Matrix m;
  for (const Node* n = this; n; n = n->parent()) {
    // An ancestor is reached without inverting anything, so a scale of 0 is no obstacle here.
    if (n == targetSpace) return m;
    m.concat(n->transformationMatrix());
  }
  if (targetSpace->root() != root()) throw Error("Node: the target space lies in another tree");
  // Both paths include the root's transform, so it cancels out once this one is inverted.
  Matrix back = toOuterSpace(targetSpace);
  if (!back.invert()) throw Error("Node: the target space cannot be inverted (a scale of 0)");
  m.concat(back);
  return m;
}

Point Node::localToGlobal(Point local) const { return toOuterSpace(this).transformPoint(local); }

Point Node::globalToLocal(Point global) const {
  Matrix m = toOuterSpace(this);
  // Unlike matrixToOtherSpace(), this answers a scale of 0 with NaN coordinates instead of
  // throwing.
  if (!m.invert()) return Point{NAN, NAN};
  return m.transformPoint(global);
}

void Node::removeFromParent(bool dispose) {
  if (parent_) parent_->removeChild(this);
  if (dispose) this->dispose();
}

void Node::dispose() {
  if (parent_) parent_->removeChild(this);
  setFilter(std::nullopt);
  // Last, so that listeners for REMOVED_FROM_STAGE still hear the removal above.
  removeAllEventListeners();
}

void Node::setFilter(std::optional<ColorMatrixFilter> filter) {
  filter_ = std::move(filter);
  onFilterChanged();
}

// The returned filter pointer may refer to `combined`, to this node's filter or to the parent's,
// so all of them must outlive the state.
DrawState Node::childState(const DrawState& parent, std::optional<ColorMatrixFilter>& combined) const {
  DrawState s;
  s.matrix = transformationMatrix();
  s.matrix.concat(parent.matrix);
  s.alpha = parent.alpha * alpha_;
  if (filter_ && parent.filter) {
    combined = ColorAdjust::concat(*filter_, *parent.filter);
    s.filter = &*combined;
  } else {
    s.filter = filter_ ? &*filter_ : parent.filter;
  }
  return s;
}

}  // namespace rt::gpu
