/*
 * Recycles display-list nodes through a free list: release() detaches a node and puts it back, and
 * take() resets it before handing it out again. The remaining methods are shorthands over the
 * runtime's transform and child calls.
 */
#include "kovra/platform/display/objects/KP_BmdContainer.hpp"

#include "kovra/platform/display/objects/KP_NodeReset.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/lang/NoDestroy.hpp"

rt::FreeList<KP_BmdContainer>& KP_BmdContainer::pool() {
  static rt::NoDestroy<rt::FreeList<KP_BmdContainer>> list;
  return *list;
}

KP_BmdContainer* KP_BmdContainer::take() {
  KP_BmdContainer* node = pool().pop();
  if (!node) return pool().make();
  node->resetContainer();
  return node;
}

void KP_BmdContainer::release() {
  removeAll();
  if (parent()) parent()->removeChild(*this);
  removeAllEventListeners();
  // Pushed last, because the next take() may hand the node out again and it must have no parent,
  // children or listeners by then.
  pool().push(this);
}

void KP_BmdContainer::resetContainer() {
  KP_NodeReset::bmd(*this);
  graphics().clear();
  setMouseEnabled(true);
  setMouseChildren(true);
  type_.clear();
  name_.clear();
  smoothing_ = false;
  debugMode = false;
}

// Children are only detached here, neither destroyed nor released.
void KP_BmdContainer::removeAll() {
  while (numChildren() > 0) removeChildAt(0);
}

// Does not return the node to its free list; that is the work of release().
void KP_BmdContainer::removeFromParent(bool destroy) {
  if (parent()) parent()->removeChild(*this);
  if (destroy) this->destroy();
}

void KP_BmdContainer::setPosition(int x, int y) {
  setX(x);
  setY(y);
}

void KP_BmdContainer::setScale(double scale) {
  setScaleX(scale);
  setScaleY(scale);
}

void KP_BmdContainer::setSize(int width, int height) {
  setWidth(width);
  setHeight(height);
}

std::string KP_BmdContainer::toString() const { return name_ + " : " + type_; }
