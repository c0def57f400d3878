/*
 * Checks the scene tree without looking at a pixel: how a node's properties map points and bounds
 * between coordinate spaces, how containers order and exchange children, and which notifications a
 * subtree gets when it enters or leaves the stage. The nodes are plain locals that the tests own;
 * containers hold pointers to them, and a destroyed node must drop out of its parent. The stage
 * tests share a fixture that writes each arrival and departure into a log, so that the order can
 * be compared as a list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <numbers>
#include <string>
#include <vector>

#include "GpuTestSupport.hpp"
#include "runtime/gpu/Container.hpp"
#include "runtime/gpu/Quad.hpp"
#include "runtime/lang/Error.hpp"

namespace {

using rt::gpu::Container;
using rt::gpu::Node;
using rt::gpu::Quad;

// Compares with a small margin, as sines and cosines of turned nodes do not come out exact.
void expectPoint(rt::Point got, rt::Point want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-9) << what;
  EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

TEST(NodeTransform, EachPropertyMovesALocalPointAsExpected) {
  const double quarter = std::numbers::pi / 2, eighth = std::numbers::pi / 4, h = std::sqrt(0.5);
  // The cases fix the order of the steps: subtract the pivot, scale, turn, then add the position.
  // For the pivot under rotation and scale, (2, 0) less the pivot (1, 0) is (1, 0), scaled to (2,
  // 0), turned to (0, 2) and moved to (10, 12). The y axis points down, so a positive quarter turn
  // takes +x to +y.
  struct Case {
    const char* what;
    double x, y, pivotX, pivotY, scaleX, scaleY, rotation, skewX, skewY;
    rt::Point local, global;
  } cases[] = {
      {"identity", 0, 0, 0, 0, 1, 1, 0, 0, 0, {3, 4}, {3, 4}},
      {"position", 10, 20, 0, 0, 1, 1, 0, 0, 0, {3, 4}, {13, 24}},
      {"pivot", 10, 20, 3, 4, 1, 1, 0, 0, 0, {3, 4}, {10, 20}},
      {"scale", 0, 0, 0, 0, 2, 3, 0, 0, 0, {3, 4}, {6, 12}},
      {"rotation a quarter turn", 0, 0, 0, 0, 1, 1, quarter, 0, 0, {3, 4}, {-4, 3}},
      {"pivot under rotation and scale", 10, 10, 1, 0, 2, 2, quarter, 0, 0, {2, 0}, {10, 12}},
      {"skewX tilts the vertical axis", 0, 0, 0, 0, 1, 1, 0, eighth, 0, {0, 4}, {-4 * h, 4 * h}},
      {"skewY tilts the horizontal axis", 0, 0, 0, 0, 1, 1, 0, 0, eighth, {3, 0}, {3 * h, 3 * h}},
  };
  for (const Case& c : cases) {
    Quad n{1, 1};
    n.setX(c.x), n.setY(c.y), n.setPivotX(c.pivotX), n.setPivotY(c.pivotY);
    n.setScaleX(c.scaleX), n.setScaleY(c.scaleY), n.setRotation(c.rotation);
    n.setSkewX(c.skewX), n.setSkewY(c.skewY);
    expectPoint(n.localToGlobal(c.local), c.global, c.what);
    // The way back must undo the way out, so each case also tests the inverse matrix.
    expectPoint(n.globalToLocal(c.global), c.local, c.what);
  }
}

TEST(NodeTransform, BoundsInAnySpaceAndSizeSetters) {
  Container outer, inner;
  Quad quad{10, 20};
  outer.setX(100), outer.setScaleX(2), outer.setScaleY(2);
  inner.setX(5), inner.setY(5), inner.setRotation(std::numbers::pi / 2);
  inner.addChild(&quad);
  outer.addChild(&inner);
  // The quad has no transform of its own, so in its parent's space its bounds are exact and can be
  // compared with EXPECT_EQ.
  rt::Rectangle inInner = quad.bounds(&inner);
  EXPECT_EQ(inInner, (rt::Rectangle{0, 0, 10, 20}));
  rt::Rectangle inOuter = quad.bounds(&outer);  // turned: x -20..0, y 0..10, then moved by (5, 5)
  EXPECT_NEAR(inOuter.x, -15, 1e-9);
  EXPECT_NEAR(inOuter.y, 5, 1e-9);
  EXPECT_NEAR(inOuter.width, 20, 1e-9);
  EXPECT_NEAR(inOuter.height, 10, 1e-9);
  // A null target takes in the transform of the topmost container too: x is -15 * 2 + 100 = 70 and
  // the width 20 * 2 = 40.
  rt::Rectangle inRoot = quad.bounds(nullptr);
  EXPECT_NEAR(inRoot.x, 70, 1e-9);
  EXPECT_NEAR(inRoot.width, 40, 1e-9);
  rt::Rectangle outerInQuad = outer.bounds(&quad);  // back into the quad's own space
  EXPECT_NEAR(outerInQuad.width, 10, 1e-9);
  EXPECT_NEAR(outerInQuad.height, 20, 1e-9);
  // With nothing inside, the bounds shrink to a zero-size rectangle at the container's own
  // position.
  Container empty;
  empty.setX(7);
  outer.addChild(&empty);
  EXPECT_EQ(empty.bounds(&outer), (rt::Rectangle{7, 0, 0, 0}));

  // Width is measured in the parent's space, where the quarter turn makes the quad's height of 20
  // the width.
  EXPECT_NEAR(inner.width(), 20, 1e-9);
  // The setter puts the ratio 40 / 20 on scaleX, the node's own axis, even though the node is
  // turned.
  inner.setWidth(40);
  EXPECT_NEAR(inner.scaleX(), 2, 1e-9);
  // At scale 0 the measured height is 0 and gives no ratio to work from, yet the setter must still
  // arrive at 40 / 20 = 2.
  quad.setScaleY(0);
  quad.setHeight(40);
  EXPECT_NEAR(quad.scaleY(), 2, 1e-9);

  // The two nodes share no ancestor, so there is no path between their spaces.
  Quad stranger{1, 1};
  EXPECT_THROW(quad.bounds(&stranger), rt::Error);
}

TEST(ContainerChildren, OrderMovesAndBadArgumentsLeaveTheTreeAsItWas) {
  Container a, b;
  Quad q1{1, 1}, q2{1, 1}, q3{1, 1};
  a.addChild(&q1);
  a.addChild(&q2);
  a.addChild(&q3);
  a.addChild(&q1);  // already a child: to the top
  EXPECT_EQ(a.children(), (std::deque<Node*>{&q2, &q3, &q1}));
  a.addChildAt(&q1, 0);
  EXPECT_EQ(a.children(), (std::deque<Node*>{&q1, &q2, &q3}));
  b.addChildAt(&q2, 0);  // taken from a
  EXPECT_EQ(q2.parent(), &b);
  EXPECT_EQ(a.children(), (std::deque<Node*>{&q1, &q3}));

  // b holds one child, so 0 and 1 are valid places and 2 is not. The index has to be checked
  // before q3 is taken from a, or q3 would end up without a parent.
  EXPECT_THROW(b.addChildAt(&q3, 2), rt::Error);
  EXPECT_EQ(q3.parent(), &a) << "a bad index changes nothing";
  EXPECT_THROW(a.addChild(&a), rt::Error);
  // With a inside b, adding b to a would close a loop in the tree, just as adding a to itself
  // would.
  b.addChild(&a);
  EXPECT_THROW(a.addChild(&b), rt::Error);
  EXPECT_THROW(a.addChild(nullptr), rt::Error);
  EXPECT_THROW(a.getChildAt(2), rt::Error);
  EXPECT_THROW(a.removeChildAt(2), rt::Error);
  // Moving a node that is not a child is an error, whereas asking for its index only answers -1.
  EXPECT_THROW(a.setChildIndex(&q2, 0), rt::Error);
  EXPECT_EQ(a.getChildIndex(&q2), -1);
  a.removeChild(&q2);  // not a child: left alone
  EXPECT_EQ(q2.parent(), &b);

  a.setChildIndex(&q3, 0);
  EXPECT_EQ(a.children(), (std::deque<Node*>{&q3, &q1}));
  // The search goes down the whole subtree: q3 is a child of a, which is a child of b.
  EXPECT_TRUE(b.contains(&q3));
  EXPECT_FALSE(a.contains(&q2));
  q3.setName("three");
  EXPECT_EQ(a.getChildByName("three"), &q3);
  q3.removeFromParent();
  EXPECT_EQ(q3.parent(), nullptr);
  EXPECT_EQ(a.numChildren(), 1u);
}

TEST(ContainerChildren, PutChildrenFirstMovesTheGivenInTheirOrderAndRefusesBadListsWhole) {
  Container box, other;
  Quad q0{1, 1}, q1{1, 1}, q2{1, 1}, q3{1, 1}, q4{1, 1}, stranger{1, 1};
  other.addChild(&stranger);
  const std::vector<Node*> start{&q0, &q1, &q2, &q3, &q4};
  struct Case {
    const char* what;
    std::vector<Node*> order;
    std::vector<Node*> want;  // empty: refused
  };
  const Case cases[] = {
      {"nothing given", {}, start},
      {"the given from the back, the others after in their order", {&q4, &q1}, {&q4, &q1, &q0, &q2, &q3}},
      {"all, reversed", {&q4, &q3, &q2, &q1, &q0}, {&q4, &q3, &q2, &q1, &q0}},
      {"already first", {&q0, &q1}, start},
      {"one given twice", {&q2, &q3, &q2}, {}},
      {"a child of another container", {&q1, &stranger}, {}},
  };
  for (const Case& c : cases) {
    // Adding a present child moves it to the top, so adding all five in turn restores the starting
    // order whatever the previous case left.
    for (Node* n : start) box.addChild(n);  // back to q0..q4
    if (c.want.empty()) {
      EXPECT_THROW(box.putChildrenFirst(c.order), rt::Error) << c.what;
      // The list must be checked whole before anything moves: in the case {q2, q3, q2} the first
      // two entries are valid by themselves.
      EXPECT_EQ(box.children(), std::deque<Node*>(start.begin(), start.end())) << c.what << ": nothing moves";
    } else {
      box.putChildrenFirst(c.order);
      EXPECT_EQ(box.children(), std::deque<Node*>(c.want.begin(), c.want.end())) << c.what;
    }
    for (Node* n : start) EXPECT_EQ(n->parent(), &box) << c.what;
  }
}

// The log shared by the stage tests, with one entry per notification: "+name" on arrival, "-name"
// on departure. An entry is marked if the node has no stage at that moment, so the expected lists
// also demand that a departing node is told while it can still reach the stage. The listeners keep
// a reference to the node.
struct StageTree : testing::Test {
  gputest::HeadlessGpu g;
  std::vector<std::string> log;
  void watch(Node& n, const std::string& name) {
    n.addEventListener(Node::ADDED_TO_STAGE, [this, name, &n](rt::Event&) {
      log.push_back("+" + name + (n.stage() ? "" : " (off stage!)"));
    });
    n.addEventListener(Node::REMOVED_FROM_STAGE, [this, name, &n](rt::Event&) {
      log.push_back("-" + name + (n.stage() ? "" : " (off stage!)"));
    });
  }
};

TEST_F(StageTree, StageNotificationsReachTheWholeSubtreeParentsFirst) {
  Container top, middle, elsewhere;
  Quad leaf{1, 1};
  watch(top, "top");
  watch(middle, "middle");
  watch(leaf, "leaf");
  middle.addChild(&leaf);
  top.addChild(&middle);
  EXPECT_TRUE(log.empty()) << "nothing is on a stage yet";
  g.gpu.addChild(&top);
  EXPECT_EQ(log, (std::vector<std::string>{"+top", "+middle", "+leaf"}));
  log.clear();
  g.gpu.addChild(&middle);  // moved on the stage: leaves and arrives again
  EXPECT_EQ(log, (std::vector<std::string>{"-middle", "-leaf", "+middle", "+leaf"}));
  log.clear();
  g.gpu.addChild(&middle);  // within one container: no notifications
  EXPECT_TRUE(log.empty());
  // The new parent is on no stage, so the move brings departures without arrivals.
  elsewhere.addChild(&middle);
  EXPECT_EQ(log, (std::vector<std::string>{"-middle", "-leaf"}));
  EXPECT_EQ(leaf.stage(), nullptr);
}

TEST_F(StageTree, ANodeTakenAwayByAnEarlierListenerIsNotToldItArrivedAfterItLeft) {
  Container parent;
  Quad first{1, 1}, second{1, 1};
  parent.addChild(&first);
  parent.addChild(&second);
  watch(second, "second");
  // Runs while the arrival of the subtree is still being announced, before second has had its
  // turn.
  first.addEventListener(Node::ADDED_TO_STAGE, [&](rt::Event&) { parent.removeChild(&second); });
  g.gpu.addChild(&parent);
  // Second was on the stage when it was removed, so it hears of its departure; the arrival still
  // due to it must then be dropped, or it would believe itself on the stage.
  EXPECT_EQ(log, (std::vector<std::string>{"-second"}));
}

TEST_F(StageTree, DisposeReleasesAndDetachesButLeavesNodesUsable) {
  Container box;
  Quad child{1, 1};
  box.addChild(&child);
  g.gpu.addChild(&box);
  int events = 0;
  child.addEventListener("ping", [&](rt::Event&) { ++events; });
  watch(child, "child");
  box.dispose();
  // The departure is heard, so listeners are cleared only after the node has been taken off the
  // stage.
  EXPECT_EQ(log, (std::vector<std::string>{"-child"}));
  EXPECT_EQ(box.parent(), nullptr);
  EXPECT_EQ(child.parent(), nullptr);
  EXPECT_EQ(box.numChildren(), 0u);
  child.dispatchEvent(rt::Event("ping"));
  EXPECT_EQ(events, 0) << "a disposed node has no listeners";
  // Disposing drops listeners and links but does not end the node's life: it can go back on the
  // stage.
  g.gpu.addChild(&child);
  EXPECT_EQ(child.stage(), &g.gpu);
}

TEST_F(StageTree, DestroyingANodeUnlinksItWithoutNotifications) {
  Container box;
  auto child = std::make_unique<Quad>(1, 1);
  Quad survivor{1, 1};
  {
    // This container dies at the end of the block while it sits on the stage with a child: the
    // survivor must lose its parent and the box must lose the container, leaving one child.
    auto parent = std::make_unique<Container>();
    parent->addChild(&survivor);
    box.addChild(parent.get());
    g.gpu.addChild(&box);
    box.addChild(child.get());
    watch(*child, "child");
  }
  EXPECT_EQ(survivor.parent(), nullptr);
  EXPECT_EQ(box.numChildren(), 1u);
  // The node is watched and on the stage, but being destroyed it can no longer be handed to
  // listeners, so the log stays empty.
  child.reset();
  EXPECT_EQ(box.numChildren(), 0u);
  EXPECT_TRUE(log.empty());
}

}  // namespace
