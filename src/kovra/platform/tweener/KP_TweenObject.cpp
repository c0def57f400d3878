/*
 * Keeps the tweens of one source in a doubly linked list with the newest at the head. A linked
 * tween owns itself through self_, so add() closes that loop and remove() must break it. remove()
 * hands the tween to the owner while there is one, and destroy() empties the list before it lets
 * go of the owner.
 */
#include "kovra/platform/tweener/KP_TweenObject.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "kovra/platform/tweener/KP_ColorTransformTarget.hpp"
#include "kovra/platform/tweener/KP_SoundTransformTarget.hpp"
#include "kovra/platform/tweener/KP_Tween.hpp"
#include "kovra/platform/tweener/KP_TweenTarget.hpp"
#include "kovra/platform/tweener/KP_TweenerBase.hpp"

KP_TweenObject::KP_TweenObject(Key, KP_TweenerBase* owner, rt::Object* source,
                               std::unique_ptr<rt::Object> ownedSource)
    : owner_(owner),
      source_(source),
      ownedSource_(std::move(ownedSource)),
      tweenTarget_(dynamic_cast<KP_TweenTarget*>(source)),
      colorTarget_(dynamic_cast<KP_ColorTransformTarget*>(source)),
      soundTarget_(dynamic_cast<KP_SoundTransformTarget*>(source)) {}

KP_TweenObject::~KP_TweenObject() = default;

void KP_TweenObject::add(std::shared_ptr<KP_Tween> tween) {
  KP_Tween& t = *tween;
  t.self_ = std::move(tween);
  t.prev_ = nullptr;
  t.next_ = tweenList_;
  if (tweenList_) tweenList_->prev_ = &t;
  tweenList_ = &t;
  removable_ = false;
}

void KP_TweenObject::remove(KP_Tween& tween) {
  if (!tween.linked() || tween.object_.get() != this) return;
  if (tween.prev_)
    tween.prev_->next_ = tween.next_;
  else
    tweenList_ = tween.next_;
  if (tween.next_) tween.next_->prev_ = tween.prev_;
  if (!tweenList_) removable_ = true;
  // Keeps the tween alive while it is unlinked; with no owner left the hold ends with this call,
  // which may delete the tween.
  std::shared_ptr<KP_Tween> hold = std::move(tween.self_);
  tween.self_ = nullptr;
  if (owner_) owner_->parkTween(std::move(hold));
}

void KP_TweenObject::removeAll() {
  for (KP_Tween* t = tweenList_; t;) {
    KP_Tween* next = t->next_;
    if (!t->priority) remove(*t);
    t = next;
  }
}

// With options for x, an older tween of x and y goes on with y alone, and one of x alone is
// removed. The walk covers the whole list, so a new tween must be added only after this call.
void KP_TweenObject::removeMatchOptions(const KP_TweenProps& options) {
  auto isTaken = [&options](const std::string& key) {
    return std::any_of(options.begin(), options.end(),
                       [&key](const KP_TweenProp& o) { return o.name == key; });
  };
  std::vector<KP_Tween*> marked;
  for (KP_Tween* t = tweenList_; t; t = t->next_) {
    const KP_TweenProps& own = t->tweenOptions_;
    if (own.empty()) continue;  // a timeout or a per-frame function
    bool keepsSome =
        std::any_of(own.begin(), own.end(), [&](const KP_TweenProp& o) { return !isTaken(o.name); });
    if (!keepsSome) {
      marked.push_back(t);
      continue;
    }
    // Names are copied, since removeParameter() erases from the very options walked here.
    std::vector<std::string> shared;
    for (const KP_TweenProp& o : own)
      if (isTaken(o.name)) shared.push_back(o.name);
    for (const std::string& key : shared) t->removeParameter(key);
  }
  for (KP_Tween* t : marked) remove(*t);
}

void KP_TweenObject::destroy() {
  destroyed_ = true;
  while (KP_Tween* t = tweenList_) {
    t->destroy();
    // Covers a tween that was already destroyed but is still linked: its destroy() returns early,
    // and without this the loop would not end.
    if (tweenList_ == t) remove(*t);
  }
  owner_ = nullptr;
}
