#pragma once
#include <memory>

#include "kovra/platform/tweener/KP_TweenProp.hpp"
#include "runtime/lang/Object.hpp"

class KP_Tween;
class KP_TweenerBase;
class KP_TweenTarget;
class KP_ColorTransformTarget;
class KP_SoundTransformTarget;

// The tweens of one source in one tweener, newest first: the tweener's record of that source.
class KP_TweenObject {
  struct Key {
    explicit Key() = default;
  };

 public:
  // `ownedSource`, when given, is the source itself (the empty record behind a timeout).
  KP_TweenObject(Key, KP_TweenerBase* owner, rt::Object* source, std::unique_ptr<rt::Object> ownedSource);
  KP_TweenObject(const KP_TweenObject&) = delete;
  KP_TweenObject& operator=(const KP_TweenObject&) = delete;
  ~KP_TweenObject();

  bool paused = false;  // the tweener steps none of this source's tweens

  // The last tween has left the list; the tweener removes the record after its step.
  bool removable() const noexcept { return removable_; }
  // Removed from its tweener; it stays readable for the tweens that were kept.
  bool destroyed() const noexcept { return destroyed_; }
  rt::Object* source() const noexcept { return source_; }
  KP_Tween* tweenList() const noexcept { return tweenList_; }
  KP_TweenObject* next() const noexcept { return next_; }
  KP_TweenObject* prev() const noexcept { return prev_; }

  // The source's faces, looked up once: a view, a colour-transform or a sound-transform owner.
  KP_TweenTarget* tweenTarget() const noexcept { return tweenTarget_; }
  KP_ColorTransformTarget* colorTarget() const noexcept { return colorTarget_; }
  KP_SoundTransformTarget* soundTarget() const noexcept { return soundTarget_; }

 private:
  friend class KP_Tween;
  friend class KP_TweenerBase;

  void add(std::shared_ptr<KP_Tween> tween);
  // Unlinks a tween of this list; the tween keeps its own links, so a walk standing on it goes
  // on. Anything else is ignored.
  void remove(KP_Tween& tween);
  // Unlinks every tween not marked `priority`.
  void removeAll();
  // A newer tween takes the properties of `options` over: older tweens that share some of their
  // keys drop those; older tweens whose keys are all shared leave the list, without callbacks.
  void removeMatchOptions(const KP_TweenProps& options);
  // Destroys every tween still in the list.
  void destroy();

  KP_TweenerBase* owner_;
  rt::Object* source_;
  std::unique_ptr<rt::Object> ownedSource_;
  KP_TweenTarget* tweenTarget_;
  KP_ColorTransformTarget* colorTarget_;
  KP_SoundTransformTarget* soundTarget_;
  KP_Tween* tweenList_ = nullptr;
  KP_TweenObject* next_ = nullptr;
  KP_TweenObject* prev_ = nullptr;
  bool removable_ = false;
  bool destroyed_ = false;
};
