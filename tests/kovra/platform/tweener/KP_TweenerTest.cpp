/*
 * Steps tweens one frame at a time and compares source values, callbacks and events after each
 * step. Tweens move evenly and their time counts steps: x going from 0 to 10 with a time of 10
 * gains 1 per step. The global tweener is driven by the frame hub's ticks, local tweeners and the
 * pools attached to them by update(). Many expectations rest on one order: the record or pool
 * added last is stepped first. Pools come from a shared free list, so each test that creates one
 * also gives it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TweenFixtures.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/tweener/KP_TweenPool.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"
#include "kovra/platform/tweener/KP_TweenerEvent.hpp"
#include "runtime/stage/FrameHub.hpp"

namespace {

using tweentest::Sprite;

void steps(KP_TweenerBase& tweener, int count) {
  for (int i = 0; i < count; ++i) tweener.update();
}

// Counts the "KE_allTweensFinished" events of one tweener or pool.
struct FinishCounter {
  // The listener captures this, so a counter has to stay at the address where it was built and
  // must not be copied or moved.
  explicit FinishCounter(KP_TweenerBase& tweener)
      : handle(tweener.addEventListener(KP_TweenerEvent::ALL_TWEENS_FINISHED,
                                        [this](rt::Event&) { ++count; })) {}
  // Removes the listener before count goes away, since a tweener may outlive the counter. Some
  // tests remove the handle early or destroy the pool first, so remove() also has to accept a
  // listener that is already gone.
  ~FinishCounter() { handle.remove(); }
  int count = 0;
  rt::ListenerHandle handle;
};

class GlobalTweener : public ::testing::Test {
 protected:
  // Runs after the test body, when the locals its lambdas captured by reference are gone. The
  // completion callback is therefore dropped first, before the tweener's state is changed.
  void TearDown() override {
    KP_Tweener& g = KP_Tweener::global();
    g.addCompleteCallback(nullptr);
    g.setFastMode(false);
    g.clear();
    g.stopTweener();
    // clear() keeps priority tweens, so a test that leaves one on the shared tweener fails here
    // instead of disturbing the next test.
    EXPECT_TRUE(g.isEmpty());
  }
  static bool handlerOn() { return rt::FrameHub::main().hasHandler("KP_Tweener"); }
  static void frames(int count) {
    for (int i = 0; i < count; ++i) rt::FrameHub::main().tick();
  }
};

TEST_F(GlobalTweener, LeavesTheFrameHubWhenEmptyAndRejoinsWithNewWork) {
  KP_Tweener& g = KP_Tweener::global();
  FinishCounter finished(g);
  Sprite s;
  EXPECT_FALSE(handlerOn());
  g.addTween(&s, {{"alpha", 0}}, {.time = 2});
  EXPECT_TRUE(handlerOn());
  EXPECT_TRUE(g.enabled());
  frames(1);
  EXPECT_EQ(finished.count, 0);
  frames(1);
  EXPECT_EQ(s.alpha, 0);
  EXPECT_EQ(finished.count, 1);
  EXPECT_FALSE(handlerOn());
  EXPECT_FALSE(g.enabled());

  int calls = 0;
  g.addTimeout(1, [&] { ++calls; });
  EXPECT_TRUE(handlerOn());
  frames(1);
  EXPECT_EQ(calls, 1);
  g.addTimeout(0, [&] { ++calls; });  // no length: fires at the next frame too
  frames(1);
  EXPECT_EQ(calls, 2);
  frames(3);
  EXPECT_EQ(calls, 2);
  // One event for each time the tweener ran empty: the tween, the timeout of 1 and the timeout of
  // 0. The three idle frames add none.
  EXPECT_EQ(finished.count, 3);
  EXPECT_FALSE(handlerOn());
}

TEST_F(GlobalTweener, SuspendedTweenerWaitsForStartTweener) {
  KP_Tweener& g = KP_Tweener::global();
  Sprite s;
  s.alpha = 0;
  g.addTween(&s, {{"alpha", 1}}, {.time = 4});
  frames(1);
  // Holds the alpha tween at 0.25, after one of its four steps. The frames passed while suspended
  // are not made up later: the first frame after startTweener() gives 0.5.
  g.stopTweener();
  g.addTween(&s, {{"x", 10}}, {.time = 4});  // new work does not restart a suspended tweener
  frames(2);
  EXPECT_DOUBLE_EQ(s.alpha, 0.25);
  EXPECT_TRUE(g.enabled());
  g.startTweener();
  frames(1);
  EXPECT_DOUBLE_EQ(s.alpha, 0.5);

  g.clear();  // idle; startTweener now only registers, the next tween enables
  g.startTweener();
  EXPECT_TRUE(handlerOn());
  EXPECT_FALSE(g.enabled());
  g.addTween(&s, {{"alpha", 0}}, {.time = 1});
  EXPECT_TRUE(g.enabled());
  frames(1);
  EXPECT_FALSE(handlerOn());
}

TEST_F(GlobalTweener, WorkAddedByTheCompletionCallbackRuns) {
  KP_Tweener& g = KP_Tweener::global();
  Sprite s;
  int completions = 0;
  g.addCompleteCallback(
      [&] {
        // Runs while the tweener is finishing. The check for remaining work has to come after this
        // call, or the tweener would leave the hub with the x tween still waiting.
        if (++completions == 1) g.addTween(&s, {{"x", 4}}, {.time = 2});
      },
      false);
  g.addTimeout(1, [] {});
  frames(1);
  EXPECT_TRUE(handlerOn());
  frames(2);
  EXPECT_EQ(s.x, 4);
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(handlerOn());
}

TEST_F(GlobalTweener, FastModeRunsTwoStepsPerFrame) {
  KP_Tweener& g = KP_Tweener::global();
  Sprite s;
  g.setFastMode(true);
  // A distance of 8 in a time of 8 makes each step worth 1, so x counts the steps: 2 after one
  // fast frame, 3 after the single update().
  g.addTween(&s, {{"x", 8}}, {.time = 8});
  frames(1);
  EXPECT_EQ(s.x, 2);
  g.update();  // an owner's update is a single step
  EXPECT_EQ(s.x, 3);

  // A fast pool on it runs twice too, and reports its end once.
  KP_TweenPool* pool = KP_TweenPool::create();
  pool->setFastMode(true);
  FinishCounter finished(*pool);
  Sprite t;
  pool->addTween(&t, {{"x", 2}}, {.time = 2});
  g.addPool(pool);
  frames(1);
  EXPECT_EQ(t.x, 2);
  EXPECT_EQ(finished.count, 1);
  pool->destroy();
}

TEST(KP_TweenPool, CompletesAfterTheStepThatEmptiesItThenWaitsForWork) {
  KP_Tweener tweener;
  KP_TweenPool* pool = KP_TweenPool::create();
  tweener.addPool(pool);
  FinishCounter finished(*pool);
  std::string log;
  pool->addCompleteCallback([&] { log += "callback,"; });
  finished.handle.remove();
  pool->addEventListener(KP_TweenerEvent::ALL_TWEENS_FINISHED, [&](rt::Event&) { log += "event,"; });
  Sprite s;
  pool->addTween(&s, {{"x", 2}}, {.time = 2, .onComplete = [&] { log += "tween,"; }});
  tweener.update();
  EXPECT_EQ(log, "");
  tweener.update();
  EXPECT_EQ(log, "tween,callback,event,");
  EXPECT_TRUE(pool->paused());
  EXPECT_FALSE(tweener.isEmpty());  // a pool stays attached
  steps(tweener, 2);
  EXPECT_EQ(log, "tween,callback,event,");  // skipped while paused
  pool->addTween(&s, {{"x", 0}}, {.time = 1});
  EXPECT_FALSE(pool->paused());
  tweener.update();
  EXPECT_EQ(s.x, 0);
  EXPECT_EQ(log, "tween,callback,event,event,");  // the callback was one-shot
  pool->destroy();
}

TEST(KP_TweenPool, CompletionCallbackMayAddWorkOrDestroyThePool) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroy" : "add work");
    KP_Tweener tweener;
    KP_TweenPool* pool = KP_TweenPool::create();
    tweener.addPool(pool);
    Sprite s;
    // Called while the pool is completing. Once it returns, the pool has to look again at whether
    // it has new work or has been destroyed before it pauses itself.
    pool->addCompleteCallback([&] {
      if (destroy)
        pool->destroy();
      else
        pool->addTween(&s, {{"x", 2}}, {.time = 2});
    });
    pool->addTimeout(1, [] {});
    tweener.update();
    steps(tweener, 2);
    EXPECT_EQ(s.x, destroy ? 0 : 2);  // the added tween is not left in a paused pool
    EXPECT_EQ(pool->inFreeList(), destroy);
    EXPECT_EQ(tweener.isEmpty(), destroy);
    pool->destroy();
  }
}

// A pool counts as running until a step finds it empty, so even one that was given no work reports
// an end once and then pauses.
TEST(KP_TweenPool, AttachedWhileEmptyCompletesOnItsFirstStep) {
  KP_Tweener tweener;
  KP_TweenPool* pool = KP_TweenPool::create();
  FinishCounter finished(*pool);
  tweener.addPool(pool);
  tweener.update();
  EXPECT_EQ(finished.count, 1);
  EXPECT_TRUE(pool->paused());
  pool->destroy();
}

TEST(KP_TweenPool, DestroyedFromItsOwnTweenWhileItsTweenerSteps) {
  KP_Tweener tweener;
  KP_TweenPool* doomed = KP_TweenPool::create();
  KP_TweenPool* other = KP_TweenPool::create();
  tweener.addPool(other);
  tweener.addPool(doomed);  // stepped first
  Sprite a, b, c;
  // The tween of a is added after b's and so steps first; it ends and destroys the pool while b's
  // record is still due. The step must then leave that record alone, and the tweener must go on to
  // the other pool although this one has just left its list.
  doomed->addTween(&b, {{"x", 5}}, {.time = 5});
  doomed->addTween(&a, {{"x", 1}}, {.time = 1, .onComplete = [&] { doomed->destroy(); }});
  other->addTween(&c, {{"x", 5}}, {.time = 5});
  FinishCounter finished(*doomed);
  tweener.update();
  EXPECT_EQ(b.x, 0);  // its record is older than a's: destroyed before its turn
  EXPECT_EQ(c.x, 1);  // the other pool is still stepped
  EXPECT_EQ(finished.count, 0);
  EXPECT_FALSE(doomed->hasTweener());
  EXPECT_TRUE(doomed->inFreeList());
  EXPECT_EQ(tweener.poolList(), other);
  EXPECT_THROW(doomed->addTween(&a, {{"x", 0}}), KP_Error);

  // The pool given back last is handed out again. It must carry nothing over: no tweens, no pause
  // and no listener, although the counter above still holds a handle to one.
  KP_TweenPool* reused = KP_TweenPool::create();
  EXPECT_EQ(reused, doomed);
  EXPECT_TRUE(reused->isEmpty());
  EXPECT_FALSE(reused->paused());
  EXPECT_FALSE(reused->hasEventListener(KP_TweenerEvent::ALL_TWEENS_FINISHED));
  reused->addTween(&a, {{"x", 3}}, {.time = 1});
  reused->update();
  EXPECT_EQ(a.x, 3);
  reused->destroy();
  other->destroy();
}

TEST(KP_TweenPool, PausedFromItsOwnCallbackAndResumed) {
  KP_Tweener tweener;
  KP_TweenPool* pool = KP_TweenPool::create();
  tweener.addPool(pool);
  Sprite a, b;
  pool->addTween(&a, {{"x", 10}}, {.time = 10});
  bool pausedOnce = false;
  pool->addTween(&b, {{"x", 10}}, {.time = 10, .onUpdate = [&] {
                                     // std::exchange returns the old value, so pauseAll() runs on
                                     // the first update only. Otherwise the resumed tween would
                                     // pause the pool again at its next step.
                                     if (!std::exchange(pausedOnce, true)) pool->pauseAll();
                                   }});
  tweener.update();
  EXPECT_EQ(b.x, 1);
  EXPECT_EQ(a.x, 0);  // b's record is newer and paused a's before its turn
  steps(tweener, 3);
  EXPECT_EQ(b.x, 1);
  pool->playAll();
  tweener.update();
  EXPECT_EQ(a.x, 1);
  EXPECT_EQ(b.x, 2);
  pool->destroy();
}

TEST(KP_TweenPool, PauseAllStopsADelayCountingAndPlayAllGoesOn) {
  KP_Tweener tweener;
  KP_TweenPool* pool = KP_TweenPool::create();
  tweener.addPool(pool);
  Sprite s;
  bool begun = false;
  auto tween = pool->addTween(&s, {{"x", 2}}, {.time = 2, .delay = 3, .onBegin = [&] { begun = true; }});
  tweener.update();
  EXPECT_EQ(tween->delay(), 2);
  pool->pauseAll();
  steps(tweener, 5);
  EXPECT_EQ(tween->delay(), 2);
  EXPECT_FALSE(tween->paused);  // the records are paused, not the tweens
  EXPECT_TRUE(pool->getTweenObject(&s)->paused);
  pool->playAll();
  // The remaining delay of 2 takes two steps that move nothing. The third begins the tween and
  // applies its first step at once, which gives x = 1 of 2.
  steps(tweener, 2);
  EXPECT_FALSE(begun);
  tweener.update();
  EXPECT_TRUE(begun);
  EXPECT_EQ(s.x, 1);
  pool->destroy();
}

TEST(KP_Tweener, PoolsAreAttachedToOneTweenerAtATime) {
  KP_Tweener first, second;
  KP_TweenPool* pool = KP_TweenPool::create();
  Sprite s;
  pool->addTween(&s, {{"x", 10}}, {.time = 10});
  first.addPool(pool);
  second.removePool(pool);  // not second's: nothing
  EXPECT_EQ(pool->tweener(), &first);
  // Attaching to second takes the pool out of first's list. The repeated call must not link it
  // again: a pool whose next() was itself would make a walk over the list endless.
  second.addPool(pool);
  second.addPool(pool);
  EXPECT_EQ(first.poolList(), nullptr);
  EXPECT_EQ(second.poolList(), pool);
  EXPECT_EQ(pool->next(), nullptr);
  first.update();
  second.update();
  EXPECT_EQ(s.x, 1);  // stepped once, by second only
  second.removePool(pool, true);
  EXPECT_FALSE(pool->hasTweener());
  EXPECT_TRUE(pool->inFreeList());
  EXPECT_TRUE(second.isEmpty());
  EXPECT_EQ(pool->getTweenObject(&s), nullptr);
}

TEST(KP_Tweener, ClearKeepsPriorityTweensAndDoesNotComplete) {
  KP_Tweener tweener;
  int completions = 0, tweenCompletions = 0;
  tweener.addCompleteCallback([&] { ++completions; }, false);
  Sprite a, b;
  tweener.addTween(&a, {{"x", 3}}, {.time = 3, .onComplete = [&] { ++tweenCompletions; }});
  // The source b gets a priority tween for x and an ordinary one for y. clear() has to separate
  // them within one source: x runs on to 3 while y stays at the 1 it had reached.
  tweener.addTween(&b, {{"x", 3}}, {.time = 3, .priority = true});
  tweener.addTween(&b, {{"y", 3}}, {.time = 3});
  tweener.update();
  tweener.clear();
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweener.getTweenObject(&a), nullptr);
  steps(tweener, 2);
  EXPECT_EQ(b.x, 3);
  EXPECT_EQ(b.y, 1);
  EXPECT_EQ(a.x, 1);
  EXPECT_EQ(tweenCompletions, 0);
  EXPECT_EQ(completions, 1);  // when the priority tween ended

  tweener.clear();  // empty: nothing happens
  EXPECT_EQ(completions, 1);
  tweener.remove(&a);  // no record: nothing
  a.x = 0;
  tweener.addTween(&a, {{"x", 4}}, {.time = 2, .priority = true});
  tweener.remove(&a);
  tweener.update();
  EXPECT_EQ(a.x, 2);
}

TEST(KP_Tweener, CallbacksMayClearTheTweenerOrRemoveSources) {
  struct Case {
    const char* label;
    int action;  // 0 clear, 1 remove own source, 2 remove a later source, 3 destroy the tweener
    // The record of this source is the older one, so its turn comes after the callback. It reaches
    // 1 only where the callback leaves it alone.
    double laterX;
    // Counted after the first update. Clearing or destroying from inside the step leaves the
    // tweener empty when the step ends, which is reported; in the other two cases one source still
    // has a tween.
    int completions;
    double selfXAfterTwoMore;
  };
  for (const Case& c : {Case{"clear", 0, 0, 1, 1}, Case{"own source", 1, 1, 0, 1},
                        Case{"later source", 2, 0, 0, 3}, Case{"destroy", 3, 0, 1, 1}}) {
    SCOPED_TRACE(c.label);
    KP_Tweener tweener;
    int completions = 0;
    tweener.addCompleteCallback([&] { ++completions; });
    Sprite later, self;
    tweener.addTween(&later, {{"x", 10}}, {.time = 10});
    tweener.addTween(&self, {{"x", 10}, {"y", 10}}, {.time = 10, .onUpdate = [&] {
                                                       if (c.action == 0) tweener.clear();
                                                       if (c.action == 1) tweener.remove(&self);
                                                       if (c.action == 2) tweener.remove(&later);
                                                       if (c.action == 3) tweener.destroy();
                                                     }});
    tweener.addTween(&self, {{"alpha", 0}}, {.time = 10});  // steps before the callback's tween
    tweener.update();
    EXPECT_EQ(self.x, 1);
    EXPECT_DOUBLE_EQ(self.alpha, 0.9);
    EXPECT_EQ(later.x, c.laterX);
    EXPECT_EQ(completions, c.completions);
    steps(tweener, 2);
    EXPECT_EQ(self.x, c.selfXAfterTwoMore);
  }
}

TEST(KP_Tweener, TweensAddedDuringAStep) {
  KP_Tweener tweener;
  Sprite first, middle, last, fresh;
  // Added in reverse, so the step order is first, middle, last. When first's tween ends, last's
  // record is still to come and can take in new work in time.
  tweener.addTween(&last, {{"x", 10}}, {.time = 10});
  tweener.addTween(&middle, {{"x", 10}}, {.time = 10});
  tweener.addTween(&first, {{"x", 10}},
                   {.time = 1, .onComplete = [&] {
                      tweener.addTween(&last, {{"y", 10}}, {.time = 10});   // later record: this step
                      // The only tween of this source is ending while the new one is added, so its
                      // record must not be discarded as empty with the new tween in it.
                      tweener.addTween(&first, {{"y", 10}}, {.time = 10});  // own record: next step
                      tweener.addTween(&fresh, {{"y", 10}}, {.time = 10});  // new record: next step
                    }});
  tweener.update();
  EXPECT_EQ(last.y, 1);
  EXPECT_EQ(first.y, 0);
  EXPECT_EQ(fresh.y, 0);
  tweener.update();
  EXPECT_EQ(first.y, 1);
  EXPECT_EQ(fresh.y, 1);
}

TEST(KP_Tweener, KeptTweensOutliveTheirEnd) {
  std::shared_ptr<KP_Tween> timeout, ended;
  int calls = 0;
  {
    KP_Tweener tweener;
    Sprite s;
    timeout = tweener.addTimeout(3, [&] { ++calls; });
    ended = tweener.addTween(&s, {{"x", 1}}, {.time = 1});
    tweener.update();
    timeout->destroy();  // cancels it
    steps(tweener, 5);
    EXPECT_TRUE(tweener.isEmpty());
    EXPECT_FALSE(ended->linked());
  }
  // Both calls must touch neither the tweener nor the sprite, which are gone by now. The tween's
  // record can still be reached through object() and is marked destroyed.
  ended->paused = true;
  timeout->destroy();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(ended->object()->destroyed());
}

TEST(KP_Tweener, DestroyDropsPriorityTweensAndRefusesNewOnes) {
  KP_Tweener tweener;
  Sprite s;
  int called = 0;
  tweener.addTween(&s, {{"x", 5}}, {.time = 5, .priority = true, .onComplete = [&] { ++called; }});
  tweener.destroy();
  EXPECT_TRUE(tweener.isEmpty());
  // Six steps, one more than the tween's length, so a priority tween that survived would have
  // reached 5 and called onComplete.
  steps(tweener, 6);
  EXPECT_EQ(s.x, 0);
  EXPECT_EQ(called, 0);
  EXPECT_THROW(tweener.addTween(&s, {{"x", 0}}), KP_Error);
  EXPECT_THROW(tweener.addTween(nullptr, {{"x", 0}}), KP_Error);
}

}  // namespace
