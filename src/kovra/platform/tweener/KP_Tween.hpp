#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "kovra/platform/tweener/KP_EaseFunction.hpp"
#include "kovra/platform/tweener/KP_Easing.hpp"
#include "kovra/platform/tweener/KP_TimeOptions.hpp"
#include "kovra/platform/tweener/KP_TweenOptions.hpp"
#include "kovra/platform/tweener/KP_TweenProp.hpp"
#include "runtime/lang/Property.hpp"

class KP_TweenObject;
class KP_TweenerBase;

// One tween: moves named properties of one source from start to end values over `time`
// frames, one frame per step of its tweener. Only the tweeners make tweens.
//
// The tweener returns tweens as shared pointers. A caller may keep one as long as it likes,
// also after the tween has ended or its tweener was destroyed, and change its public fields
// (`paused`, say); an ended tween simply does nothing more. Driving a tween by hand
// (`nextFrame`) needs its source to be alive and the shared pointer held for the call.
class KP_Tween {
  struct Key {
    explicit Key() = default;
  };

 public:
  KP_Tween(Key, std::shared_ptr<KP_TweenObject> object, KP_TweenProps tweenOptions,
           KP_TimeOptions timeOptions, int mode);
  KP_Tween(const KP_Tween&) = delete;
  KP_Tween& operator=(const KP_Tween&) = delete;
  ~KP_Tween();

  // The fields the time options set; a caller may change them on a running tween.
  KP_EaseFunction ease = &KP_Easing::linear;
  bool rounded = false;                     // values rounded to whole numbers, halves up
  bool paused = false;                      // the tweener skips this tween
  bool repeat = false;                      // at the end, go on from frame 0
  bool reverse = false;                     // at the end, run back to frame 0
  bool invisible = false;                   // when the tween stops, hide the source
  bool removeChild = false;                 // when the tween stops, take the source out of its parent
  bool priority = false;                    // survives its tweener's clear()
  std::function<void()> onComplete;         // the frame reached the time (not when repeating)
  std::function<void()> onUpdate;           // after every step
  std::function<void()> onBegin;            // a delayed tween starts
  std::function<void()> onReverse;          // a reversing tween turns back
  std::function<void()> onReverseComplete;  // a reversing tween is back at frame 0
  double time = 2;                          // length in frames

  bool recalc() const noexcept { return recalc_; }
  bool reverseMode() const noexcept { return reverseMode_; }
  int mode() const noexcept { return mode_; }
  int delay() const noexcept { return delay_; }
  int frame() const noexcept { return frame_; }
  // The tween list of the source; it outlives its tweener as long as this tween is kept.
  KP_TweenObject* object() const noexcept { return object_.get(); }
  // The caller's property options as they stand: "init_" keys of a delayed tween and
  // properties taken over by newer tweens are gone.
  const KP_TweenProps& tweenOptions() const noexcept { return tweenOptions_; }
  bool optionsRead() const noexcept { return optionsRead_; }
  const KP_TweenOptions& initList() const noexcept { return initList_; }
  const KP_TweenOptions& endList() const noexcept { return endList_; }
  KP_Tween* next() const noexcept { return next_; }
  KP_Tween* prev() const noexcept { return prev_; }
  // In its source's tween list (not yet stopped or removed).
  bool linked() const noexcept { return self_ != nullptr; }
  bool destroyed() const noexcept { return destroyed_; }

  // Drops the values and callbacks and unlinks the tween; it never runs again.
  void destroy();
  // Moving by hand: one frame in the current direction, or against it, then the step; nothing
  // when the frame cannot move. They ignore `paused`.
  void nextFrame();
  void prevFrame();
  // Counts `delay` down by one while it is above 0; at 0 clears `paused`.
  void delayTick();

 private:
  friend class KP_TweenObject;
  friend class KP_TweenerBase;

  struct Channel {
    rt::PropertyRef ref;
    double start;
    double change;
    double end;    // the given end value, written as it is for a Boolean
    bool boolean;  // written only once the frame has reached the time
  };

  // The tweener's step: counts the delay or moves the frame, then runs update().
  void advance();
  void update();
  void removeParameter(std::string_view parameter);
  void recalcOptions();
  void calcPreInitOptions();
  void writeValues();
  double valueAt(const Channel& channel) const;
  void stopTween();
  // Runs one callback; true when the call destroyed this tween.
  bool run(std::function<void()> KP_Tween::*callback);

  bool recalc_ = false;
  bool reverseMode_ = false;
  bool optionsRead_ = false;
  bool destroyed_ = false;
  int mode_;
  int delay_ = 0;
  int frame_ = 0;
  std::shared_ptr<KP_TweenObject> object_;
  KP_TweenProps tweenOptions_;
  KP_TweenOptions initList_;
  KP_TweenOptions endList_;
  std::vector<Channel> channels_;  // one per name of the list, in its order
  KP_Tween* next_ = nullptr;
  KP_Tween* prev_ = nullptr;
  std::shared_ptr<KP_Tween> self_;  // the list's hold on the tween while it is linked
};
