#include "kovra/platform/tweener/KP_TweenPool.hpp"

#include "kovra/platform/errors/KP_FirstFailure.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"
#include "kovra/platform/tweener/KP_TweenerEvent.hpp"
#include "runtime/lang/NoDestroy.hpp"

KP_TweenPool::KP_TweenPool() = default;

KP_TweenPool::~KP_TweenPool() {
  if (tweener_) tweener_->removePool(this);
}

rt::FreeList<KP_TweenPool>& KP_TweenPool::pool() {
  static rt::NoDestroy<rt::FreeList<KP_TweenPool>> list;
  return *list;
}

KP_TweenPool* KP_TweenPool::create() {
  if (KP_TweenPool* reused = pool().pop()) {
    reused->reinitialize();
    // A new owner starts without the last owner's listeners or fast mode.
    reused->removeAllEventListeners();
    reused->setFastMode(false);
    return reused;
  }
  return pool().make();
}

void KP_TweenPool::destroy() {
  if (tweener_) tweener_->removePool(this);
  paused_ = true;
  next_ = nullptr;
  prev_ = nullptr;
  KP_TweenerBase::destroy();
  pool().push(this);
}

void KP_TweenPool::step(bool fromFrame) {
  KP_FirstFailure failure;
  failure.run([&] { KP_TweenerBase::step(fromFrame); });
  // Paused first, so a tween added by the callback or a listener runs; an already paused pool
  // (destroyed during the step, or completed by a fast-mode second run) does not report again.
  if (!objectList() && !paused_) {
    paused_ = true;
    applyCompleteCallback();
    dispatchEvent(KP_TweenerEvent(std::string(KP_TweenerEvent::ALL_TWEENS_FINISHED)));
  }
  failure.rethrow();
}
