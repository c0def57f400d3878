/*
 * Groups views under one container node of the active back end. Two lists run side by side,
 * children_ with the views and the node's own list with their nodes, and adding, removing and
 * reordering update both. The node list can be the longer one, as nodes may be put in by hand, so
 * insert positions are clamped to the size of children_. An addition is checked first, then the
 * view leaves its old parent, then node, parent link and list follow.
 */
#include "kovra/platform/display/views/KP_ViewContainer.hpp"

#include <algorithm>
#include <string>

#include "kovra/platform/data/KP_SpareVectors.hpp"
#include "kovra/platform/display/views/KP_ClipController.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_KovraClip.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/lang/NoDestroy.hpp"

rt::FreeList<KP_ViewContainer>& KP_ViewContainer::containerPool() {
  static rt::NoDestroy<rt::FreeList<KP_ViewContainer>> list;
  return *list;
}

KP_ViewContainer* KP_ViewContainer::create() {
  KP_ViewContainer* container = containerPool().pop();
  if (!container) {
    FactoryPermission permission;
    // The constructor has already taken a node, so the steps below are for pooled containers.
    return containerPool().make();
  }
  // A reused container starts like a new one.
  container->locked_ = false;
  container->removeAllEventListeners();
  container->takeNode();
  return container;
}

KP_ViewContainer::KP_ViewContainer(const rt::ClassInfo& built) : KP_View(built) {
  guardFactory(built, staticClassInfo());
  takeNode();
}

// disposeContainer() is called in place of dispose(), which could push the dying container into
// the pool.
KP_ViewContainer::~KP_ViewContainer() {
  KP_View::removeFromParent(false);
  disposeContainer();
  KP_SpareVectors<KP_View*>::keep(std::move(children_));
}

void KP_ViewContainer::takeNode() {
  if (gpuMode) {
    gpuContainer_ = KP_GpuContainer::take();
    setGpuView(gpuContainer_);
  } else {
    bmdContainer_ = KP_BmdContainer::take();
    setBmdView(bmdContainer_);
  }
}

KP_GpuContainer& KP_ViewContainer::gpuBox() const {
  if (!gpuContainer_) gpuNode();  // throws the view's no-node error
  return *gpuContainer_;
}

KP_BmdContainer& KP_ViewContainer::bmdBox() const {
  if (!bmdContainer_) bmdNode();
  return *bmdContainer_;
}

void KP_ViewContainer::dispose() {
  disposeContainer();
  if (isNotExtended(staticClassInfo())) containerPool().push(this);
}

void KP_ViewContainer::disposeContainer() {
  if (gpuContainer_)
    while (gpuContainer_->numChildren() > 0) gpuContainer_->removeChildAt(0, true);
  if (bmdContainer_)
    while (bmdContainer_->numChildren() > 0) bmdContainer_->removeChildAt(0);
  // The child views are let go, not disposed. A child disposed earlier stays in this list and may
  // since have joined another container, so its link is cleared only if it still points here.
  for (KP_View* child : children_)
    if (child->parent() == this) child->setParent(nullptr);
  KP_View::dispose();
  children_.clear();
  if (KP_GpuContainer* node = std::exchange(gpuContainer_, nullptr)) {
    // Must come before the release, after which another container can take the same node.
    KP_ClipController::forgetNode(node);
    node->release();
  }
  if (KP_BmdContainer* node = std::exchange(bmdContainer_, nullptr)) {
    KP_ClipController::forgetNode(node);
    node->release();
  }
}

KP_ViewContainer* KP_ViewContainer::createViewContainer(int x, int y) {
  KP_ViewContainer* container = create();
  container->setX(x);
  container->setY(y);
  addView(container);
  return container;
}

KP_SpriteView* KP_ViewContainer::createSpriteView(const rt::ClassInfo& className, bool smoothing, int x,
                                                  int y) {
  KP_SpriteView* view = KP_SpriteView::create(className, smoothing);
  view->setX(x);
  view->setY(y);
  addView(view);
  return view;
}

KP_ClipView* KP_ViewContainer::createClipView(const rt::ClassInfo& className, bool smoothing, int fps, int x,
                                              int y) {
  KP_ClipView* view = KP_ClipView::create(className, smoothing, fps);
  view->setX(x);
  view->setY(y);
  addView(view);
  return view;
}

KP_KovraClip* KP_ViewContainer::createKovraClip(std::string_view name, bool smoothing, int x, int y) {
  KP_KovraClip* clip = KP_KovraClip::make(name, smoothing);
  clip->setX(x);
  clip->setY(y);
  addView(clip);
  return clip;
}

template <class View>
View& KP_ViewContainer::requireView(View* view, const char* operation) const {
  if (!view) throw KP_Error(std::string(className()) + "." + operation + ": no view given");
  return *view;
}

namespace {

// Whether `node` is `from` or one of its parents: only such a node holds `from`. A walk up
// the few parents costs less than asking the node whether it is a container.
template <class Node>
bool onPathUp(const Node* from, const Node* node) {
  for (const Node* n = from; n; n = n->parent())
    if (n == node) return true;
  return false;
}

}  // namespace

// Walks from this container's node up to the root, looking for the view's node. If A holds B,
// adding A to B meets A on the way up and throws, as it would close a loop. Fetching both nodes
// also proves that they exist, so the attach methods can use the view's pointers unchecked.
void KP_ViewContainer::checkCanHold(const KP_View& view) const {
  const bool nests = gpuMode ? onPathUp<rt::gpu::Node>(&gpuBox(), &view.gpuNode())
                             : onPathUp<rt::DisplayObject>(&bmdBox(), &view.bmdNode());
  if (nests)
    throw KP_Error(std::string(className()) + ": a view cannot be added to itself or to a view inside it");
}

