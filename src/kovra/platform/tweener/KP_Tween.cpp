/*
 * A step moves the frame and calls update(), which writes the values of that frame and then runs
 * the callbacks. An undelayed tween reads its start and change values in the constructor; a
 * delayed one writes its init_ values there and reads the rest on the step after the delay has run
 * out. Colour and sound tweens work on a copy of the source's transform and hand it back.
 * Callbacks and target calls may destroy the tween, so destroyed_ is tested again before the step
 * goes on.
 */
#include "kovra/platform/tweener/KP_Tween.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/tweener/KP_ColorTransformCopy.hpp"
#include "kovra/platform/tweener/KP_ColorTransformTarget.hpp"
#include "kovra/platform/tweener/KP_SoundTransformCopy.hpp"
#include "kovra/platform/tweener/KP_SoundTransformTarget.hpp"
#include "kovra/platform/tweener/KP_TweenObject.hpp"
#include "kovra/platform/tweener/KP_TweenTarget.hpp"
#include "runtime/lang/Numbers.hpp"

namespace {

constexpr std::string_view kInitPrefix = "init_";
constexpr int kBasic = 1;
constexpr int kColor = 2;
constexpr int kSound = 3;

// Must pass before a Target is built, because Target uses the colour or sound pointer without a
// null test.
void requireMode(int mode, const KP_TweenObject& object) {
  const rt::Object& source = *object.source();
  if (mode == kBasic) return;
  if (mode == kColor && !object.colorTarget())
    throw KP_Error("Error: a colour tween needs a source with a colour transform, not " + source.toString());
  if (mode == kSound && !object.soundTarget())
    throw KP_Error("Error: a sound tween needs a source with a sound transform, not " + source.toString());
  if (mode < kBasic || mode > kSound) throw KP_Error("Error: unknown tween mode " + rt::numberToText(mode));
}

// The object a tween reads and writes: the source, or a copy of its transform, which
// `writeBack` hands back to the source.
class Target {
 public:
  Target(int mode, KP_TweenObject& object) : mode_(mode), object_(object) {
    if (mode == kColor) color_.value = object.colorTarget()->colorTransform();
    if (mode == kSound) sound_.value = object.soundTarget()->soundTransform();
  }
  rt::Object& get() {
    if (mode_ == kColor) return color_;
    if (mode_ == kSound) return sound_;
    return *object_.source();
  }
  void writeBack() {
    if (mode_ == kColor) object_.colorTarget()->setColorTransform(color_.value);
    if (mode_ == kSound) object_.soundTarget()->setSoundTransform(sound_.value);
  }

 private:
  int mode_;
  KP_TweenObject& object_;
  KP_ColorTransformCopy color_;
  KP_SoundTransformCopy sound_;
};

}  // namespace

KP_Tween::KP_Tween(Key, std::shared_ptr<KP_TweenObject> object, KP_TweenProps tweenOptions,
                   KP_TimeOptions timeOptions, int mode)
    : mode_(mode), object_(std::move(object)), tweenOptions_(std::move(tweenOptions)) {
  requireMode(mode_, *object_);
  auto& o = timeOptions;
  if (o.time) {
    // A tween of no finite length would run for ever without telling anyone.
    if (!std::isfinite(*o.time))
      throw KP_Error("Error: a tween's time must be a finite number of frames, not " +
                     rt::numberToText(*o.time));
    time = *o.time;
  }
  if (o.delay) delay_ = std::max(0, rt::toInt32(*o.delay));  // a negative delay starts at once
  if (o.ease) {
    if (!*o.ease) throw KP_Error("Error: a tween's ease option is an empty function");
    ease = *o.ease;
  }
  if (o.reverse) reverse = *o.reverse;
  if (o.repeat) repeat = *o.repeat;
  if (o.rounded) rounded = *o.rounded;
  if (o.invisible) invisible = *o.invisible;
  if (o.removeChild) removeChild = *o.removeChild;
  if (o.priority) priority = *o.priority;
  if (o.paused) paused = *o.paused;
  onComplete = std::move(o.onComplete);
  onUpdate = std::move(o.onUpdate);
  onBegin = std::move(o.onBegin);
  onReverse = std::move(o.onReverse);
  onReverseComplete = std::move(o.onReverseComplete);
  if (delay_ == 0)
    recalcOptions();
  else
    calcPreInitOptions();
}

