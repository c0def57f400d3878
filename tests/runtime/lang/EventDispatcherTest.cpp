/*
 * Checks the delivery rules of the event dispatcher: calling order, stopping, and listeners that
 * change or destroy the dispatcher while it is delivering. Listeners add a letter to a string or
 * raise a counter, and the result shows who was called and when. Handles returned by
 * addEventListener remove single listeners and may outlive both the listener and the dispatcher.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/lang/EventDispatcher.hpp"

namespace {

TEST(EventDispatcher, OrderByPriorityThenAddition) {
  rt::EventDispatcher d;
  std::string log;
  d.addEventListener("go", [&](rt::Event&) { log += "a"; });
  d.addEventListener("go", [&](rt::Event&) { log += "b"; });
  // Added last but called first: priority 10 beats the default, and equal priorities keep the
  // order they were added in, giving "Hab".
  d.addEventListener(
      "go", [&](rt::Event&) { log += "H"; }, 10);
  d.addEventListener("other", [&](rt::Event&) { log += "x"; });
  d.dispatchEvent(rt::Event("go"));
  EXPECT_EQ(log, "Hab");
  EXPECT_TRUE(d.hasEventListener("other"));
  EXPECT_FALSE(d.hasEventListener("none"));
}

// A dispatcher that never had a listener delivers to nobody, yet still as the event's target.
TEST(EventDispatcher, WithoutListenersDeliversToNobodyAsTheTarget) {
  rt::EventDispatcher d;
  EXPECT_FALSE(d.hasEventListener("go"));
  d.removeAllEventListeners();
  rt::Event event("go");
  EXPECT_TRUE(d.dispatchEvent(event));
  EXPECT_EQ(event.target(), &d);
  int calls = 0;
  rt::ListenerHandle handle = d.addEventListener("go", [&](rt::Event&) { ++calls; });
  d.dispatchEvent(rt::Event("go"));
  d.removeAllEventListeners();
  // Removing all listeners also switches off handles still held outside, so the remove that
  // follows has nothing to do.
  EXPECT_FALSE(handle.active());
  handle.remove();
  d.dispatchEvent(rt::Event("go"));
  EXPECT_EQ(calls, 1);
}

TEST(EventDispatcher, ReentrantChangesDuringDelivery) {
  rt::EventDispatcher d;
  std::string log;
  // Declared ahead of the first listener so that its lambda can capture it by reference; it is
  // filled in below, before anything is dispatched.
  rt::ListenerHandle second;
  rt::ListenerHandle first = d.addEventListener("go", [&](rt::Event& e) {
    log += "1";
    first.remove();                                             // itself
    second.remove();                                            // one not yet called: skipped
    d.addEventListener("go", [&](rt::Event&) { log += "N"; });  // waits for the next delivery
    if (log.size() < 3) d.dispatchEvent(rt::Event("go"));       // nested delivery
    EXPECT_EQ(e.type(), "go");
  });
  second = d.addEventListener("go", [&](rt::Event&) { log += "2"; });
  d.dispatchEvent(rt::Event("go"));
  // The log holds just "1" when the nested dispatch starts, and that delivery finds N alone. Back
  // in the outer one, the second listener is gone and N was added too late, so the result is "1N".
  EXPECT_EQ(log, "1N");
  log.clear();
  d.dispatchEvent(rt::Event("go"));
  EXPECT_EQ(log, "N");
  first.remove();  // twice: harmless
  EXPECT_FALSE(first.active());
}

TEST(EventDispatcher, ListenerMayDestroyItsDispatcher) {
  auto d = std::make_unique<rt::EventDispatcher>();
  int calls = 0;
  rt::ListenerHandle h = d->addEventListener("go", [&](rt::Event&) {
    ++calls;
    // Destroys the dispatcher while its own dispatchEvent is still running further up the stack.
    d.reset();
  });
  d->addEventListener("go", [&](rt::Event&) { ++calls; });
  d->dispatchEvent(rt::Event("go"));
  EXPECT_EQ(calls, 1);  // the rest of a destroyed dispatcher's listeners are not called
  h.remove();           // its dispatcher is gone: harmless
}

TEST(EventDispatcher, StopImmediatePropagation) {
  rt::EventDispatcher d;
  int calls = 0;
  d.addEventListener("go", [&](rt::Event& e) {
    ++calls;
    e.stopImmediatePropagation();
  });
  d.addEventListener("go", [&](rt::Event&) { ++calls; });
  // The return value reports the stop: false here, true when a delivery runs through.
  EXPECT_FALSE(d.dispatchEvent(rt::Event("go")));
  EXPECT_EQ(calls, 1);
}

}  // namespace
