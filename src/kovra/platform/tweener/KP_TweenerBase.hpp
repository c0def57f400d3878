#pragma once
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "kovra/platform/errors/KP_FirstFailure.hpp"
#include "kovra/platform/tweener/KP_TimeOptions.hpp"
#include "kovra/platform/tweener/KP_Tween.hpp"
#include "kovra/platform/tweener/KP_TweenObject.hpp"
#include "kovra/platform/tweener/KP_TweenProp.hpp"
#include "runtime/lang/EventDispatcher.hpp"

// The common part of tweeners and tween pools: one record (KP_TweenObject) per source, newest
// first, and all operations on tweens. Sources are identity keys; the tweener does not own them:
// an object that is destroyed while it has tweens must remove them first (remove(source)).
//
// Callbacks run inside a step and may add tweens, remove sources (their own included), clear
// or destroy this tweener; the step goes on safely. Tweens and records that end during a step
// are kept until the outermost step returns. A tweener itself must not be deleted from inside
// its own step: destroy() it instead.
//
// A step that meets a failure (a delayed tween whose property does not exist, a callback that
// throws) finishes for every other tween and then throws the first failure.
class KP_TweenerBase : public rt::EventDispatcher {
  KOVRA_CLASS("kovra.platform.tweener::KP_TweenerBase", rt::EventDispatcher)
 public:
  KP_TweenerBase();
  ~KP_TweenerBase() override;

  // Clears, drops what is left (priority tweens) without callbacks and the completion
  // callback. The tweener takes no more tweens afterwards.
  virtual void destroy();
  // The completion callback: called when the tweener runs empty; dropped after its call when
  // `removeAfterCall` is set.
  void addCompleteCallback(std::function<void()> callback, bool removeAfterCall = true);
  // One step: every tween moves one frame.
  void update() { step(false); }

  // A new tween bound to the source's record that is never stepped by the tweener.
  std::shared_ptr<KP_Tween> getTween(rt::Object* source, KP_TweenProps tweenOptions,
                                     KP_TimeOptions timeOptions = {}, int mode = 1);
  // A new running tween of `source`, first stepped by the next step. A given `delay` not above 0
  // makes it take its properties over from the source's older tweens. Throws KP_Error for a
  // property the source does not have.
  std::shared_ptr<KP_Tween> addTween(rt::Object* source, KP_TweenProps tweenOptions,
                                     KP_TimeOptions timeOptions = {}, int mode = 1);
  // Removes every tween not marked `priority`, without callbacks.
  void clear();
  // Calls `updateFunction` on each of the next `time` steps.
  std::shared_ptr<KP_Tween> addEnterFrame(double time, std::function<void()> updateFunction);
  // Calls `completeFunction` on the `time`-th step from now (0 counts as 1). Cancel it by
  // destroy() on the returned tween.
  std::shared_ptr<KP_Tween> addTimeout(double time, std::function<void()> completeFunction);
  std::shared_ptr<KP_Tween> addTimeoutFrom(rt::Object* source, double time,
                                           std::function<void()> completeFunction);
  // Every tween of the source not marked `priority`; nothing for a source without tweens.
  void remove(rt::Object* source);
  // Only the properties named by `tweenOptions`, as a newer tween would take them over.
  void remove(rt::Object* source, const KP_TweenProps& tweenOptions);
  void pause(rt::Object* source);
  void play(rt::Object* source, bool playAllTweens = false);
  // Pause or resume every record (not the tweens' own `paused`): delays stop counting too.
  void pauseAll();
  void playAll();
  // Back to frame 0 for every tween of the source; nothing else changes.
  void rewind(rt::Object* source);
  KP_TweenObject* getTweenObject(rt::Object* source) const;
  bool fastMode() const noexcept { return fastMode_; }
  // In fast mode a self-driven step runs twice.
  void setFastMode(bool on) noexcept { fastMode_ = on; }
  // No record is left.
  virtual bool isEmpty() const { return objectList_ == nullptr; }
  // A pool: its tweener skips it. A self-driven tweener: its frame handler is off.
  bool paused() const noexcept { return paused_; }
  KP_TweenObject* objectList() const noexcept { return objectList_; }

 protected:
  // The step; `fromFrame` is set only by a self-driven tweener's frame handler (fast mode).
  virtual void step(bool fromFrame);
  // New work arrived through addTween (timeouts and per-frame functions included).
  virtual void tweenAdded() {}
  virtual void removeTweenObject(KP_TweenObject& object);
  // Unlinks, destroys and unregisters a record; false when it was already removed.
  bool unlinkRecord(KP_TweenObject& object);
  // Takes the completion callback, drops it when `removeAfterCall` is set, calls it.
  void applyCompleteCallback();
  // A new empty registry, not paused: construction, and reuse of a pool.
  void reinitialize();

  bool paused_ = false;

 private:
  friend class KP_TweenObject;
  class WalkScope;

  std::shared_ptr<KP_Tween> makeTween(rt::Object* source, std::unique_ptr<rt::Object> ownedSource,
                                      KP_TweenProps& tweenOptions, KP_TimeOptions& timeOptions, int mode,
                                      bool takeOver, bool run);
  void requireSource(const rt::Object* source, const char* operation) const;
  void requireUsable() const;
  KP_TweenObject* find(const rt::Object* source) const;
  void walkRecords(KP_FirstFailure& failure);
  void walkTweens(KP_TweenObject& object, KP_FirstFailure& failure);
  void dropRecords();
  void parkTween(std::shared_ptr<KP_Tween> tween);
  void releaseParked();

  bool fastMode_ = false;
  bool removeAfterCall_ = false;
  bool destroyed_ = false;
  std::function<void()> completeCallback_;
  std::unordered_map<const rt::Object*, std::shared_ptr<KP_TweenObject>> dictonary_;
  KP_TweenObject* objectList_ = nullptr;

  int walkDepth_ = 0;
  std::vector<std::shared_ptr<KP_Tween>> parkedTweens_;
  std::vector<std::shared_ptr<KP_TweenObject>> parkedRecords_;
  std::vector<std::shared_ptr<KP_Tween>> releasingTweens_;
  std::vector<std::shared_ptr<KP_TweenObject>> releasingRecords_;
};
