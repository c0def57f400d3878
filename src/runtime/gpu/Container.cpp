#include "runtime/gpu/Container.hpp"

#include <algorithm>
#include <functional>
#include <limits>

#include "runtime/gpu/StageNotices.hpp"
#include "runtime/lang/Error.hpp"

namespace rt::gpu {
namespace {

const char* const kInvalidIndex = "Invalid child index";

// The children not in `given` (sorted) slide to the back in their order, leaving the front
// slots, as many as `given` has, free.
void moveOthersBack(std::deque<Node*>& children, const std::vector<const Node*>& given) {
  auto others = children.end();
  for (auto it = children.end(); it != children.begin();) {
    --it;
    if (!std::binary_search(given.begin(), given.end(), *it, std::less<const Node*>())) *--others = *it;
  }
}

}  // namespace

Container::~Container() {
  // No notifications from a destructor: the children just lose their parent.
  for (Node* child : children_) child->parent_ = nullptr;
  children_.clear();
}

const Node* Container::checkNewChild(const Node* child) const {
  if (!child) throw Error("Container: no child given");
  if (child->isStage_) throw Error("Container: a stage cannot be a child");
  const Node* root = this;
  for (const Node* n = this; n; n = n->parent_) {
    if (n == child) throw Error("Container: a node cannot be added to itself or to one of its descendants");
    root = n;
  }
  return root;
}

Node* Container::addChild(Node* child) {
  const Node* root = checkNewChild(child);
  // A parentless node, as every view of a level being built, goes straight on top; no listener
  // runs before it is in, so the root found by the check still tells whether it joins a stage.
  if (!child->parent_) {
    children_.push_back(child);
    return adopt(child, root->isStage_);
  }
  return placeChild(child, child->parent_ == this ? children_.size() - 1 : children_.size());
}

Node* Container::addChildAt(Node* child, std::size_t index) {
  checkNewChild(child);
  return placeChild(child, index);
}

Node* Container::placeChild(Node* child, std::size_t index) {
  if (child->parent_ == this) {
    if (index >= children_.size()) throw Error(kInvalidIndex);
    setChildIndex(child, index);
    return child;
  }
  if (index > children_.size()) throw Error(kInvalidIndex);
  if (child->parent_) child->parent_->removeChild(child);
  // A listener of the removal may have moved the child again.
  if (child->parent_) child->parent_->unlink(child);
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())), child);
  return adopt(child, stage() != nullptr);
}

Node* Container::adopt(Node* child, bool onStage) {
  child->parent_ = this;
  if (onStage) StageNotices::added(*child);
  return child;
}

// Searched from both ends at once, so a child near either end is found at once.
std::deque<Node*>::iterator Container::position(const Node* child) noexcept {
  for (std::size_t front = 0, back = children_.size(); front < back; ++front) {
    if (children_[front] == child) return children_.begin() + static_cast<std::ptrdiff_t>(front);
    if (children_[--back] == child) return children_.begin() + static_cast<std::ptrdiff_t>(back);
  }
  return children_.end();
}

void Container::unlink(Node* child) noexcept {
  auto it = position(child);
  if (it != children_.end()) children_.erase(it);
  child->parent_ = nullptr;
}

void Container::removeChild(Node* child, bool dispose) {
  if (!child || child->parent_ != this) return;
  if (stage()) StageNotices::removed(*child);
  if (child->parent_ == this) unlink(child);
  if (dispose) child->dispose();
}

Node* Container::removeChildAt(std::size_t index, bool dispose) {
  if (index >= children_.size()) throw Error(kInvalidIndex);
  Node* child = children_[index];
  removeChild(child, dispose);
  return child;
}

void Container::removeChildren(bool dispose) {
  while (!children_.empty()) removeChildAt(0, dispose);
}

Node* Container::getChildAt(std::size_t index) const {
  if (index >= children_.size()) throw Error(kInvalidIndex);
  return children_[index];
}

Node* Container::getChildByName(std::string_view name) const {
  for (Node* child : children_)
    if (child->name() == name) return child;
  return nullptr;
}

int Container::getChildIndex(const Node* child) const noexcept {
  auto it = std::find(children_.begin(), children_.end(), child);
  return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
}

void Container::setChildIndex(Node* child, std::size_t index) {
  int from = getChildIndex(child);
  if (from < 0) throw Error("Container: the node is not a child of this container");
  if (index >= children_.size()) throw Error(kInvalidIndex);
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
}

void Container::putChildrenFirst(const std::vector<Node*>& order) {
  // Sorted once, the given nodes answer for every child whether it is one of them: no set of
  // their own and no second list of children to build.
  std::vector<const Node*> given(order.begin(), order.end());
  std::sort(given.begin(), given.end(), std::less<const Node*>());
  const bool distinct = std::adjacent_find(given.begin(), given.end()) == given.end();
  const bool children =
      std::all_of(order.begin(), order.end(), [this](const Node* n) { return n->parent_ == this; });
  if (!distinct || !children)
    throw Error("Container: putChildrenFirst takes distinct children of this container");
  if (order.size() < children_.size()) moveOthersBack(children_, given);
  std::copy(order.begin(), order.end(), children_.begin());
}

bool Container::contains(const Node* node) const noexcept {
  for (const Node* n = node; n; n = n->parent_)
    if (n == this) return true;
  return false;
}

void Container::dispose() {
  removeChildren(true);
  Node::dispose();
}

Rectangle Container::bounds(const Node* targetSpace) const {
  if (children_.empty()) {
    Point p = transformationMatrixTo(targetSpace).transformPoint({0, 0});
    return Rectangle{p.x, p.y, 0, 0};
  }
  double left = std::numeric_limits<double>::infinity(), top = left, right = -left, bottom = -left;
  for (const Node* child : children_) {
    Rectangle r = child->bounds(targetSpace);
    left = std::min(left, r.left());
    top = std::min(top, r.top());
    right = std::max(right, r.right());
    bottom = std::max(bottom, r.bottom());
  }
  return Rectangle{left, top, right - left, bottom - top};
}

Node* Container::hitTest(Point local) {
  if (!visible() || !touchable()) return nullptr;
  for (std::size_t i = children_.size(); i-- > 0;) {
    Node* child = children_[i];
    Matrix m = child->transformationMatrix();
    if (!m.invert()) continue;
    if (Node* hit = child->hitTest(m.transformPoint(local))) return touchGroup_ ? this : hit;
  }
  return nullptr;
}

void Container::draw(Painter& painter, const DrawState& parent) {
  if (!visible() || alpha() == 0) return;
  std::optional<ColorMatrixFilter> combined;
  DrawState state = childState(parent, combined);
  for (Node* child : children_) child->draw(painter, state);
}

}  // namespace rt::gpu
