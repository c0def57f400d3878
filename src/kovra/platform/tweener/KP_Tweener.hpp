#pragma once
#include <vector>

#include "kovra/platform/tweener/KP_TweenerBase.hpp"
#include "runtime/stage/FrameHub.hpp"

class KP_TweenPool;

// A tweener with attached tween pools. One made with the default constructor is stepped by its
// owner's update(). The global tweener, `KP_Tweener::global()`, drives itself on the main frame
// hub: its handler runs from the first tween or pool added until it runs empty.
//
// Its step: every attached, unpaused pool, the most recently attached first, then its own
// tweens. Pools attached during a step wait for the next one.
class KP_Tweener : public KP_TweenerBase {
  KOVRA_CLASS("kovra.platform.tweener::KP_Tweener", KP_TweenerBase)
 public:
  // Tween modes: properties of the source, of its colour transform, of its sound transform.
  static constexpr int BASIC = 1;
  static constexpr int COLOR = 2;
  static constexpr int SOUND = 3;

  explicit KP_Tweener(bool autoUpdate = false);
  ~KP_Tweener() override;

  // The process-wide self-driven tweener.
  static KP_Tweener& global();

  // Attaches a pool at the front, first detaching it from the tweener it was attached to.
  void addPool(KP_TweenPool* pool);
  // Detaches a pool attached to this tweener (anything else is ignored), destroying it when
  // `dispose` is set.
  void removePool(KP_TweenPool* pool, bool dispose = false);
  // Suspend and resume a self-driven tweener's frame handler; nothing for other tweeners.
  void stopTweener();
  void startTweener();

  // Also stops the frame handler for good. Attached pools stay attached.
  void destroy() override;
  // Neither records nor pools are left.
  bool isEmpty() const override;

  // Work has started the self-driven handler (running or suspended).
  bool enabled() const noexcept { return enabled_; }
  bool autoUpdate() const noexcept { return autoUpdate_; }
  KP_TweenPool* poolList() const noexcept { return poolList_; }

 protected:
  void step(bool fromFrame) override;
  void tweenAdded() override;
  void removeTweenObject(KP_TweenObject& object) override;

 private:
  void startController();
  void complete();

  bool enabled_ = false;
  bool autoUpdate_;
  bool registered_ = false;
  KP_TweenPool* poolList_ = nullptr;
  rt::FrameHub* controller_;
  rt::FrameHandle handler_;
  int poolWalkDepth_ = 0;
  std::vector<KP_TweenPool*> poolSnapshot_;
};