KP_Tween::~KP_Tween() = default;

void KP_Tween::destroy() {
  if (destroyed_) return;
  // Makes a second call return at once and keeps run() from putting the callback it is running
  // back in its slot.
  destroyed_ = true;
  onComplete = nullptr;
  onUpdate = nullptr;
  onBegin = nullptr;
  onReverse = nullptr;
  onReverseComplete = nullptr;
  channels_.clear();
  initList_ = KP_TweenOptions();
  endList_ = KP_TweenOptions();
  optionsRead_ = false;
  object_->remove(*this);
}

// Everything is built in locals and moved into the fields at the end, so an exception leaves the
// old lists and channels whole. For x at 10 with end option 50, the channel gets start 10, change
// 40 and end 50.
void KP_Tween::recalcOptions() {
  Target target(mode_, *object_);
  KP_TweenOptions changes;
  changes.parseEndOptions(tweenOptions_, target.get());
  KP_TweenOptions starts;
  starts.parseInitOptions(changes, target.get());
  std::vector<Channel> channels;
  channels.reserve(changes.list().size());
  for (const std::string& name : changes.list()) {
    rt::PropertyRef ref = KP_TweenOptions::resolve(target.get(), name, name);
    double end = 0;
    for (const KP_TweenProp& option : tweenOptions_)
      if (option.name == name && !option.isColor()) end = option.number();
    bool boolean = mode_ == kBasic && ref.kind() == rt::PropertyKind::Boolean;
    channels.push_back({ref, starts.value(name), changes.value(name), end, boolean});
  }
  endList_ = std::move(changes);
  initList_ = std::move(starts);
  channels_ = std::move(channels);
  optionsRead_ = true;
}

// Writes the init_ values before the wait begins and then drops those options, so recalcOptions()
// takes as start whatever the property holds when the delay is over, not the init_ value again.
void KP_Tween::calcPreInitOptions() {
  Target target(mode_, *object_);
  bool wrote = false;
  for (const KP_TweenProp& option : tweenOptions_) {
    if (!option.name.starts_with(kInitPrefix)) continue;
    std::string_view name = std::string_view(option.name).substr(kInitPrefix.size());
    rt::PropertyRef ref = KP_TweenOptions::resolve(target.get(), name, option.name);
    if (option.isColor())
      throw KP_Error("Error: tween option " + option.name + " needs a number, not a colour");
    target.get().writeProperty(ref, option.number());
    wrote = true;
  }
  // A delayed tween's start values reach a transform's owner now, as they reach a plain source.
  if (wrote) target.writeBack();
  std::erase_if(tweenOptions_,
                [](const KP_TweenProp& option) { return option.name.starts_with(kInitPrefix); });
}

void KP_Tween::removeParameter(std::string_view parameter) {
  std::erase_if(tweenOptions_, [parameter](const KP_TweenProp& option) { return option.name == parameter; });
  if (!optionsRead_) return;
  int index = endList_.removeFromList(parameter);
  if (index < 0) return;
  initList_.removeFromList(parameter);
  // The index from the end list fits here because channels_ keeps one entry per listed name in the
  // same order.
  channels_.erase(channels_.begin() + index);
}

// With a delay of 2, the first two calls only count; the third moves to frame 1, reads the options
// and runs onBegin. At a limit the frame stays but update() still runs, which lets a tween of time
// 0 complete.
void KP_Tween::advance() {
  if (delay_ > 0) {
    if (--delay_ == 0) recalc_ = true;
    return;
  }
  if (reverseMode_) {
    if (frame_ > 0) --frame_;
  } else if (frame_ < time) {
    ++frame_;
  }
  update();
}

// Unlike advance(), it skips update() at the limit, so the end callbacks do not run again.
void KP_Tween::nextFrame() {
  if (reverseMode_) {
    if (frame_ <= 0) return;
    --frame_;
  } else {
    if (!(frame_ < time)) return;
    ++frame_;
  }
  update();
}

