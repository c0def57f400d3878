/*
 * Keeps the ordered child list in step with each child's parent and stage pointers. Adding and
 * removing end in insert and removeChildAt, which first finish the change to the list and pointers
 * and only then send stage events, so a listener sees the tree in its new state. Those listeners
 * may change the tree again, so sizes and indices read before an event may no longer hold after
 * it.
 */
#include "runtime/display/DisplayObjectContainer.hpp"

#include <algorithm>
#include <unordered_set>

#include "runtime/lang/Error.hpp"
#include "runtime/lang/Numbers.hpp"

namespace rt {
namespace {

void collect(DisplayObject& root, std::vector<DisplayObject*>& into) {
  into.push_back(&root);
  if (auto* container = dynamic_cast<DisplayObjectContainer*>(&root))
    for (DisplayObject* child : container->children()) collect(*child, into);
}

std::string count(std::size_t n) { return numberToText(static_cast<std::int64_t>(n)); }

}  // namespace

// Children outlive the container, so their links to it and to the stage are cleared, without
// events. The base destructor then takes the container out of its own parent.
DisplayObjectContainer::~DisplayObjectContainer() {
  for (DisplayObject* child : children_) {
    child->parent_ = nullptr;
    setStageOfSubtree(*child, nullptr);
  }
}

// Sends nothing; the whole subtree gets its new stage before the first listener runs.
void DisplayObjectContainer::setStageOfSubtree(DisplayObject& root, DisplayStage* stage) noexcept {
  root.stage_ = stage;
  if (auto* container = dynamic_cast<DisplayObjectContainer*>(&root))
    for (DisplayObject* child : container->children_) setStageOfSubtree(*child, stage);
}

// The stage test skips an object that an earlier listener has moved off or back on. The snapshot
// holds plain pointers, so a listener must not destroy an object of this subtree.
void DisplayObjectContainer::notifyStage(DisplayObject& root, std::string_view type,
                                         const DisplayStage* expected) {
  std::vector<DisplayObject*> snapshot;
  collect(root, snapshot);
  for (DisplayObject* object : snapshot)
    if (object->stage_ == expected) object->dispatchEvent(Event(std::string(type)));
}

DisplayObject& DisplayObjectContainer::addChild(DisplayObject& child) {
  // A child already here is counted in the size, so its top place is one lower; the size is then
  // at least 1 and cannot wrap.
  return addChildAt(child, child.parent_ == this ? children_.size() - 1 : children_.size());
}

// The checks come before the first change, so a refused call leaves both parents as they were.
DisplayObject& DisplayObjectContainer::addChildAt(DisplayObject& child, std::size_t index) {
  if (&child == this) throw Error("addChild: a container cannot contain itself");
  // A cycle would make the recursive walks over children endless.
  if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(&child);
      asContainer && asContainer->contains(*this))
    throw Error("addChild: the child is an ancestor of the container");
  if (child.parent_ == this) {
    // With three children, index 3 means the top, which for a child already in the list is place
    // 2.
    setChildIndex(child, std::min(index, children_.size() - 1));
    return child;
  }
  if (index > children_.size())
    throw Error("addChildAt: index " + count(index) + " is beyond the child count " +
                count(children_.size()));
  // A child moved between two containers on a stage gets the removed event first, then the added
  // one.
  if (child.parent_) child.parent_->removeChild(child);
  insert(child, std::min(index, children_.size()));  // a listener of the removal may have changed the list
  return child;
}

void DisplayObjectContainer::insert(DisplayObject& child, std::size_t index) {
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), &child);
  child.parent_ = this;
  if (stage_) {
    setStageOfSubtree(child, stage_);
    notifyStage(child, kAddedToStage, stage_);
  }
}

// Leaves stage_ alone and sends nothing, which lets a destructor use it; removeChildAt does the
// rest.
void DisplayObjectContainer::unlink(DisplayObject& child) noexcept {
  auto it = std::find(children_.begin(), children_.end(), &child);
  if (it != children_.end()) children_.erase(it);
  child.parent_ = nullptr;
}

DisplayObject& DisplayObjectContainer::removeChild(DisplayObject& child) {
  return removeChildAt(getChildIndex(child));
}

DisplayObject& DisplayObjectContainer::removeChildAt(std::size_t index) {
  DisplayObject& child = getChildAt(index);
  // Read before the tree changes, since an object that was not on a stage gets no removal event.
  bool wasOnStage = child.stage_ != nullptr;
  unlink(child);
  if (wasOnStage) {
    setStageOfSubtree(child, nullptr);
    notifyStage(child, kRemovedFromStage, nullptr);
  }
  return child;
}

// Taken from the top, so no remaining child shifts. The size is read afresh each time, and
// children added by a listener are removed too.
void DisplayObjectContainer::removeChildren() {
  while (!children_.empty()) removeChildAt(children_.size() - 1);
}

DisplayObject& DisplayObjectContainer::getChildAt(std::size_t index) const {
  if (index >= children_.size())
    throw Error("getChildAt: index " + count(index) + " is beyond the last child (" +
                count(children_.size()) + " children)");
  return *children_[index];
}

DisplayObject* DisplayObjectContainer::getChildByName(std::string_view name) const noexcept {
  for (DisplayObject* child : children_)
    if (child->name() == name) return child;
  return nullptr;
}

std::size_t DisplayObjectContainer::getChildIndex(const DisplayObject& child) const {
  auto it = std::find(children_.begin(), children_.end(), &child);
  if (it == children_.end()) throw Error("getChildIndex: the object is not a child of this container");
  return static_cast<std::size_t>(it - children_.begin());
}

// `index` is the place after the move: in A, B, C, moving A to 2 erases it, leaving B, C, and
// inserts it at the end.
void DisplayObjectContainer::setChildIndex(DisplayObject& child, std::size_t index) {
  std::size_t from = getChildIndex(child);
  if (index >= children_.size())
    throw Error("setChildIndex: index " + count(index) + " is beyond the last child (" +
                count(children_.size()) + " children)");
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(from));
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), &child);
}

// Checks the whole order before building the new list. With children A, B, C, D, the order C, A
// gives C, A, B, D.
void DisplayObjectContainer::putChildrenFirst(const std::vector<DisplayObject*>& order) {
  std::unordered_set<const DisplayObject*> first;
  for (const DisplayObject* child : order)
    if (child->parent_ != this || !first.insert(child).second)
      throw Error("putChildrenFirst: every object must be a distinct child of this container");
  std::vector<DisplayObject*> children = order;
  for (DisplayObject* child : children_)
    if (!first.count(child)) children.push_back(child);
  children_ = std::move(children);
}

// Walks up from the object, so the cost is its depth and not the size of this subtree.
bool DisplayObjectContainer::contains(const DisplayObject& object) const noexcept {
  for (const DisplayObject* p = &object; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

}  // namespace rt
