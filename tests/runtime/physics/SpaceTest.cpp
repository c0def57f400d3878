/*
 * Runs small scenes in a physics space and checks resting places, contacts, listener calls,
 * joints, fluids, fixed masses and refused input. The tests own their bodies and joints and the
 * space merely refers to them, so either side may be destroyed first. Down is positive y and the
 * floor's top is at 0, so a 20-pixel box put at y -9.95 overlaps the floor by 0.05 and is in
 * contact from the first step. Within a step, pre listeners run inside the simulation and begin
 * and ongoing listeners after it. Bodies, shapes and joints that listeners add or remove are
 * reported as changed at once, but reach the simulation when the step ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runtime/lang/Error.hpp"
#include "runtime/physics/AngleJoint.hpp"
#include "runtime/physics/Arbiter.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/DebugDraw.hpp"
#include "runtime/physics/PivotJoint.hpp"
#include "runtime/physics/Space.hpp"

namespace rt::physics {
namespace {

// A floor whose top is at y = 0, from x = -500 to 500.
std::unique_ptr<Body> makeFloor() {
  auto floor = std::make_unique<Body>(BodyType::staticBody, Vec2{0, 0});
  // The shape is 40 tall and centred 20 below the body's position, so it spans y 0 to 40.
  floor->addShape(Shape::box(1000, 40, {0, 20}));
  return floor;
}

// The shape is centred on `at`, so a box of the default size rests on the floor with its position
// at y -10. The caller owns the body and must keep it alive for as long as it wants it simulated.
std::unique_ptr<Body> makeBox(Vec2 at, double size = 20, BodyType type = BodyType::dynamicBody) {
  auto box = std::make_unique<Body>(type, at);
  box->addShape(Shape::box(size, size));
  return box;
}

void stepFor(Space& space, int steps) {
  for (int i = 0; i < steps; ++i) space.step();
}

// The physics library's debug banner must not reach a player's terminal.
TEST(SpaceTest, MakingSpacesPrintsNothing) {
  // Capturing starts before the first space is made, and both spaces are gone before the text is
  // read, so output from making or destroying either would be seen. The second space would show a
  // message that is silenced just once.
  testing::internal::CaptureStdout();
  {
    Space first;
    Space second;
  }
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, "");
}

TEST(SpaceTest, BoxDroppedOnFloorComesToRestOnIt) {
  Space space;
  auto floor = makeFloor();
  auto box = makeBox({0, -100});
  space.addBody(*floor);
  space.addBody(*box);
  stepFor(space, 240);

  // Half of the box's 20 pixels above the floor's top at 0, with room for the slight sinking the
  // solver leaves.
  EXPECT_NEAR(box->position().y, -10, 0.5);
  EXPECT_NEAR(box->position().x, 0, 0.1);
  EXPECT_LT(box->velocity().length(), 1.0);
  ASSERT_EQ(box->arbiters().size(), 1u);
  const Arbiter& contact = *box->arbiters()[0];
  EXPECT_EQ(contact.kind(), ContactKind::solid);
  EXPECT_EQ(&contact.other(*box), floor.get());
  EXPECT_NEAR(contact.normalFrom(*box).y, 1, 1e-9);  // from the box down into the floor
  EXPECT_NEAR(contact.normalFrom(*floor).y, -1, 1e-9);
  // A flat side lying on a flat floor touches at its two ends, which also keeps the box from
  // tipping.
  EXPECT_EQ(contact.contactCount(), 2);
  EXPECT_LT(contact.totalPenetration(), 1.0);
  EXPECT_EQ(floor->contactBodyCount(), 1u);
}

// A scene for each kind of contact: a box falls into or onto a static body carrying `ground`.
struct KindCase {
  const char* name;
  ContactKind kind;
  bool sensor;
  bool fluid;
};

class ListenerKindTest : public ::testing::TestWithParam<KindCase> {};

// Registers a begin, an ongoing and a pre listener for each of the three kinds, nine in all, on
// one pair of bodies. The six listeners of the other kinds must stay silent; `mine` makes them
// fail if they are called.
TEST_P(ListenerKindTest, BeginOnceOngoingAndPreEveryStepForTheirKindOnly) {
  const KindCase& c = GetParam();
  Space space;
  CallbackType ground;
  CallbackType falling;
  auto floor = makeFloor();
  floor->shapes()[0]->setSensor(c.sensor);
  floor->shapes()[0]->setFluid(c.fluid);
  floor->addCallbackType(ground);
  auto box = makeBox({0, -30});
  box->addCallbackType(falling);
  space.addBody(*floor);
  space.addBody(*box);

  std::vector<std::string> calls;
  int begins = 0;
  int ongoing = 0;
  int pres = 0;
  for (ContactKind kind : {ContactKind::solid, ContactKind::sensor, ContactKind::fluid}) {
    // Captured by value below, because the listeners run long after this loop's variables have
    // ended.
    const bool mine = kind == c.kind;
    space.listen(ContactEvent::begin, kind, falling, ground, [&, mine](const Contact& contact) {
      EXPECT_TRUE(mine);
      EXPECT_EQ(&contact.first, box.get());
      EXPECT_EQ(&contact.second, floor.get());
      EXPECT_EQ(contact.event, ContactEvent::begin);
      ASSERT_EQ(contact.arbiters.size(), 1u);
      EXPECT_EQ(contact.arbiters[0]->kind(), c.kind);
      ++begins;
      calls.push_back("begin");
    });
    // The types are given in the opposite order to the begin listener's, so the floor comes first
    // here although it is the same meeting.
    space.listen(ContactEvent::ongoing, kind, ground, falling, [&, mine](const Contact& contact) {
      EXPECT_TRUE(mine);
      EXPECT_EQ(&contact.first, floor.get());  // ordered by the listener's types
      ++ongoing;
      calls.push_back("ongoing");
    });
    space.listen(ContactEvent::pre, kind, falling, ground, [&, mine](const Contact& contact) {
      EXPECT_TRUE(mine);
      ASSERT_EQ(contact.arbiters.size(), 1u);
      EXPECT_EQ(contact.kind, c.kind);
      ++pres;
    });
  }

  // Counted from outside, by looking at the box's arbiters after each step. Ongoing and pre must
  // each have been called once for each of these steps, whether the box rests on the floor or
  // sinks through a sensor or a fluid.
  int touchingSteps = 0;
  for (int i = 0; i < 60; ++i) {
    space.step();
    if (!box->arbiters().empty()) ++touchingSteps;
  }
  // Without this the equalities below could hold with hardly any contact at all.
  ASSERT_GT(touchingSteps, 10);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ongoing, touchingSteps);
  EXPECT_EQ(pres, touchingSteps);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "begin");  // registered first, so called first within the step
  EXPECT_EQ(calls[1], "ongoing");
}

// The last case sets both flags: such a shape makes sensor contacts, and its fluid listeners must
// not be called.
INSTANTIATE_TEST_SUITE_P(Kinds, ListenerKindTest,
                         ::testing::Values(KindCase{"solid", ContactKind::solid, false, false},
                                           KindCase{"sensor", ContactKind::sensor, true, false},
                                           KindCase{"fluid", ContactKind::fluid, false, true},
                                           KindCase{"sensorWinsOverFluid", ContactKind::sensor, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpaceTest, ListenersOfOtherTypesAreNotCalled) {
  Space space;
  CallbackType ground, falling, unrelated;
  auto floor = makeFloor();
  floor->addCallbackType(ground);
  auto box = makeBox({0, -11});
  box->addCallbackType(falling);
  space.addBody(*floor);
  space.addBody(*box);
  int calls = 0;
  // No body carries `unrelated`, so one matching side is not enough.
  space.listen(ContactEvent::ongoing, ContactKind::solid, unrelated, ground,
               [&](const Contact&) { ++calls; });
  // Both sides of the pair must carry the type; the floor carries just `ground`.
  space.listen(ContactEvent::ongoing, ContactKind::solid, falling, falling, [&](const Contact&) { ++calls; });
  stepFor(space, 20);
  EXPECT_EQ(calls, 0);
  // The two did touch, so the count of zero comes from the types and not from a missed contact.
  EXPECT_FALSE(box->arbiters().empty());
}

TEST(SpaceTest, BeginFiresAgainAfterTheBodyLeftAndCameBack) {
  Space space;
  CallbackType ground, falling;
  auto floor = makeFloor();
  floor->addCallbackType(ground);
  auto box = makeBox({0, -9.95});
  box->addCallbackType(falling);
  space.addBody(*floor);
  space.addBody(*box);
  int begins = 0;
  space.listen(ContactEvent::begin, ContactKind::solid, falling, ground, [&](const Contact&) { ++begins; });
  stepFor(space, 5);
  EXPECT_EQ(begins, 1);
  // No step runs between leaving and coming back, yet the old meeting is over: the next step
  // reports a new begin.
  space.removeBody(*box);
  space.addBody(*box);
  stepFor(space, 5);
  EXPECT_EQ(begins, 2);
}

TEST(SpaceTest, AListenerRegisteredDuringAStepIsFirstCalledAtTheNext) {
  Space space;
  CallbackType ground, falling;
  auto floor = makeFloor();
  floor->addCallbackType(ground);
  auto box = makeBox({0, -9.95});
  box->addCallbackType(falling);
  space.addBody(*floor);
  space.addBody(*box);
  int added = 0, lateCalls = 0;
  // Holds the handle of the listener made during the step.
  std::vector<Listener> late;
  space.listen(ContactEvent::pre, ContactKind::solid, falling, ground, [&](const Contact&) {
    // The pre listener runs again in the second step; without this guard it would register another
    // listener then, and the counts would no longer show which step a call belongs to.
    if (added++ > 0) return;
    late.push_back(space.listen(ContactEvent::ongoing, ContactKind::solid, falling, ground,
                                [&](const Contact&) { ++lateCalls; }));
  });
  space.step();
  EXPECT_GT(added, 0);
  // Ongoing listeners are called later in this same step than the pre listener that registered
  // this one, yet it must still wait for the next step.
  EXPECT_EQ(lateCalls, 0);
  space.step();
  EXPECT_EQ(lateCalls, 1);
}

TEST(SpaceTest, RemovedListenerIsNotCalledAgainAndRemovingTwiceIsHarmless) {
  Space space;
  CallbackType ground, falling;
  auto floor = makeFloor();
  floor->addCallbackType(ground);
  auto box = makeBox({0, -9.95});
  box->addCallbackType(falling);
  space.addBody(*floor);
  space.addBody(*box);
  int calls = 0;
  // Declared first, as an empty handle, so that the lambda can capture it by reference and find
  // the real handle in it by the time it is called.
  Listener listener;
  listener = space.listen(ContactEvent::ongoing, ContactKind::solid, falling, ground, [&](const Contact&) {
    ++calls;
    listener.remove();  // from inside its own call
  });
  EXPECT_TRUE(listener.active());
  stepFor(space, 5);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(listener.active());
  // The handle is already inactive; removing again must do nothing.
  listener.remove();
}

TEST(SpaceTest, ListenerThatRemovesOrDestroysBodiesDuringTheStepIsSafe) {
  Space space;
  CallbackType ground, falling;
  auto floor = makeFloor();
  floor->addCallbackType(ground);
  space.addBody(*floor);
  auto removed = makeBox({-100, -9.95});
  auto destroyed = makeBox({100, -9.95});
  removed->addCallbackType(falling);
  destroyed->addCallbackType(falling);
  space.addBody(*removed);
  space.addBody(*destroyed);
  auto pivotTarget = makeBox({100, -60});
  space.addBody(*pivotTarget);
  // The anchors nearly meet from the start, at y -34.95 and -35, so the joint hardly pulls. It is
  // there to see what becomes of a joint whose body is destroyed during a step.
  PivotJoint joint(*destroyed, *pivotTarget, {0, -25}, {0, 25});
  space.addConstraint(joint);

  int calls = 0;
  // Called once for each box, as both overlap the floor in the first step. One is taken out of the
  // space and lives on; the other is destroyed outright, after which contact.first refers to
  // nothing and must not be used.
  space.listen(ContactEvent::begin, ContactKind::solid, falling, ground, [&](const Contact& contact) {
    ++calls;
    if (&contact.first == removed.get()) {
      space.removeBody(*removed);
      EXPECT_EQ(removed->space(), nullptr);  // at once as asked, out of the simulation after the step
      EXPECT_TRUE(space.stepping());
    } else {
      destroyed.reset();
    }
  });
  // A second listener on the same pair: the bodies are gone, so it is not called.
  int later = 0;
  space.listen(ContactEvent::begin, ContactKind::solid, falling, ground, [&](const Contact&) { ++later; });
  space.step();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(later, 0);
  // The joint outlives its body: it lets go of it and leaves the space, rather than keeping a
  // pointer to a destroyed body.
  EXPECT_EQ(joint.first(), nullptr);
  EXPECT_EQ(joint.space(), nullptr);
  EXPECT_EQ(space.bodies().size(), 2u);  // the floor and the pivot target
  const Vec2 before = removed->position();
  stepFor(space, 10);
  EXPECT_EQ(removed->position(), before);  // no longer simulated
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(floor->arbiters().empty());
}

TEST(SpaceTest, ListenerThatAddsABodyDuringTheStepAddsItAfterTheStep) {
  Space space;
  CallbackType ground, falling;
  auto floor = makeFloor();
  floor->addCallbackType(ground);
  auto box = makeBox({0, -9.95});
  box->addCallbackType(falling);
  space.addBody(*floor);
  space.addBody(*box);
  auto extra = makeBox({200, -200});
  // The second add must not queue the body twice: the space ends with three bodies, the floor, the
  // box and this one.
  space.listen(ContactEvent::begin, ContactKind::solid, falling, ground, [&](const Contact&) {
    space.addBody(*extra);
    space.addBody(*extra);
    EXPECT_EQ(extra->space(), &space);
  });
  space.step();
  EXPECT_EQ(extra->velocity().y, 0);  // not stepped in the step that added it
  space.step();
  EXPECT_GT(extra->velocity().y, 0);
  EXPECT_EQ(space.bodies().size(), 3u);
}

TEST(SpaceTest, DoubleAddAndDoubleRemoveLeaveTheSpaceUnchanged) {
  Space space;
  auto box = makeBox({0, 0});
  auto other = makeBox({50, 0});
  PivotJoint joint(*box, *other, {}, {});
  // The second round shows that bodies and a joint that were taken out can go back in and work as
  // before.
  for (int round = 0; round < 2; ++round) {
    space.addBody(*box);
    space.addBody(*box);
    space.addBody(*other);
    space.addConstraint(joint);
    space.addConstraint(joint);
    EXPECT_EQ(space.bodies().size(), 2u);
    EXPECT_EQ(space.constraints().size(), 1u);
    space.step();
    space.removeBody(*box);
    space.removeBody(*box);
    // The joint is removed after one of its bodies has already left, so neither order of leaving
    // may upset the space.
    space.removeConstraint(joint);
    space.removeConstraint(joint);
    EXPECT_EQ(space.bodies().size(), 1u);
    EXPECT_TRUE(space.constraints().empty());
    space.removeBody(*other);
    space.step();
  }
  Space another;
  another.addBody(*box);
  // A body is in one space at a time: adding it to a second is refused, not treated as a move.
  EXPECT_THROW(space.addBody(*box), rt::Error);
}

TEST(SpaceTest, AddsAndRemovesAskedDuringAStepApplyInTheOrderAsked) {
  Space space;
  CallbackType ground, falling;
  auto floor = makeFloor();
  floor->addCallbackType(ground);
  auto box = makeBox({0, -9.95});
  box->addCallbackType(falling);
  space.addBody(*floor);
  space.addBody(*box);
  auto a = makeBox({300, -300});
  auto b = makeBox({-300, -300});
  // `b` starts in the space and `a` outside it, so the two pairs of requests below begin from
  // opposite states and should each end where they began.
  space.addBody(*b);
  space.listen(ContactEvent::begin, ContactKind::solid, falling, ground, [&](const Contact&) {
    space.addBody(*a);     // then
    space.removeBody(*a);  // leaves it out
    space.removeBody(*b);  // then
    space.addBody(*b);     // leaves it in
  });
  space.step();
  EXPECT_EQ(a->space(), nullptr);
  EXPECT_EQ(b->space(), &space);
  const double ay = a->position().y;
  const double by = b->position().y;
  space.step();
  // Gravity shows who is simulated: `a` hangs where it was while `b` falls.
  EXPECT_EQ(a->position().y, ay);
  EXPECT_GT(b->position().y, by);
}

struct FilterCase {
  const char* name;
  Filter a;
  Filter b;
  bool sensor;
  bool meet;
};

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

// The centres are 19 apart and each box reaches 10 towards the other, so they overlap by 1 pixel
// at the start. Whether arbiters appear then depends on the filters alone. The sensor flag goes on
// the upper box, which decides whether the collision or the sensor fields apply.
TEST_P(FilterTest, KeepsTheRightPairsApart) {
  const FilterCase& c = GetParam();
  Space space;
  auto lower = makeBox({0, 0}, 20, BodyType::staticBody);
  auto upper = makeBox({0, -19}, 20);
  lower->shapes()[0]->setFilter(c.a);
  upper->shapes()[0]->setFilter(c.b);
  upper->shapes()[0]->setSensor(c.sensor);
  space.addBody(*lower);
  space.addBody(*upper);
  stepFor(space, 3);
  EXPECT_EQ(!upper->arbiters().empty(), c.meet);
}

Filter collision(std::int32_t group, std::int32_t mask) {
  Filter f;
  f.collisionGroup = group;
  f.collisionMask = mask;
  return f;
}
Filter sensing(std::int32_t group, std::int32_t mask) {
  Filter f;
  f.sensorGroup = group;
  f.sensorMask = mask;
  return f;
}

// A shape's group is tested against the other's mask, bit by bit, and a refusal from either side
// keeps the pair apart. Ragdoll parts have group 2 and mask -3, all bits but 2, so 2 & -3 is 0 and
// they skip each other. The button's mask -17 lacks bit 16 in the same way. The last two cases
// cross the fields: sensor masks do not stop a solid contact, nor collision masks a sensor
// contact.
INSTANTIATE_TEST_SUITE_P(
    Pairs, FilterTest,
    ::testing::Values(FilterCase{"defaultsMeet", {}, {}, false, true},
                      FilterCase{"ragdollPartsSkipEachOther", collision(2, -3), collision(2, -3), false,
                                 false},
                      FilterCase{"ragdollPartMeetsTheWorld", {}, collision(2, -3), false, true},
                      FilterCase{"oneSidedMaskIsEnough", collision(1, 0), {}, false, false},
                      FilterCase{"probeSkipsButton", sensing(1, -17), sensing(16, -1), true, false},
                      FilterCase{"probeSeesGround", {}, sensing(16, -1), true, true},
                      FilterCase{"sensorFilterDoesNotStopSolid", sensing(0, 0), {}, false, true},
                      FilterCase{"collisionFilterDoesNotStopSensor", collision(0, 0), {}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpaceTest, FluidContactReportsTheOverlapAreaOfTwoPolygons) {
  Space space;
  auto pool = std::make_unique<Body>(BodyType::staticBody, Vec2{0, 0});
  pool->addShape(Shape::box(100, 50, {50, 25})).setFluid(true);  // (0,0)-(100,50)
  // Kinematic, so gravity does not move it and the overlap stays exact through the step.
  auto probe = std::make_unique<Body>(BodyType::kinematicBody, Vec2{80, 30});
  // A triangle (80,30), (120,30), (80,70): 20 by 20 of it is in the pool, minus the corner cut.
  const Vec2 triangle[] = {{0, 0}, {40, 0}, {0, 40}};
  probe->addShape(Shape::polygon(triangle));
  space.addBody(*pool);
  space.addBody(*probe);
  space.step();
  ASSERT_EQ(probe->arbiters().size(), 1u);
  const Arbiter& arbiter = *probe->arbiters()[0];
  EXPECT_EQ(arbiter.kind(), ContactKind::fluid);
  // The part of the triangle inside x <= 100, y <= 50: the 20 by 20 square under the hypotenuse
  // x + y <= 40 (local), which cuts off nothing there, so 20 * 20 = 400.
  EXPECT_NEAR(arbiter.overlap(), 400, 1e-9);
  // Now x 90 to 100 and y 40 to 50 of it lie in the pool. The far corner of that square is at
  // local 10 + 10 = 20, well within the hypotenuse's 40, so the area is 10 * 10 = 100.
  probe->setPosition({90, 40});
  space.step();
  ASSERT_EQ(probe->arbiters().size(), 1u);
  EXPECT_NEAR(probe->arbiters()[0]->overlap(), 100, 1e-9);
}

TEST(SpaceTest, FluidLiftsAndSlowsWhatFallsIntoIt) {
  Space space;
  auto pool = std::make_unique<Body>(BodyType::staticBody, Vec2{0, 0});
  // Covers y 0 to 200, with the surface at 0 and no solid bottom to stop what sinks.
  pool->addShape(Shape::box(400, 200, {0, 100})).setFluid(true);
  auto heavy = makeBox({-50, -30});
  auto light = makeBox({50, -30});
  pool->shapes()[0]->setFluidDensity(0.8);  // between wood and the standard surface
  light->shapes()[0]->setMaterial(Material::make(MaterialPreset::wood));  // lighter than the fluid
  space.addBody(*pool);
  space.addBody(*heavy);
  space.addBody(*light);
  stepFor(space, 180);
  EXPECT_GT(heavy->position().y, 150);  // sank
  EXPECT_LT(light->position().y, 20);   // floats near the top
}

TEST(SpaceTest, PivotJointHoldsItsAnchorsTogether) {
  Space space;
  auto anchor = std::make_unique<Body>(BodyType::staticBody, Vec2{0, 0});
  auto bob = makeBox({60, 0});
  // Both anchors start at the world's origin: the bob stands at x 60 and its own anchor is 60 to
  // the left.
  PivotJoint joint(*anchor, *bob, {0, 0}, {-60, 0});
  space.addBody(*anchor);
  space.addBody(*bob);
  space.addConstraint(joint);
  // The greatest y over the whole run is kept, because the bob may have swung past the bottom and
  // up again by the last step.
  double lowest = 0;
  for (int i = 0; i < 120; ++i) {
    space.step();
    EXPECT_LT((joint.worldAnchorA() - joint.worldAnchorB()).length(),
              3.0);  // the solver lets it give a little
    lowest = std::max(lowest, bob->position().y);
  }
  EXPECT_GT(lowest, 55);  // it swung down on its 60-pixel arm
}

TEST(SpaceTest, AngleJointKeepsTheTurnBetweenItsLimits) {
  Space space;
  auto first = makeBox({0, -200});
  auto second = makeBox({0, -200});
  // Both bodies stand on the same spot, so contacts would push them apart and spoil the
  // measurement; this is why each joint tells its bodies to ignore each other.
  PivotJoint pivot(*first, *second, {}, {});
  pivot.setBodiesIgnoreEachOther(true);
  AngleJoint limit(*first, *second, -0.3, 0.5);
  limit.setBodiesIgnoreEachOther(true);
  // With the first body unable to turn, the difference in rotation is the second body's turn
  // alone.
  first->setRotatable(false);
  for (Body* b : {first.get(), second.get()}) space.addBody(*b);
  space.addConstraint(pivot);
  space.addConstraint(limit);
  // The limit is soft by a step's worth of turning, then pulls back within.
  second->setAngularVelocity(6);
  double widest = 0;
  for (int i = 0; i < 30; ++i) {
    space.step();
    const double turn = second->rotation() - first->rotation();
    // At 6 radians a second one step of 1/60 s turns 0.1, so the limit may be passed by that much
    // before the joint answers; 0.11 leaves a little over.
    EXPECT_LT(turn, 0.5 + 0.11);
    widest = std::max(widest, turn);
  }
  // The body did reach the upper limit; otherwise the bound above would prove nothing.
  EXPECT_GT(widest, 0.45);
  EXPECT_LT(second->rotation() - first->rotation(), 0.5 + 0.01);
  second->setAngularVelocity(-6);
  for (int i = 0; i < 30; ++i) {
    space.step();
    EXPECT_GT(second->rotation() - first->rotation(), -0.3 - 0.11);
  }
  EXPECT_GT(second->rotation() - first->rotation(), -0.3 - 0.01);
  EXPECT_TRUE(first->arbiters().empty());  // overlapping, but they ignore each other
}

TEST(SpaceTest, JointBetweenBodiesThatCannotRespondWaitsInsteadOfAborting) {
  Space space;
  auto a = makeBox({0, 0}, 20, BodyType::kinematicBody);
  auto b = makeBox({30, 0}, 20, BodyType::staticBody);
  // The anchors coincide at the origin from the start. Neither a kinematic nor a static body
  // answers to forces, so both joints have nothing to work on.
  PivotJoint pivot(*a, *b, {}, {-30, 0});
  AngleJoint angle(*a, *b, -1, 1);
  space.addBody(*a);
  space.addBody(*b);
  space.addConstraint(pivot);
  space.addConstraint(angle);
  // There is no expectation here: that the steps return at all is the check.
  stepFor(space, 3);
  // The body becomes dynamic and gravity now pulls at it, so it is the pivot that keeps the
  // anchors within a pixel.
  a->setMovable(true);  // now the pivot has a body to work on
  stepFor(space, 30);
  EXPECT_LT((pivot.worldAnchorA() - pivot.worldAnchorB()).length(), 1.0);
  a->setRotatable(false);  // and the angle joint has nothing that turns
  stepFor(space, 3);
}

TEST(SpaceTest, MovementAndRotationOff) {
  Space space;
  auto floor = makeFloor();
  auto frozen = makeBox({0, -100});
  // Switching movement off turns a dynamic body into a kinematic one, which is why it still
  // follows a velocity set by hand further down.
  frozen->setMovable(false);
  EXPECT_EQ(frozen->type(), BodyType::kinematicBody);
  auto upright = std::make_unique<Body>(BodyType::dynamicBody, Vec2{200, -30});
  upright->addShape(Shape::box(20, 40, {5, 0}));  // off-centre: it would tip over
  upright->setRotatable(false);
  for (Body* b : {floor.get(), frozen.get(), upright.get()}) space.addBody(*b);
  stepFor(space, 60);
  EXPECT_EQ(frozen->position().y, -100);
  EXPECT_EQ(upright->rotation(), 0);
  // Local (15, -20) is the top right corner of the off-centre box, so this impulse would make it
  // spin if it could turn.
  upright->applyImpulse({0, -5}, upright->localToWorld({15, -20}));
  frozen->setVelocity({10, 0});
  stepFor(space, 6);
  EXPECT_EQ(upright->rotation(), 0);
  EXPECT_EQ(upright->angularVelocity(), 0);
  // 10 pixels a second over 6 steps of 1/60 s is 1 pixel; gravity added nothing.
  EXPECT_NEAR(frozen->position().x, 1, 1e-9);  // moved by its velocity only
  frozen->setMovable(true);
  stepFor(space, 10);
  EXPECT_GT(frozen->position().y, -100);
  // Movement can be switched for dynamic and kinematic bodies, but a static one refuses it.
  EXPECT_THROW(floor->setMovable(true), rt::Error);
}

TEST(SpaceTest, MakeupChangedByAListenerWaitsForTheEndOfTheStep) {
  Space space;
  CallbackType ground, falling;
  auto floor = makeFloor();
  floor->addCallbackType(ground);
  auto box = makeBox({0, -9.95});
  box->addCallbackType(falling);
  space.addBody(*floor);
  space.addBody(*box);
  auto spare = Shape::circle(5, {0, -20});
  // Changes nearly everything about a body while Chipmunk is solving the very contact it is in.
  // The getters must answer with the new values at once, and the step must finish on the old ones.
  space.listen(ContactEvent::pre, ContactKind::solid, falling, ground, [&](const Contact& contact) {
    Body& body = contact.first;
    body.setMovable(false);
    body.setMovable(true);
    body.setRotatable(false);
    body.setMass(2);
    EXPECT_EQ(body.mass(), 2);  // reported at once, simulated after the step
    // Moving leaves `spare` null, so a further call of the listener would not add it again. It
    // goes in before the box comes out, so the body is not left without a shape.
    if (spare) body.addShape(std::move(spare));
    // The shape is handed back to the listener, and its owner ends with this call, while the step
    // is still running.
    auto removed = body.removeShape(*body.shapes()[0]);
    EXPECT_NE(removed, nullptr);
    floor->setPosition({0, 1});
  });
  space.step();
  EXPECT_EQ(box->mass(), 2);
  EXPECT_EQ(box->shapes().size(), 1u);
  EXPECT_EQ(box->shapes()[0]->form(), Shape::Form::circle);
  stepFor(space, 5);
}

// An L of two boxes and a wheel, off the body's position, given one by one or all at once,
// in a space stepping or not.
std::vector<std::unique_ptr<Shape>> lShapedParts() {
  // The bar covers x -10 to 50 and y -5 to 5, the upright hangs from its left end down to y 45,
  // and the wheel touches its underside near the right. The rubber part has a material of its own,
  // so mass and centre do not follow from area alone.
  std::vector<std::unique_ptr<Shape>> parts;
  parts.push_back(Shape::box(60, 10, {20, 0}));
  parts.push_back(Shape::box(10, 40, {-5, 25}));
  parts.push_back(Shape::circle(7, {40, 12}));
  parts[1]->setMaterial(Material::make(MaterialPreset::rubber));
  return parts;
}

TEST(SpaceTest, ShapesAddedTogetherMakeTheBodyThatAddingThemOneByOneMakes) {
  struct Run {
    // Nothing but doubles, so there is no padding and two runs can be compared with memcmp.
    Vec2 position, centre;
    double mass, moment, rotation;
  };
  const auto run = [](bool together, bool duringStep) {
    Space space;
    auto floor = makeFloor();
    auto body = std::make_unique<Body>(BodyType::dynamicBody, Vec2{3, -80});
    auto parts = lShapedParts();
    // Both ways leave the pointers in `parts` null, which the listener below relies on to see that
    // the parts are already in.
    const auto add = [&] {
      if (together) {
        body->addShapes(parts);
      } else {
        for (auto& part : parts) body->addShape(std::move(part));
      }
    };
    CallbackType ground, falling;
    floor->addCallbackType(ground);
    space.addBody(*floor);
    if (duringStep) {
      // A stand-in shape meets the floor; the parts come while Chipmunk is busy.
      body->setPosition({3, -5});
      // Radius 6 at y -5 reaches 1 pixel into the floor, so the begin listener runs in the first
      // step.
      body->addShape(Shape::circle(6));
      body->addCallbackType(falling);
      space.listen(ContactEvent::begin, ContactKind::solid, falling, ground, [&](const Contact&) {
        // Begin comes again if the body bounces and lands; the parts must go in once.
        if (parts[0]) add();
      });
    } else {
      add();
    }
    space.addBody(*body);
    stepFor(space, 120);
    EXPECT_EQ(body->shapes().size(), duringStep ? 4u : 3u);
    return Run{body->position(), body->centreOfMass(), body->mass(), body->moment(), body->rotation()};
  };
  for (bool duringStep : {false, true}) {
    SCOPED_TRACE(duringStep ? "during a step" : "before the space has it");
    const Run single = run(false, duringStep);
    const Run together = run(true, duringStep);
    // Compares bits, not nearness: the order and grouping of the additions must not change even
    // the last digit after 120 steps.
    EXPECT_EQ(std::memcmp(&single, &together, sizeof(Run)), 0);
    EXPECT_NE(single.rotation, 0);  // the L tipped over: the parts' makeup reached Chipmunk
  }
}

TEST(SpaceTest, ShapesAddedTogetherAreAllRefusedWhenOneCannotBeTaken) {
  std::vector<std::unique_ptr<Shape>> parts = lShapedParts();
  // The null comes after a good shape, so taking the shapes one at a time would already have taken
  // the first before failing.
  parts.insert(parts.begin() + 1, nullptr);
  Body body;
  EXPECT_THROW(body.addShapes(parts), rt::Error);
  EXPECT_TRUE(body.shapes().empty());
  // After a refusal the caller still owns its shapes and can mend the list and try again, as the
  // next lines do.
  EXPECT_NE(parts[0], nullptr);
  parts[1] = Shape::circle(1);
  const Shape* first = parts[0].get();
  body.addShapes(parts);
  ASSERT_EQ(body.shapes().size(), 4u);
  EXPECT_EQ(body.shapes()[0].get(), first);
  for (const auto& part : parts) EXPECT_EQ(part, nullptr);
}

TEST(SpaceTest, FixedMassDecidesTheResponseToAnImpulse) {
  auto body = makeBox({0, 0}, 30);
  EXPECT_NEAR(body->mass(), Material::massOf(Material::standard().density(), 30 * 30), 1e-12);
  body->setMass(0.2);
  body->addShape(Shape::circle(10, {40, 0}));  // shapes no longer change it
  EXPECT_EQ(body->mass(), 0.2);
  // No gravity, so the impulse is the one thing that changes the velocity.
  Space space({{0, 0}, 10, 1.0 / 60});
  space.addBody(*body);
  body->applyImpulse({1, 0});
  // Impulse over mass: 1 / 0.2 = 5. It shows at once, without a step.
  EXPECT_NEAR(body->velocity().x, 5, 1e-12);
  EXPECT_NEAR(body->angularVelocity(), 0, 1e-12);  // at the centre of mass
  EXPECT_THROW(body->setMass(0), rt::Error);
}

TEST(SpaceTest, FixedMomentDecidesTheTurnAndRotationOffStillWins) {
  Space space({{0, 0}, 10, 1.0 / 60});
  auto part = makeBox({0, 0}, 30);
  part->setMass(0.2);
  part->setMoment(5);
  part->addShape(Shape::circle(20, {50, 0}));  // shapes change neither
  EXPECT_EQ(part->moment(), 5);
  EXPECT_TRUE(part->hasFixedMoment());
  space.addBody(*part);
  part->applyImpulse({0, 1}, part->centreOfMass() + Vec2{10, 0});
  EXPECT_NEAR(part->velocity().y, 5, 1e-12);
  EXPECT_NEAR(part->angularVelocity(), 2, 1e-12);  // 10 * 1 / 5
  // Cleared first, so that the exact zero below can come only from the second impulse having no
  // turning effect.
  part->setAngularVelocity(0);
  part->setRotatable(false);
  part->applyImpulse({0, 1}, part->centreOfMass() + Vec2{10, 0});
  EXPECT_EQ(part->angularVelocity(), 0);
  EXPECT_THROW(part->setMoment(0), rt::Error);
  // An infinite moment is refused as a value; a body that must not turn uses setRotatable(false)
  // instead.
  EXPECT_THROW(part->setMoment(INFINITY), rt::Error);
}

TEST(SpaceTest, RotationTurnsAboutThePositionNotTheCentreOfMass) {
  Body body(BodyType::dynamicBody, {100, 100});
  body.addShape(Shape::box(52, 52, {26, 26}));
  body.setRotation(std::acos(-1.0) / 2);
  EXPECT_EQ(body.position(), (Vec2{100, 100}));
  // A quarter turn takes (52, 0) to (0, 52), hence world (100, 152). Turning about the centre at
  // (126, 126) would have carried the body's position to (152, 100).
  const Vec2 corner = body.localToWorld({52, 0});
  EXPECT_NEAR(corner.x, 100, 1e-9);
  EXPECT_NEAR(corner.y, 152, 1e-9);
}

TEST(SpaceTest, IceSlidesFartherThanSand) {
  Space space;
  auto floor = makeFloor();
  auto onIce = makeBox({-200, -10});
  auto onSand = makeBox({200, -10});
  // Kept in a variable because its friction is raised later, after the box has taken it.
  const auto ice = Material::make(MaterialPreset::ice);
  floor->setMaterial(Material::make(MaterialPreset::wood));
  onIce->setMaterial(ice);
  onSand->setMaterial(Material::make(MaterialPreset::sand));
  onIce->setRotatable(false);  // sliding, not tumbling
  onSand->setRotatable(false);
  for (Body* b : {floor.get(), onIce.get(), onSand.get()}) space.addBody(*b);
  stepFor(space, 10);
  onIce->setVelocity({300, 0});
  onSand->setVelocity({300, 0});
  // At 300 pixels a second the ice box covers at most 600 in these two seconds, to x 400, so it
  // cannot slide off the floor, which ends at 500.
  stepFor(space, 120);  // until well after the sand box has stopped
  EXPECT_GT(onIce->position().x - -200, 2 * (onSand->position().x - 200));
  // The material is shared: raising its friction stops the ice box sooner from now on.
  ice->setDynamicFriction(50);
  onIce->setVelocity({300, 0});
  const double start = onIce->position().x;
  stepFor(space, 60);
  EXPECT_LT(onIce->position().x - start, 20);
}

// Members are destroyed from last to first: the joint, then the bodies it connects, then the space
// they are in.
struct Scene {
  Space space;
  std::vector<std::unique_ptr<Body>> bodies;
  std::unique_ptr<PivotJoint> joint;
};

std::vector<Vec2> runScene() {
  Scene scene;
  CallbackType boxType, groundType;
  scene.bodies.push_back(makeFloor());
  scene.bodies.back()->addCallbackType(groundType);
  for (int i = 0; i < 40; ++i) {
    // Four rows of ten: body 0 is at (-200, -60) and body 39 at (171.7, -195). Every third is a
    // circle, with a radius from 9 to 13, so the pile is uneven.
    auto body = std::make_unique<Body>(BodyType::dynamicBody,
                                       Vec2{-200.0 + (i % 10) * 41.3, -60.0 - (i / 10) * 45.0});
    if (i % 3 == 0) {
      body->addShape(Shape::circle(9 + i % 5));
    } else {
      body->addShape(Shape::box(18, 22));
    }
    body->addCallbackType(boxType);
    scene.bodies.push_back(std::move(body));
  }
  for (auto& b : scene.bodies) scene.space.addBody(*b);
  // Index 0 is the floor, so these are the first two falling bodies. Their anchors start 21.3
  // apart, and the solver has to pull them together.
  scene.joint = std::make_unique<PivotJoint>(*scene.bodies[1], *scene.bodies[2], Vec2{10, 0}, Vec2{-10, 0});
  scene.space.addConstraint(*scene.joint);
  int kicks = 0;
  scene.space.listen(ContactEvent::begin, ContactKind::solid, boxType, groundType,
                     [&](const Contact& contact) {
                       // Kicking each fourth body to land ties the outcome to the order in which
                       // listeners are called, so a change of order between runs would show in the
                       // positions.
                       if (++kicks % 4 == 0) contact.first.applyImpulse({0.05, -0.2});
                     });
  for (int i = 0; i < 300; ++i) scene.space.step();
  std::vector<Vec2> positions;
  for (auto& b : scene.bodies) positions.push_back(b->position());
  return positions;
}

TEST(SpaceTest, SameSceneSteppedTwiceGivesTheSamePositionsBitForBit) {
  const std::vector<Vec2> first = runScene();
  const std::vector<Vec2> second = runScene();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Compares the bytes, which tells apart even 0.0 and -0.0, equal under ==.
    EXPECT_EQ(std::memcmp(&first[i], &second[i], sizeof(Vec2)), 0) << "body " << i;
  }
}

TEST(SpaceTest, ExceptionFromAListenerLeavesTheStepComplete) {
  Space space;
  CallbackType ground, falling;
  auto floor = makeFloor();
  floor->addCallbackType(ground);
  auto box = makeBox({0, -9.95});
  box->addCallbackType(falling);
  auto extra = makeBox({100, -100});
  space.addBody(*floor);
  space.addBody(*box);
  int later = 0;
  // Asks for a body and then throws, to show that the request is still carried out when the step
  // ends.
  space.listen(ContactEvent::pre, ContactKind::solid, falling, ground, [&](const Contact&) {
    space.addBody(*extra);
    throw rt::Error("pre failed");
  });
  // A second error in the same step. The first one is what step() throws, and the listener after
  // this one is still called.
  space.listen(ContactEvent::begin, ContactKind::solid, falling, ground,
               [&](const Contact&) { throw rt::Error("begin failed"); });
  space.listen(ContactEvent::begin, ContactKind::solid, falling, ground, [&](const Contact&) { ++later; });
  try {
    space.step();
    FAIL() << "expected the listener's error";
  } catch (const rt::Error& e) {
    EXPECT_STREQ(e.what(), "pre failed");
  }
  // The space must be out of the step again; otherwise later changes would wait for an end that
  // does not come.
  EXPECT_FALSE(space.stepping());
  EXPECT_EQ(later, 1);
  EXPECT_EQ(space.bodies().size(), 3u);
  EXPECT_THROW(space.step(), rt::Error);  // the pre listener throws again
}

// Each call here must throw before its value reaches Chipmunk, which checks such input by stopping
// the program.
TEST(SpaceTest, RejectsWhatChipmunkWouldAbortOn) {
  Space space;
  EXPECT_THROW(space.setIterations(0), rt::Error);
  EXPECT_THROW(space.setTimeStep(0), rt::Error);
  EXPECT_THROW(space.setGravity({NAN, 0}), rt::Error);
  CallbackType a, b;
  EXPECT_THROW(space.listen(ContactEvent::begin, ContactKind::solid, a, b, nullptr), rt::Error);
  Body body;
  EXPECT_THROW(body.setPosition({INFINITY, 0}), rt::Error);
  EXPECT_THROW(body.setVelocity({0, NAN}), rt::Error);
  EXPECT_THROW(body.applyImpulse({NAN, 0}), rt::Error);
  EXPECT_THROW(PivotJoint(body, body, {}, {}), rt::Error);
  Body other;
  EXPECT_THROW(AngleJoint(body, other, 1, -1), rt::Error);
  EXPECT_THROW(body.addShape(nullptr), rt::Error);
  // Three corners on one line have no area; the concave shape has its dent at (5, 2); two points
  // make no polygon.
  const Vec2 line[] = {{0, 0}, {1, 1}, {2, 2}};
  const Vec2 concave[] = {{0, 0}, {10, 0}, {5, 2}, {10, 10}, {0, 10}};
  const Vec2 two[] = {{0, 0}, {1, 1}};
  EXPECT_THROW(Shape::polygon(line), rt::Error);
  EXPECT_THROW(Shape::polygon(concave), rt::Error);
  EXPECT_THROW(Shape::polygon(two), rt::Error);
  EXPECT_THROW(Shape::circle(0), rt::Error);
  auto shape = body.addShape(Shape::circle(3)).body();
  EXPECT_EQ(shape, &body);
  // A body without shapes still steps.
  Body empty;
  space.addBody(empty);
  space.addBody(body);
  space.step();
  // With no shapes to give it a mass, a body reports 1 instead of 0.
  EXPECT_EQ(empty.mass(), 1);
}

TEST(SpaceTest, RecordCarriesTheGameKeys) {
  Body body;
  body.record().isGround = true;
  body.record().minPos = -39;
  // The list is optional: holding two null objects, holding an empty list and holding none are
  // different states, and reset() brings back the last.
  body.record().tiles = std::vector<rt::Object*>{nullptr, nullptr};
  EXPECT_TRUE(body.record().isGround);
  EXPECT_FALSE(body.record().isBox);
  EXPECT_EQ(body.record().tiles->size(), 2u);
  body.record().tiles.reset();
  EXPECT_FALSE(body.record().tiles.has_value());
}

// Keeps what the space draws so that the test can look at it afterwards. Corners are copied
// because a span owns nothing and may not be valid after the call.
class Recorder : public DebugDraw {
 public:
  void drawPolygon(const Shape&, std::span<const Vec2> corners) override {
    polygons.emplace_back(corners.begin(), corners.end());
  }
  void drawCircle(const Shape&, Vec2 centre, double radius, double) override {
    circles.push_back({centre, radius});
  }
  void drawJoint(Vec2 a, Vec2 b) override { joints.push_back({a, b}); }
  std::vector<std::vector<Vec2>> polygons;
  std::vector<std::pair<Vec2, double>> circles;
  std::vector<std::pair<Vec2, Vec2>> joints;
};

TEST(SpaceTest, DebugDrawGetsEveryShapeInWorldCoordinates) {
  Space space;
  Body box(BodyType::staticBody, {100, 50});
  box.addShape(Shape::box(10, 4));
  Body ball(BodyType::kinematicBody, {-20, 0});
  ball.addShape(Shape::circle(7, {3, 0}));
  PivotJoint joint(box, ball, {}, {});
  space.addBody(box);
  space.addBody(ball);
  space.addConstraint(joint);
  Recorder recorder;
  space.debugDraw(recorder);
  ASSERT_EQ(recorder.polygons.size(), 1u);
  // The 10 by 4 box about (100, 50) has its first corner at (100 - 5, 50 - 2). The circle is
  // offset by 3 from its body at x -20, which gives -17. No step is needed before drawing.
  EXPECT_EQ(recorder.polygons[0][0], (Vec2{95, 48}));
  ASSERT_EQ(recorder.circles.size(), 1u);
  EXPECT_EQ(recorder.circles[0].first, (Vec2{-17, 0}));
  EXPECT_EQ(recorder.circles[0].second, 7);
  EXPECT_EQ(recorder.joints.size(), 1u);
}

// The bodies and the joint are declared outside the inner block, so the space goes first and must
// clear their pointers to it. The box can then join another space.
TEST(SpaceTest, SpaceGoingFirstLetsGoOfItsBodies) {
  auto box = makeBox({0, 0});
  auto other = makeBox({10, 0});
  PivotJoint joint(*box, *other, {}, {});
  {
    Space space;
    space.addBody(*box);
    space.addBody(*other);
    space.addConstraint(joint);
    space.step();
  }
  EXPECT_EQ(box->space(), nullptr);
  EXPECT_EQ(joint.space(), nullptr);
  Space again;
  again.addBody(*box);
  again.step();
}

}  // namespace
}  // namespace rt::physics

namespace rt::physics {
namespace {

TEST(SpaceListenerOrderTest, ListenersPastTheSixtyFourthAreCalledInRegistrationOrderToo) {
  Space space;
  CallbackType ground, falling, unrelated;
  auto floor = makeFloor();
  floor->addCallbackType(ground);
  auto box = makeBox({0, -9.95});
  box->addCallbackType(falling);
  space.addBody(*floor);
  space.addBody(*box);
  std::vector<int> calls;
  std::vector<int> expected;
  for (int i = 0; i < 80; ++i) {
    // One in three listeners asks for a type no body carries, every other one has its types
    // swapped, and every fifth is a pre listener. Being past the sixty-fourth must change none of
    // this.
    const bool matches = i % 3 != 1;
    const bool crossed = i % 2 == 0;
    CallbackType first = matches ? (crossed ? ground : falling) : unrelated;
    CallbackType second = crossed ? falling : ground;
    space.listen(i % 5 == 0 ? ContactEvent::pre : ContactEvent::ongoing, ContactKind::solid, first, second,
                 [&, i, crossed](const Contact& contact) {
                   EXPECT_EQ(&contact.first, crossed ? floor.get() : box.get());
                   calls.push_back(i);
                 });
    if (matches && i % 5 == 0) expected.push_back(i);  // pre listeners run inside the simulation
  }
  // The matching ongoing listeners follow once the pre listeners are done: the full order begins
  // 0, 5, 15, 20 and, after the last pre listener, goes on with 2, 3, 6, 8.
  for (int i = 0; i < 80; ++i) {
    if (i % 3 != 1 && i % 5 != 0) expected.push_back(i);
  }
  space.step();
  EXPECT_EQ(calls, expected);
}

TEST(SpaceListenerOrderTest, BodiesWithSeveralShapesBeginOncePerMeeting) {
  Space space;
  CallbackType ground, falling;
  auto floor = makeFloor();
  floor->addCallbackType(ground);
  auto plank = std::make_unique<Body>(BodyType::dynamicBody, Vec2{0, -9.95});
  // Two separate boxes on one body meet the floor at the same time. That is one meeting of two
  // bodies with two arbiters, so begin must not be called per shape.
  plank->addShape(Shape::box(20, 20, {-30, 0}));
  plank->addShape(Shape::box(20, 20, {30, 0}));
  plank->addCallbackType(falling);
  space.addBody(*floor);
  space.addBody(*plank);
  int begins = 0;
  std::size_t arbiters = 0;
  space.listen(ContactEvent::begin, ContactKind::solid, falling, ground, [&](const Contact&) { ++begins; });
  space.listen(ContactEvent::ongoing, ContactKind::solid, falling, ground,
               [&](const Contact& contact) { arbiters = contact.arbiters.size(); });
  stepFor(space, 10);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(arbiters, 2u);  // one contact per shape, reported together
  // Lifting the plank clear ends the meeting, and landing again starts a second one. The velocity
  // is cleared so that it falls from rest.
  plank->setPosition({0, -200});
  plank->setVelocity({});
  stepFor(space, 60);
  EXPECT_EQ(begins, 2);
}

}  // namespace
}  // namespace rt::physics

namespace rt::physics {
namespace {

TEST(SpaceListenerOrderTest, WhatAListenerRemovesAndThenDestroysIsForgottenSafely) {
  Space space;
  CallbackType ground, falling;
  auto floor = makeFloor();
  floor->addCallbackType(ground);
  auto box = makeBox({0, -9.95});
  box->addCallbackType(falling);
  auto partner = makeBox({100, -100});
  auto doomed = makeBox({-100, -100});
  space.addBody(*floor);
  space.addBody(*box);
  space.addBody(*partner);
  space.addBody(*doomed);
  auto joint = std::make_unique<PivotJoint>(*partner, *floor, Vec2{}, Vec2{100, -100});
  // Each object is given requests that wait for the end of the step and is then destroyed before
  // they can run. The space must drop those requests, including the shape added to the box whose
  // contact is being reported.
  space.listen(ContactEvent::begin, ContactKind::solid, falling, ground, [&](const Contact&) {
    space.removeBody(*doomed);
    doomed->setMovable(false);
    doomed.reset();
    space.addConstraint(*joint);
    space.removeConstraint(*joint);
    space.addConstraint(*joint);
    joint.reset();
    box->addShape(Shape::circle(4));
    box.reset();
  });
  space.step();
  // The floor and the partner are left.
  EXPECT_EQ(space.bodies().size(), 2u);
  EXPECT_TRUE(space.constraints().empty());
  // Further steps would fail here if the space still held a pointer to the box, the doomed body or
  // the joint.
  stepFor(space, 5);
}

}  // namespace
}  // namespace rt::physics
