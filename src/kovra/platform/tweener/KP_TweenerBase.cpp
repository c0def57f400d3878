/*
 * Keeps one record per source in a map for lookup and in a linked list for stepping, newest first.
 * Adding goes through makeTween, and a step goes through walkRecords and walkTweens to each
 * tween's advance. Removal unlinks at once but only parks the memory, since a callback may remove
 * the very tween or record being walked. Parked items are freed when the outermost WalkScope
 * closes, so methods that may remove something while using it open one first.
 */
#include "kovra/platform/tweener/KP_TweenerBase.hpp"

#include <string>
#include <utility>

#include "kovra/platform/errors/KP_Error.hpp"

// Counts the walks over this tweener's lists; what ends during them is freed after the last.
class KP_TweenerBase::WalkScope {
 public:
  explicit WalkScope(KP_TweenerBase& base) : base_(base) { ++base_.walkDepth_; }
  WalkScope(const WalkScope&) = delete;
  WalkScope& operator=(const WalkScope&) = delete;
  ~WalkScope() {
    if (--base_.walkDepth_ == 0) base_.releaseParked();
  }

 private:
  KP_TweenerBase& base_;
};

KP_TweenerBase::KP_TweenerBase() { reinitialize(); }

KP_TweenerBase::~KP_TweenerBase() {
  // The raised depth keeps a WalkScope opened by a callback from releasing records while they are
  // still being dropped.
  ++walkDepth_;
  dropRecords();
  --walkDepth_;
  releaseParked();
}

// Clearing destroyed_ is what lets a pool from the free list take tweens again.
void KP_TweenerBase::reinitialize() {
  dictonary_.clear();
  objectList_ = nullptr;
  paused_ = false;
  destroyed_ = false;
}

void KP_TweenerBase::destroy() {
  WalkScope scope(*this);
  // clear() removes records through the virtual removeTweenObject, so a tweener that this empties
  // can still complete and call its callback. dropRecords then unlinks the priority leftovers
  // without that path.
  clear();
  dropRecords();
  completeCallback_ = nullptr;
  removeAfterCall_ = false;
  destroyed_ = true;
}

void KP_TweenerBase::addCompleteCallback(std::function<void()> callback, bool removeAfterCall) {
  completeCallback_ = std::move(callback);
  removeAfterCall_ = removeAfterCall;
}

void KP_TweenerBase::applyCompleteCallback() {
  if (!completeCallback_) return;
  // Runs a copy, because the callback may replace or drop completeCallback_ while it is running.
  // The member is emptied before the call, so a callback registered from inside it is kept.
  std::function<void()> callback = completeCallback_;
  if (removeAfterCall_) completeCallback_ = nullptr;
  callback();
}

void KP_TweenerBase::requireSource(const rt::Object* source, const char* operation) const {
  if (!source) throw KP_Error(std::string("Error: ") + operation + " needs a source object");
}

void KP_TweenerBase::requireUsable() const {
  if (destroyed_) throw KP_Error("Error: " + toString() + " was destroyed and takes no more tweens");
}

KP_TweenObject* KP_TweenerBase::find(const rt::Object* source) const {
  auto it = dictonary_.find(source);
  return it == dictonary_.end() ? nullptr : it->second.get();
}

KP_TweenObject* KP_TweenerBase::getTweenObject(rt::Object* source) const { return find(source); }