// Goes by the node's parent, not the view's, since either can be changed without the other.
bool KP_ViewContainer::holdsNodeOf(const KP_View& view) const {
  if (gpuMode) return view.gpuView() && view.gpuView()->parent() == gpuContainer_;
  return view.bmdView() && view.bmdView()->parent() == bmdContainer_;
}

void KP_ViewContainer::attachNode(KP_View& view, std::uint32_t index) {
  if (gpuMode)
    gpuBox().addChildAt(view.gpuView(), index);
  else
    bmdBox().addChildAt(*view.bmdView(), index);
}

void KP_ViewContainer::attachOnTop(KP_View& view) {
  if (gpuMode)
    gpuBox().addChild(view.gpuView());
  else
    bmdBox().addChild(*view.bmdView());
}

void KP_ViewContainer::detachNode(KP_View& view) {
  if (!holdsNodeOf(view)) return;
  if (gpuMode)
    gpuContainer_->removeChild(view.gpuView());
  else
    bmdContainer_->removeChild(*view.bmdView());
}

KP_View* KP_ViewContainer::addView(KP_View* view) {
  KP_View& v = requireView(view, "addView");
  checkCanHold(v);
  // Must happen before setParent(this), or it would take the view out of this container and not
  // the old one. A view that is already here is moved to the top and not listed twice.
  if (v.parent()) v.removeFromParent();
  attachOnTop(v);
  v.setParent(this);
  KP_SpareVectors<KP_View*>::reuse(children_);
  children_.push_back(&v);
  return &v;
}

KP_View* KP_ViewContainer::addViewAt(KP_View* view, std::uint32_t index) {
  KP_View& v = requireView(view, "addViewAt");
  checkCanHold(v);
  // Checked before the view leaves its old parent, so a bad index changes nothing.
  const std::size_t count =
      (gpuMode ? gpuBox().numChildren() : bmdBox().numChildren()) - (holdsNodeOf(v) ? 1 : 0);
  if (index > count) throw KP_Error(INVALID_CHILD_INDEX);
  if (v.parent()) v.removeFromParent();
  attachNode(v, index);
  v.setParent(this);
  KP_SpareVectors<KP_View*>::reuse(children_);
  // With five nodes but three listed views, index 4 is clamped to 3, the end of the list.
  children_.insert(children_.begin() + std::min<std::size_t>(index, children_.size()), &v);
  return &v;
}

// A view held by another container keeps its node's place and its parent link. Disposal comes last
// because it can put the view into its pool.
void KP_ViewContainer::removeView(KP_View* view, bool dispose) {
  KP_View& v = requireView(view, "removeView");
  detachNode(v);
  if (v.parent() == this) v.setParent(nullptr);
  auto it = std::find(children_.begin(), children_.end(), &v);
  if (it != children_.end()) children_.erase(it);
  if (dispose) v.dispose();
}

// The index counts listed views. With `dispose` set, the returned view is already disposed and may
// be in its pool.
KP_View* KP_ViewContainer::removeViewAt(std::uint32_t index, bool dispose) {
  if (index >= children_.size()) throw KP_Error(INVALID_CHILD_INDEX);
  KP_View* view = children_[index];
  removeView(view, false);
  if (dispose) view->dispose();
  return view;
}

void KP_ViewContainer::removeAll(bool dispose) {
  while (numChildren() != 0) removeViewAt(0, dispose);
}

KP_View* KP_ViewContainer::getViewAt(std::uint32_t index) const {
  if (index >= children_.size()) throw KP_Error(INVALID_CHILD_INDEX);
  return children_[index];
}

// Counts among the nodes, so the result can differ from the view's place in children_.
int KP_ViewContainer::getChildIndex(const KP_View* child) const {
  const KP_View& c = requireView(child, "getChildIndex");
  if (gpuMode) return gpuBox().getChildIndex(c.gpuView());
  return static_cast<int>(bmdBox().getChildIndex(c.bmdNode()));
}

// The node moves first, so a view without a node throws before the list changes. In [A, B, C],
// moving A to 2 erases it and inserts at min(2, 2), giving [B, C, A].
void KP_ViewContainer::setChildIndex(KP_View* view, std::uint32_t index) {
  KP_View& v = requireView(view, "setChildIndex");
  if (gpuMode)
    gpuBox().setChildIndex(&v.gpuNode(), index);
  else
    bmdBox().setChildIndex(v.bmdNode(), index);
  auto it = std::find(children_.begin(), children_.end(), &v);
  if (it == children_.end() || static_cast<std::size_t>(it - children_.begin()) == index) return;
  children_.erase(it);
  children_.insert(children_.begin() + std::min<std::size_t>(index, children_.size()), &v);
}

// Looks one level down: a view inside a nested container is not found.
bool KP_ViewContainer::contains(const KP_View* child) const { return child && child->parent() == this; }

void KP_ViewContainer::setLocked(bool value) {
  if (gpuMode) {
    gpuBox().setTouchable(!value);
  } else {
    // The display list takes two flags, one for the container itself and one for what it holds; on
    // the GPU one flag is set.
    bmdBox().setMouseEnabled(!value);
    bmdBox().setMouseChildren(!value);
  }
  locked_ = value;
}
