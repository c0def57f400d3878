/*
 * Builds display trees by hand and checks their structure, events, coordinate spaces and mouse
 * targets without drawing a picture. A DisplayStage serves as the root where being on the stage
 * matters; the other tests use loose containers. Containers here hold references to objects that
 * the test owns, as locals or through unique_ptr, so destroying a child or a parent while they are
 * linked is part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DisplayTestSupport.hpp"
#include "runtime/display/DisplayStage.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/display/TextField.hpp"

namespace {

using namespace display_test;

// Rotation and scale go through floating-point matrices, so edges are compared within a tiny
// tolerance, not exactly.
void expectRect(const rt::Rectangle& r, double x, double y, double w, double h) {
  EXPECT_NEAR(r.x, x, 1e-9);
  EXPECT_NEAR(r.y, y, 1e-9);
  EXPECT_NEAR(r.width, w, 1e-9);
  EXPECT_NEAR(r.height, h, 1e-9);
}

// Gives a filled square with no line, so its rect and bounds agree until a test adds a line style.
// The heap ownership lets a test destroy one square in the middle of a tree.
std::unique_ptr<rt::Shape> square(double x, double y, double side) {
  auto s = std::make_unique<rt::Shape>();
  s->graphics().beginFill(0xFFFFFF);
  s->graphics().drawRect(x, y, side, side);
  return s;
}

TEST(DisplayTree, StageEventsReachTheWholeSubtreeWhenItJoinsAndLeaves) {
  rt::Stage stage;
  rt::DisplayStage root(stage);
  rt::Sprite outer, inner;
  rt::Shape leaf;
  inner.addChild(leaf);
  outer.addChild(inner);
  std::vector<std::string> log;
  // All three objects write to one log, so it records the order across objects as well as which
  // events came. The name is copied into each listener, while the log is held by reference.
  for (auto [object, name] :
       {std::pair<rt::DisplayObject*, const char*>{&outer, "outer"}, {&inner, "inner"}, {&leaf, "leaf"}}) {
    object->addEventListener(rt::DisplayObject::kAddedToStage,
                             [&log, n = name](rt::Event&) { log.push_back(std::string("+") + n); });
    object->addEventListener(rt::DisplayObject::kRemovedFromStage,
                             [&log, n = name](rt::Event&) { log.push_back(std::string("-") + n); });
  }
  EXPECT_EQ(leaf.stage(), nullptr);
  root.addChild(outer);
  EXPECT_EQ(leaf.stage(), &root);
  EXPECT_EQ(log, (std::vector<std::string>{"+outer", "+inner", "+leaf"}));

  log.clear();
  rt::Sprite other;
  root.addChild(other);
  // The removal reaches inner and then leaf before either arrival is sent, so the listeners see a
  // full departure first. The new parent was already on the stage and gets no event of its own.
  other.addChild(inner);  // moving on the stage leaves and arrives again
  EXPECT_EQ(log, (std::vector<std::string>{"-inner", "-leaf", "+inner", "+leaf"}));
  EXPECT_EQ(outer.numChildren(), 0u);

  log.clear();
  root.removeChild(other);
  // The removed container has no listeners, so the log shows just the two objects below it.
  EXPECT_EQ(log, (std::vector<std::string>{"-inner", "-leaf"}));
  EXPECT_EQ(leaf.stage(), nullptr);
  log.clear();
  rt::Sprite offStage;
  offStage.addChild(other);  // off the stage: no events
  EXPECT_TRUE(log.empty());
}

TEST(DisplayTree, ChildListOperationsAndTheirErrors) {
  rt::Sprite parent, child;
  auto a = square(0, 0, 1), b = square(0, 0, 1), c = square(0, 0, 1);
  a->setName("a");
  parent.addChild(*a);
  parent.addChild(*b);
  parent.addChildAt(*c, 0);
  EXPECT_EQ(&parent.getChildAt(0), c.get());
  EXPECT_EQ(parent.getChildByName("a"), a.get());
  EXPECT_EQ(parent.getChildByName("z"), nullptr);
  // The order goes from c, a, b to a, b, c; adding a again then gives b, c, a. The index is the
  // place in the list after the object was taken out, so the last of three children has index 2.
  parent.setChildIndex(*c, 2);
  EXPECT_EQ(parent.getChildIndex(*c), 2u);
  parent.addChild(*a);  // already a child: moves to the top
  EXPECT_EQ(parent.getChildIndex(*a), 2u);

  EXPECT_EQ(errorOf([&] { parent.addChildAt(child, 4); }), "addChildAt: index 4 is beyond the child count 3");
  // The index is refused before the child is linked, so a failed insertion leaves it free to be
  // added elsewhere.
  EXPECT_EQ(child.parent(), nullptr);  // nothing changed
  parent.addChild(child);
  EXPECT_EQ(errorOf([&] { child.addChild(parent); }), "addChild: the child is an ancestor of the container");
  EXPECT_EQ(errorOf([&] { child.addChild(child); }), "addChild: a container cannot contain itself");
  // The text names getChildIndex although removeChild was called: the error of the lookup comes
  // through unchanged.
  EXPECT_EQ(errorOf([&] { child.removeChild(*a); }),
            "getChildIndex: the object is not a child of this container");
  EXPECT_EQ(errorOf([&] { parent.getChildAt(9); }),
            "getChildAt: index 9 is beyond the last child (4 children)");
  // A container counts as containing itself, which is why the second term holds.
  EXPECT_TRUE(parent.contains(child) && parent.contains(parent) && !child.contains(parent));

  b.reset();  // an object destroyed in a tree leaves it
  EXPECT_EQ(parent.numChildren(), 3u);
  {
    rt::Sprite doomed;
    // This takes c away from its former parent, so it is the end of this scope, not that parent,
    // that leaves c without one.
    doomed.addChild(*c);
  }
  EXPECT_EQ(c->parent(), nullptr);  // a destroyed container leaves its children parentless
}

TEST(DisplayTree, TransformMatrixComposesAndDecomposesRotationInDegreesScaleAndSkew) {
  rt::Shape s;
  s.setX(5);
  s.setY(-3);
  s.setScaleX(2);
  s.setScaleY(0.5);
  s.setRotation(90);
  // With scales 2 and 0.5 turned by 90 degrees, the x axis (a, b) becomes (0, 2) and the y axis
  // (c, d) becomes (-0.5, 0).
  rt::Matrix m = s.transformMatrix();
  EXPECT_NEAR(m.a, 0, 1e-12);
  EXPECT_NEAR(m.b, 2, 1e-12);
  EXPECT_NEAR(m.c, -0.5, 1e-12);
  EXPECT_NEAR(m.d, 0, 1e-12);
  EXPECT_EQ(m.tx, 5);
  EXPECT_EQ(s.rotation(), 90);

  rt::Matrix shear{1, 0, 0.5, 1, 0, 0};  // x grows with y: a skew of the y axis
  rt::Shape t;
  t.setTransformMatrix(shear);
  EXPECT_NEAR(t.rotation(), 0, 1e-12);
  EXPECT_NEAR(t.scaleX(), 1, 1e-12);
  // The scale of the y axis is the length of its column, (0.5, 1), about 1.118, and not d alone.
  EXPECT_NEAR(t.scaleY(), std::hypot(0.5, 1), 1e-12);
  rt::Matrix back = t.transformMatrix();
  EXPECT_NEAR(back.c, 0.5, 1e-12);
  EXPECT_NEAR(back.d, 1, 1e-12);
  t.setRotation(30);  // the skew stays with the turned axes
  rt::Matrix turned = t.transformMatrix();
  // The dot product of the two axes depends on their lengths and the angle between them. It starts
  // at 1 * 0.5 + 0 * 1 = 0.5 and must stay there, which fails if setRotation turns one axis alone
  // or drops the skew.
  EXPECT_NEAR(turned.a * turned.c + turned.b * turned.d, shear.a * shear.c + shear.b * shear.d, 1e-12);
}

TEST(DisplayTree, BoundsInOtherSpacesJoinTransformedContent) {
  rt::Stage stage;
  rt::DisplayStage root(stage);
  rt::Sprite group;
  auto a = square(0, 0, 10);
  auto b = square(0, 0, 10);
  a->graphics().lineStyle(2, 0);
  a->graphics().drawRect(0, 0, 10, 10);
  b->setX(20);
  b->setScaleY(3);
  group.addChild(*a);
  group.addChild(*b);
  group.setX(100);
  group.setY(50);
  group.setScaleX(2);
  root.addChild(group);

  expectRect(group.getRect(group), 0, 0, 30, 30);
  expectRect(group.getBounds(group), -1, -1, 31, 31);
  expectRect(group.getRect(root), 100, 50, 60, 30);
  expectRect(b->getRect(*a), 20, 0, 10, 30);     // between siblings
  // Going into the space of b undoes its offset and scale: x 0 to 30 becomes -20 to 10, and the
  // height of 30 shrinks by 3 to 10.
  expectRect(root.getRect(*b), -20, 0, 30, 10);  // the whole tree seen from b
  // The width is measured in the parent's space and includes strokes: 31 * 2 = 62. Setting it to
  // 31 therefore halves the scale.
  EXPECT_NEAR(group.width(), 62, 1e-9);
  group.setWidth(31);  // back to scale 1
  EXPECT_NEAR(group.scaleX(), 1, 1e-9);

  b->setRotation(90);  // turned about its origin: x runs down
  // The turn sends a local point (x, y) to (20 - 3y, x), so y from 0 to 10 covers -10 to 20
  // across.
  expectRect(b->getRect(group), -10, 0, 30, 10);
  b->setVisible(false);  // invisible content still counts
  expectRect(group.getRect(group), -10, 0, 30, 10);

  rt::Point p = b->localToGlobal({1, 0});
  // Local (1, 0) is (20, 1) in the group, whose scale is now 1, and its offset of 100,50 makes
  // that (120, 51).
  EXPECT_NEAR(p.x, 120, 1e-9);
  EXPECT_NEAR(p.y, 51, 1e-9);
  rt::Point q = b->globalToLocal(p);
  EXPECT_NEAR(q.x, 1, 1e-9);
  EXPECT_NEAR(q.y, 0, 1e-9);
}

TEST(DisplayTree, HitTargetsFollowTheMouseSwitches) {
  // root ─ panel (Sprite) ─ button (Sprite) ─ face (Shape at 0..10)
  //                       └ label (TextField, 20..30)
  struct Case {
    const char* name;
    bool panelEnabled, panelChildren, buttonEnabled, buttonChildren, labelEnabled;
    double x;
    const char* expected;
  };
  // The x of 5 lies on the face, 25 on the label and 15 in the gap. A hit on content whose own
  // objects are switched off climbs to an enabled ancestor, ending at the stage, whereas a point
  // on no content has no target at all.
  const Case cases[] = {
      {"a shape's hit goes to its container", true, true, true, true, true, 5, "button"},
      {"a disabled container passes it to its parent", true, true, false, true, true, 5, "panel"},
      {"nothing enabled passes it to the stage", false, true, false, true, true, 5, "stage"},
      {"children switched off give the container", true, false, true, true, true, 25, "panel"},
      {"children off and container disabled", false, false, true, true, true, 25, "stage"},
      {"a text field is a target of its own", true, true, true, true, true, 25, "label"},
      {"a disabled text field gives its parent", true, true, true, true, false, 25, "panel"},
      {"empty space hits nothing", true, true, true, true, true, 15, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::Stage stage;
    rt::DisplayStage root(stage);
    rt::Sprite panel, button;
    auto face = square(0, 0, 10);
    rt::TextField label;
    label.setX(20);
    label.setWidth(10);
    label.setHeight(10);
    button.addChild(*face);
    panel.addChild(button);
    panel.addChild(label);
    root.addChild(panel);
    panel.setMouseEnabled(c.panelEnabled);
    panel.setMouseChildren(c.panelChildren);
    button.setMouseEnabled(c.buttonEnabled);
    button.setMouseChildren(c.buttonChildren);
    label.setMouseEnabled(c.labelEnabled);

    // The y of 5 is inside both the face and the label, so x alone picks the object.
    rt::InteractiveObject* target = root.hitTest({c.x, 5});
    std::string got = target == &button  ? "button"
                      : target == &panel ? "panel"
                      : target == &label ? "label"
                      : target == &root  ? "stage"
                      : target           ? "other"
                                         : "none";
    EXPECT_EQ(got, c.expected);
  }
}

TEST(DisplayTree, HitsFollowTheFilledAreaAndSkipInvisibleObjects) {
  rt::Stage stage;
  rt::DisplayStage root(stage);
  rt::Sprite ring;
  ring.graphics().beginFill(0);
  ring.graphics().drawCircle(50, 50, 20);
  ring.graphics().drawCircle(50, 50, 10);  // the hole is no hit
  ring.setRotation(45);
  root.addChild(ring);
  // The turn moves the ring's centre to about (0, 70.7) on the root, so the points are mapped
  // there first. The second lies 15 from the centre, between the radii 10 and 20.
  rt::Point centre = ring.localToGlobal({50, 50});
  rt::Point onRing = ring.localToGlobal({65, 50});
  EXPECT_EQ(root.hitTest(onRing), &ring);
  EXPECT_EQ(root.hitTest(centre), nullptr);
  ring.setVisible(false);
  EXPECT_EQ(root.hitTest(onRing), nullptr);
}

}  // namespace