std::shared_ptr<KP_Tween> KP_TweenerBase::makeTween(rt::Object* source,
                                                    std::unique_ptr<rt::Object> ownedSource,
                                                    KP_TweenProps& tweenOptions, KP_TimeOptions& timeOptions,
                                                    int mode, bool takeOver, bool run) {
  requireUsable();
  WalkScope scope(*this);
  auto it = dictonary_.find(source);
  std::shared_ptr<KP_TweenObject> record = it == dictonary_.end() ? nullptr : it->second;
  // A delay of 0 takes the properties over, while a delay of 5 or none given leaves the older
  // tweens alone. This must come before the tween is made, which moves tweenOptions away.
  if (record && takeOver && timeOptions.delay && !(*timeOptions.delay > 0))
    record->removeMatchOptions(tweenOptions);
  bool fresh = !record;
  if (fresh)
    record = std::make_shared<KP_TweenObject>(KP_TweenObject::Key{}, this, source, std::move(ownedSource));
  // A tween that fails to be made leaves no new record behind.
  auto tween = std::make_shared<KP_Tween>(KP_Tween::Key{}, record, std::move(tweenOptions),
                                          std::move(timeOptions), mode);
  if (fresh) {
    // The reference is taken before the shared pointer moves into the map, which then keeps the
    // record alive.
    KP_TweenObject& r = *record;
    dictonary_.emplace(source, std::move(record));
    r.next_ = objectList_;
    if (objectList_) objectList_->prev_ = &r;
    objectList_ = &r;
    if (run) r.add(tween);
  } else if (run) {
    record->add(tween);
  }
  // getTween passes run as false, so it neither starts a self-driven tweener nor unpauses a pool.
  if (run) tweenAdded();
  return tween;
}

std::shared_ptr<KP_Tween> KP_TweenerBase::getTween(rt::Object* source, KP_TweenProps tweenOptions,
                                                   KP_TimeOptions timeOptions, int mode) {
  requireSource(source, "getTween");
  return makeTween(source, nullptr, tweenOptions, timeOptions, mode, false, false);
}

std::shared_ptr<KP_Tween> KP_TweenerBase::addTween(rt::Object* source, KP_TweenProps tweenOptions,
                                                   KP_TimeOptions timeOptions, int mode) {
  requireSource(source, "addTween");
  return makeTween(source, nullptr, tweenOptions, timeOptions, mode, true, true);
}

std::shared_ptr<KP_Tween> KP_TweenerBase::addEnterFrame(double time, std::function<void()> updateFunction) {
  auto record = std::make_unique<rt::DynamicRecord>();
  // The raw pointer is taken before ownership moves to the record. Each call makes a new source,
  // so these tweens never share a record with others.
  rt::Object* source = record.get();
  KP_TweenProps none;
  KP_TimeOptions options{.time = time, .onUpdate = std::move(updateFunction)};
  return makeTween(source, std::move(record), none, options, 1, true, true);
}

std::shared_ptr<KP_Tween> KP_TweenerBase::addTimeout(double time, std::function<void()> completeFunction) {
  auto record = std::make_unique<rt::DynamicRecord>();
  rt::Object* source = record.get();
  KP_TweenProps none;
  KP_TimeOptions options{.time = time, .onComplete = std::move(completeFunction)};
  return makeTween(source, std::move(record), none, options, 1, true, true);
}

std::shared_ptr<KP_Tween> KP_TweenerBase::addTimeoutFrom(rt::Object* source, double time,
                                                         std::function<void()> completeFunction) {
  requireSource(source, "addTimeoutFrom");
  KP_TweenProps none;
  KP_TimeOptions options{.time = time, .onComplete = std::move(completeFunction)};
  // The timeout hangs on the caller's source, so pausing or removing that source affects it too.
  return makeTween(source, nullptr, none, options, 1, true, true);
}

bool KP_TweenerBase::unlinkRecord(KP_TweenObject& object) {
  if (object.destroyed_ || object.owner_ != this) return false;
  // Only the neighbours are relinked. With A, B, C in the list, removing B joins A to C, but B
  // still points to C, so a walk standing on B can go on.
  if (object.prev_)
    object.prev_->next_ = object.next_;
  else
    objectList_ = object.next_;
  if (object.next_) object.next_->prev_ = object.prev_;
  std::shared_ptr<KP_TweenObject> hold;
  auto it = dictonary_.find(object.source_);
  if (it != dictonary_.end() && it->second.get() == &object) {
    // Holds the record through destroy(), since the map entry may be its last owner.
    hold = std::move(it->second);
    dictonary_.erase(it);
  }
  object.destroy();
  if (hold) parkedRecords_.push_back(std::move(hold));
  return true;
}

void KP_TweenerBase::removeTweenObject(KP_TweenObject& object) { unlinkRecord(object); }

void KP_TweenerBase::dropRecords() {
  while (objectList_) KP_TweenerBase::unlinkRecord(*objectList_);
  dictonary_.clear();
}

