/*
 * Drives the touch processor of a headless 200 by 200 stage and checks which node a touch lands
 * on, which events follow and who hears them. The fixture owns the stage and a text log; the
 * logging listeners append to it in delivery order, so one comparison checks content and order
 * together. Touches are fed straight to the processor, except in the last test, which goes through
 * SDL's event queue. Nodes are handed to the stage by pointer and stay owned by the test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "GpuTestSupport.hpp"
#include "runtime/gpu/Quad.hpp"
#include "runtime/gpu/TouchEvent.hpp"

namespace {

using rt::gpu::Container;
using rt::gpu::Node;
using rt::gpu::Quad;
using rt::gpu::TouchEvent;
using rt::gpu::TouchPhase;

struct Touches : testing::Test {
  gputest::HeadlessGpu g{200, 200};
  // Has to stay below g: members are initialised in declaration order and this reference is taken
  // from it.
  rt::gpu::TouchProcessor& touches = g.gpu.touchProcessor();
  std::vector<std::string> log;

  // Logs "<listener>:<touch id>:<phase>@<target name>" for every touch the event carries.
  void listen(Node& node, const std::string& as) {
    // The label is captured by value because the listener outlives this call. The cast relies on
    // TOUCH events being TouchEvent objects.
    node.addEventListener(TouchEvent::TOUCH, [this, as](rt::Event& e) {
      for (const auto& t : static_cast<TouchEvent&>(e).touches())
        log.push_back(as + ":" + std::to_string(t.id()) + ":" + rt::gpu::touchPhaseName(t.phase()) + "@" +
                      (t.target() ? t.target()->name() : "none"));
    });
  }
  Node* hit(double x, double y) { return g.gpu.hitTest(g.gpu.globalToLocal({x, y})); }
};

TEST_F(Touches, HitTestingFollowsTransformsGroupsAndTouchSwitches) {
  Container turned;  // at (100, 100), a quarter turn, doubled
  turned.setX(100), turned.setY(100), turned.setRotation(std::numbers::pi / 2);
  turned.setScaleX(2), turned.setScaleY(2);
  // Doubling, then turning, sends a local (x, y) to (100 - 2y, 100 + 2x), so the far corner (10,
  // 5) lands on (90, 120). The probe (95, 110) is local (5, 2.5), inside; (105, 110) is local (5,
  // -2.5), outside.
  Quad inTurned{10, 5};  // covers x 90..100, y 100..120 on the stage
  inTurned.setName("inTurned");
  turned.addChild(&inTurned);
  Container group;
  group.setName("group");
  group.setTouchGroup(true);
  group.setX(10), group.setY(10);
  Quad groupPart{20, 20};
  groupPart.setName("groupPart");
  group.addChild(&groupPart);
  Quad below{40, 40};  // under the untouchable cover and the hidden quad
  below.setName("below");
  below.setX(150), below.setY(150);
  Container cover;
  cover.setTouchable(false);
  Quad coverPart{40, 40};
  coverPart.setName("coverPart");
  cover.addChild(&coverPart);
  cover.setX(150), cover.setY(150);
  Quad hidden{10, 10};
  hidden.setX(150), hidden.setY(150);
  hidden.setVisible(false);
  // Order matters: later children lie on top, so cover and hidden are both in front of below at
  // (155, 155) and the search has to pass over them to reach it.
  for (Node* n : std::initializer_list<Node*>{&turned, &group, &below, &cover, &hidden}) g.gpu.addChild(n);

  struct Case {
    double x, y;
    Node* expected;
    const char* why;
  } cases[] = {
      {95, 110, &inTurned, "inside the rotated, scaled quad"},
      {105, 110, &g.gpu, "beside it: the stage itself"},
      {95, 99, &g.gpu, "above it"},
      {15, 15, &group, "a touch group stands for its children"},
      {155, 155, &below, "untouchable and invisible nodes are skipped"},
      {250, 250, nullptr, "outside the stage"},
  };
  for (const Case& c : cases) EXPECT_EQ(hit(c.x, c.y), c.expected) << c.why;
  // With the switch back on, the same point finds the cover's child, not the cover, since the
  // cover is no touch group.
  cover.setTouchable(true);
  EXPECT_EQ(hit(155, 155), &coverPart);
  // An untouchable stage takes its whole tree out of the search, so the result is null, not the
  // stage.
  g.gpu.setTouchable(false);
  EXPECT_EQ(hit(155, 155), nullptr);
}

TEST_F(Touches, ATouchKeepsItsTargetThroughAllPhasesUntilItEnds) {
  Quad button{20, 20};
  button.setName("button");
  button.setX(10), button.setY(10);
  g.gpu.addChild(&button);
  listen(button, "button");
  listen(g.gpu, "stage");
  touches.began(1, {15, 15});
  touches.moved(1, {15, 15});  // no move: no event
  // Far outside the button, which covers 10 to 30 on both axes; the target chosen at began still
  // holds.
  touches.moved(1, {150, 150});
  touches.ended(1, {160, 160});
  touches.moved(1, {10, 10});  // over: nothing
  EXPECT_EQ(log, (std::vector<std::string>{"button:1:began@button", "stage:1:began@button",
                                           "button:1:moved@button", "stage:1:moved@button",
                                           "button:1:ended@button", "stage:1:ended@button"}));
  EXPECT_TRUE(touches.touches().empty());
}

TEST_F(Touches, OtherTouchesRideAlongAsStationaryAndEachNodeIsToldOnce) {
  Container pad;
  pad.setName("pad");
  Quad left{50, 50}, right{50, 50};
  left.setName("left");
  right.setName("right");
  right.setX(60);
  pad.addChild(&left);
  pad.addChild(&right);
  g.gpu.addChild(&pad);
  listen(left, "L");
  listen(right, "R");
  listen(pad, "pad");
  touches.began(1, {10, 10});
  log.clear();
  touches.began(2, {70, 10});
  // Both touches travel in one event. It climbs from touch 1's target first (left, pad), then from
  // touch 2's (right); pad has already been told by then and is not called again.
  EXPECT_EQ(log, (std::vector<std::string>{"L:1:stationary@left", "L:2:began@right", "pad:1:stationary@left",
                                           "pad:2:began@right", "R:1:stationary@left", "R:2:began@right"}));
  log.clear();
  int padEvents = 0;
  pad.addEventListener(TouchEvent::TOUCH, [&](rt::Event& e) {
    ++padEvents;
    auto& t = static_cast<TouchEvent&>(e);
    // Touch 2 is the one that moved; touch 1 on left rides along as stationary, so asking for it
    // as Moved gives null. Asking for pad finds both, because touches on its children count.
    ASSERT_NE(t.getTouch(&right, TouchPhase::Moved), nullptr);
    EXPECT_EQ(t.getTouch(&left, TouchPhase::Moved), nullptr);
    EXPECT_EQ(t.getTouches(&pad).size(), 2u);
    EXPECT_NEAR(t.getTouch(&right)->getLocation(&right).x, 20, 1e-9);
  });
  touches.moved(2, {80, 10});
  EXPECT_EQ(padEvents, 1);
}

TEST_F(Touches, StoppingADeliveryEndsItsBubbling) {
  Container parent;
  Quad child{20, 20};
  parent.addChild(&child);
  g.gpu.addChild(&parent);
  child.addEventListener(TouchEvent::TOUCH, [](rt::Event& e) { e.stopImmediatePropagation(); });
  int parentEvents = 0;
  parent.addEventListener(TouchEvent::TOUCH, [&](rt::Event&) { ++parentEvents; });
  touches.began(1, {5, 5});
  EXPECT_EQ(parentEvents, 0);
}

TEST_F(Touches, ATargetThatIsDestroyedOrMovedMidTouchIsHandledSafely) {
  auto doomed = std::make_unique<Quad>(20, 20);
  doomed->setName("doomed");
  g.gpu.addChild(doomed.get());
  listen(g.gpu, "stage");
  touches.began(1, {5, 5});
  // Destroys the target while touch 1 is still down. The later move and end then reach nobody: the
  // touch is not handed on to the stage, so the log keeps its single entry.
  doomed.reset();
  touches.moved(1, {30, 30});
  touches.ended(1, {30, 30});
  EXPECT_EQ(log, (std::vector<std::string>{"stage:1:began@doomed"}));

  Quad wanderer{20, 20};
  wanderer.setName("wanderer");
  Container elsewhere;
  g.gpu.addChild(&wanderer);
  int wandererEvents = 0;
  wanderer.addEventListener(TouchEvent::TOUCH, [&](rt::Event&) {
    ++wandererEvents;
    elsewhere.addChild(&wanderer);  // leaves the stage while its touch goes on
  });
  // The began event makes the listener move the node off the stage, and the ended event still
  // reaches it, hence two calls.
  touches.began(2, {5, 5});
  touches.ended(2, {5, 5});
  EXPECT_EQ(wandererEvents, 2);
}

TEST_F(Touches, WindowPointersReachTheStageInStageCoordinates) {
  // A 100 by 100 stage shown on 200 by 200 window pixels halves pointer positions: 90 becomes 45,
  // inside the target's 40 to 50, while an unscaled 90 would miss it.
  g.gpu.setStageSize(100, 100);
  g.gpu.setViewPort({0, 0, 200, 200});
  Quad target{10, 10};
  target.setName("target");
  target.setX(40), target.setY(40);
  g.gpu.addChild(&target);
  listen(target, "T");
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT, e.button.x = 90, e.button.y = 90;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  // The queue holds its own copy of the press, so the same struct can be reused; button and
  // position carry over to the release.
  e.type = SDL_MOUSEBUTTONUP;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  g.window.pumpEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"T:0:began@target", "T:0:ended@target"}));
}

}  // namespace
