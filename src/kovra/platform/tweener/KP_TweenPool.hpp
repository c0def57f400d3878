#pragma once
#include "kovra/platform/tweener/KP_TweenerBase.hpp"
#include "runtime/lang/FreeList.hpp"

class KP_Tweener;

// A reusable group of tweens owned by one object and stepped by the tweener it is attached
// to. When a step leaves it empty it completes (callback, then "KE_allTweensFinished") and
// pauses until a tween is added.
//
// Take pools with create() and give them back with destroy(): pools from the free list are
// never freed, so a callback may destroy the pool that is being stepped. A pool made with the
// constructor belongs to its owner; destroy() it rather than delete it during a step.
class KP_TweenPool : public KP_TweenerBase, public rt::Pooled {
  KOVRA_CLASS("kovra.platform.tweener::KP_TweenPool", KP_TweenerBase)
 public:
  KP_TweenPool();
  ~KP_TweenPool() override;

  // A pool from the free list, or a new one.
  static KP_TweenPool* create();
  static rt::FreeList<KP_TweenPool>& pool();

  // Detaches from the tweener, pauses, clears and goes back on the free list.
  void destroy() override;

  bool hasTweener() const noexcept { return tweener_ != nullptr; }
  KP_Tweener* tweener() const noexcept { return tweener_; }
  KP_TweenPool* next() const noexcept { return next_; }
  KP_TweenPool* prev() const noexcept { return prev_; }

 protected:
  void step(bool fromFrame) override;
  void tweenAdded() override { paused_ = false; }

 private:
  friend class KP_Tweener;

  KP_Tweener* tweener_ = nullptr;
  KP_TweenPool* next_ = nullptr;
  KP_TweenPool* prev_ = nullptr;
};