void KP_TweenerBase::clear() {
  WalkScope scope(*this);
  for (KP_TweenObject* r = objectList_; r; r = r->next_) {
    if (r->destroyed_) continue;
    // Priority tweens survive removeAll, so the record goes only when its list is empty.
    r->removeAll();
    if (!r->tweenList_) removeTweenObject(*r);
  }
}

void KP_TweenerBase::remove(rt::Object* source) {
  WalkScope scope(*this);
  KP_TweenObject* r = find(source);
  if (!r) return;
  r->removeAll();
  if (!r->tweenList_) removeTweenObject(*r);
}

void KP_TweenerBase::remove(rt::Object* source, const KP_TweenProps& tweenOptions) {
  WalkScope scope(*this);
  KP_TweenObject* r = find(source);
  if (!r) return;
  r->removeMatchOptions(tweenOptions);
  if (!r->tweenList_) removeTweenObject(*r);
}

void KP_TweenerBase::pause(rt::Object* source) {
  if (KP_TweenObject* r = find(source)) r->paused = true;
}

void KP_TweenerBase::play(rt::Object* source, bool playAllTweens) {
  KP_TweenObject* r = find(source);
  if (!r) return;
  r->paused = false;
  // Without playAllTweens, a tween paused on its own stays paused after its record resumes.
  if (playAllTweens)
    for (KP_Tween* t = r->tweenList_; t; t = t->next_) t->paused = false;
}

void KP_TweenerBase::pauseAll() {
  for (KP_TweenObject* r = objectList_; r; r = r->next_) r->paused = true;
}

void KP_TweenerBase::playAll() {
  for (KP_TweenObject* r = objectList_; r; r = r->next_) r->paused = false;
}

void KP_TweenerBase::rewind(rt::Object* source) {
  if (KP_TweenObject* r = find(source))
    for (KP_Tween* t = r->tweenList_; t; t = t->next_) t->frame_ = 0;
}

void KP_TweenerBase::step(bool fromFrame) {
  KP_FirstFailure failure;
  walkRecords(failure);
  // The call is virtual, so a derived tweener's whole step runs again. Passing false stops it from
  // repeating a third time, and a failure in the first run does not cancel the second.
  if (fastMode_ && fromFrame) failure.run([this] { step(false); });
  failure.rethrow();
}

void KP_TweenerBase::walkRecords(KP_FirstFailure& failure) {
  WalkScope scope(*this);
  // Removed records and tweens keep their links, and are kept until the walk is over, so the
  // walk goes on from them; what was added at the heads meanwhile waits for the next step.
  for (KP_TweenObject* r = objectList_; r; r = r->next_) {
    if (r->destroyed_) continue;
    if (!r->paused) walkTweens(*r, failure);
    // Checked again because a callback may have removed the record during walkTweens. Paused
    // records get this check as well.
    if (!r->destroyed_ && r->removable_) removeTweenObject(*r);
  }
}

void KP_TweenerBase::walkTweens(KP_TweenObject& object, KP_FirstFailure& failure) {
  for (KP_Tween* t = object.tweenList_; t && !object.destroyed_; t = t->next_) {
    // A tween unlinked by an earlier callback in this walk is still reached through the kept links
    // and must not advance.
    if (!t->linked() || t->paused) continue;
    failure.run([t] { t->advance(); });
  }
}

// Always parked, even outside a walk: the tween may be running its own step right now.
void KP_TweenerBase::parkTween(std::shared_ptr<KP_Tween> tween) { parkedTweens_.push_back(std::move(tween)); }

void KP_TweenerBase::releaseParked() {
  // What is freed here may run destructors that call back in; they park again and the loop
  // picks that up.
  ++walkDepth_;
  while (!parkedTweens_.empty() || !parkedRecords_.empty()) {
    // Swapping first means that items parked by those destructors go into the other vectors, not
    // into the ones being cleared.
    releasingTweens_.swap(parkedTweens_);
    releasingRecords_.swap(parkedRecords_);
    releasingTweens_.clear();
    releasingRecords_.clear();
  }
  --walkDepth_;
}
