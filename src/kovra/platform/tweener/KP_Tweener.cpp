/*
 * Steps attached pools and then the tweener's own tweens, switching a self-driven tweener's frame
 * handler on and off with its work. A new tween or pool leads to startController; removing the
 * last record while no pool is attached leads to complete. Pools form a doubly linked list, and
 * each one's tweener_ pointer tells whether it still belongs here.
 */
#include "kovra/platform/tweener/KP_Tweener.hpp"

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/errors/KP_FirstFailure.hpp"
#include "kovra/platform/tweener/KP_TweenPool.hpp"
#include "kovra/platform/tweener/KP_TweenerEvent.hpp"
#include "runtime/lang/NoDestroy.hpp"

KP_Tweener::KP_Tweener(bool autoUpdate) : autoUpdate_(autoUpdate), controller_(&rt::FrameHub::main()) {
  paused_ = true;  // no handler registered yet
}

KP_Tweener::~KP_Tweener() {
  handler_.remove();
  // Clears each pool's back pointer, so a pool that outlives this tweener does not call removePool
  // on it later.
  while (KP_TweenPool* p = poolList_) {
    poolList_ = p->next_;
    p->tweener_ = nullptr;
    p->next_ = nullptr;
    p->prev_ = nullptr;
  }
}

KP_Tweener& KP_Tweener::global() {
  static rt::NoDestroy<KP_Tweener> instance(true);
  return *instance;
}

void KP_Tweener::startTweener() {
  if (!autoUpdate_ || registered_ || !controller_) return;
  handler_ = controller_->add(
      "KP_Tweener", [this] { step(true); }, rt::FramePriority::Tweener);
  registered_ = true;
  paused_ = false;
}

void KP_Tweener::stopTweener() {
  if (!autoUpdate_) return;
  handler_.remove();
  registered_ = false;
  paused_ = true;
}

void KP_Tweener::startController() {
  startTweener();
  enabled_ = true;
}

void KP_Tweener::tweenAdded() {
  // stopTweener leaves enabled_ set, so new work does not resume a suspended tweener.
  if (autoUpdate_ && !enabled_) startController();
}

bool KP_Tweener::isEmpty() const { return KP_TweenerBase::isEmpty() && !poolList_; }

void KP_Tweener::complete() {
  // The handler goes off before anyone hears of it, so work added by the callback or a
  // listener starts it again.
  enabled_ = false;
  stopTweener();
  applyCompleteCallback();
  dispatchEvent(KP_TweenerEvent(std::string(KP_TweenerEvent::ALL_TWEENS_FINISHED)));
}

void KP_Tweener::removeTweenObject(KP_TweenObject& object) {
  // unlinkRecord returns false for a record already removed, so completion is not reported again
  // for it.
  if (unlinkRecord(object) && isEmpty()) complete();
}

void KP_Tweener::addPool(KP_TweenPool* pool) {
  if (!pool) throw KP_Error("Error: addPool needs a pool");
  if (pool->tweener_) pool->tweener_->removePool(pool);
  pool->prev_ = nullptr;
  pool->next_ = poolList_;
  if (poolList_) poolList_->prev_ = pool;
  poolList_ = pool;
  pool->tweener_ = this;
  if (autoUpdate_ && !enabled_) startController();
}

void KP_Tweener::removePool(KP_TweenPool* pool, bool dispose) {
  if (!pool || pool->tweener_ != this) return;
  if (pool->prev_)
    pool->prev_->next_ = pool->next_;
  else
    poolList_ = pool->next_;
  if (pool->next_) pool->next_->prev_ = pool->prev_;
  pool->tweener_ = nullptr;
  pool->next_ = nullptr;
  pool->prev_ = nullptr;
  // tweener_ is null by now, so the pool's destroy() does not detach a second time.
  if (dispose) pool->destroy();
}

void KP_Tweener::destroy() {
  stopTweener();
  controller_ = nullptr;
  KP_TweenerBase::destroy();
}

void KP_Tweener::step(bool fromFrame) {
  KP_FirstFailure failure;
  // Pools are never freed, but they may be detached or attached meanwhile: walk a snapshot
  // and step only those still attached here.
  std::vector<KP_TweenPool*> nested;
  // A step started from inside this walk gets its own vector, because clearing the shared one
  // would break the outer loop.
  std::vector<KP_TweenPool*>& pools = poolWalkDepth_ == 0 ? poolSnapshot_ : nested;
  pools.clear();
  for (KP_TweenPool* p = poolList_; p; p = p->next_) pools.push_back(p);
  ++poolWalkDepth_;
  for (KP_TweenPool* p : pools) {
    if (p->tweener_ != this || p->paused_) continue;
    failure.run([&] { p->step(fromFrame); });
  }
  --poolWalkDepth_;
  // In fast mode this calls step(false), which walks the pools again too.
  failure.run([&] { KP_TweenerBase::step(fromFrame); });
  failure.rethrow();
}