void KP_Tween::prevFrame() {
  if (reverseMode_) {
    if (!(frame_ < time)) return;
    ++frame_;
  } else {
    if (frame_ <= 0) return;
    --frame_;
  }
  update();
}

void KP_Tween::delayTick() {
  if (delay_ <= 0) return;
  if (--delay_ == 0) paused = false;
}

// Computed from start and change, not from the current value, so outside writes to the property do
// not add up. With linear easing, start 10, change 40 and time 4, frame 1 gives 20.
double KP_Tween::valueAt(const Channel& c) const {
  // A tween of no length lands on its end values instead of dividing by zero.
  double value = time > 0 ? ease(frame_, c.start, c.change, time) : c.start + c.change;
  return rounded ? rt::roundHalfUp(value) : value;
}

void KP_Tween::writeValues() {
  if (mode_ == kBasic) {
    rt::Object& source = *object_->source();
    bool ended = frame_ >= time;
    for (const Channel& c : channels_) {
      if (c.boolean) {
        // A Boolean is left alone below the end, so a reversing tween does not set it back on the
        // way to frame 0.
        if (ended) source.writeProperty(c.ref, c.end);
      } else {
        source.writeProperty(c.ref, valueAt(c));
      }
    }
    return;
  }
  // Each part goes through a fresh read and a write-back of the source's transform.
  for (const Channel& c : channels_) {
    Target target(mode_, *object_);
    target.get().writeProperty(c.ref, valueAt(c));
    target.writeBack();
  }
}

bool KP_Tween::run(std::function<void()> KP_Tween::*callback) {
  // The running function is moved out, so the call may replace or drop it, or destroy the tween.
  struct Restore {
    KP_Tween& tween;
    std::function<void()> KP_Tween::*slot;
    std::function<void()> running;
    ~Restore() {
      if (!tween.destroyed_ && !(tween.*slot)) tween.*slot = std::move(running);
    }
  } restore{*this, callback, std::move(this->*callback)};
  // A moved-from std::function may still hold something, so the slot is emptied by hand; ~Restore
  // then puts the function back only if the call left the slot empty.
  this->*callback = nullptr;
  restore.running();
  return destroyed_;
}

void KP_Tween::stopTween() {
  if (KP_TweenTarget* target = object_->tweenTarget()) {
    if (invisible) target->hideByTween();
    if (destroyed_) return;
    if (removeChild) target->removeByTween();
    if (destroyed_) return;
  }
  object_->remove(*this);
}

void KP_Tween::update() {
  if (destroyed_) return;
  if (recalc_) {
    recalc_ = false;
    try {
      recalcOptions();
    } catch (...) {
      object_->remove(*this);  // a tween that cannot start leaves its list, without callbacks
      throw;
    }
    if (onBegin && run(&KP_Tween::onBegin)) return;
  }
  // Still false when a delayed tween is moved by hand before its delay is over: the frame moves
  // but no value is written.
  if (optionsRead_) writeValues();
  if (onUpdate && run(&KP_Tween::onUpdate)) return;
  if (frame_ >= time) {
    bool wrapped = false;
    // reverse wins over repeat here: the frame stays at the end, the direction flips and
    // onComplete still runs. With both set, repeat acts at frame 0 below and the tween swings back
    // and forth.
    if (reverse) {
      if (onReverse && run(&KP_Tween::onReverse)) return;
      reverseMode_ = !reverseMode_;
    } else if (repeat) {
      frame_ = 0;
      // Matters for repeating tweens whose time is not above 0, where the test below would
      // otherwise run onComplete on every step.
      wrapped = true;
    } else if (!paused) {
      stopTween();
      if (destroyed_) return;
    }
    // A tween of no length completes too, so a 0-frame timeout fires.
    if (onComplete && !wrapped && (frame_ != 0 || time <= 0)) run(&KP_Tween::onComplete);
  } else if (frame_ == 0) {
    if (repeat) {
      reverseMode_ = false;
    } else if (reverse && reverseMode_) {
      if (onReverseComplete && run(&KP_Tween::onReverseComplete)) return;
      if (!paused) stopTween();
    }
  }
}
