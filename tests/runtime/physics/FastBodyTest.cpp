#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "runtime/lang/Error.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Material.hpp"
#include "runtime/physics/Space.hpp"

namespace rt::physics {
namespace {

constexpr double kFrame = 1.0 / 50;

// Ragdoll parts as the game makes them: rubber with fixed masses.
std::unique_ptr<Body> ragdollPart(bool head, Vec2 at) {
  auto part = std::make_unique<Body>(BodyType::dynamicBody, at);
  part->addShape(head ? Shape::circle(9) : Shape::box(8, 30))
      .setMaterial(Material::make(MaterialPreset::rubber));
  part->setMass(head ? 0.2 : 0.1);
  return part;
}

struct FastCase {
  const char* name;
  bool head;
  Vec2 velocity;
  int maxSubsteps;
  bool protect;  // false: neither substeps nor a limit, to show the fault they guard against
  bool passes;
};

class FastBodyTest : public ::testing::TestWithParam<FastCase> {};

// A wall one cell (52 px) thick from x = 0 to 52; the part starts 40 px in front of it.
TEST_P(FastBodyTest, AFastPartDoesNotPassThroughACellThickWall) {
  const FastCase& c = GetParam();
  SpaceOptions options{{0, 980}, 10, kFrame};
  options.maxSubsteps = c.maxSubsteps;
  if (!c.protect) options.maxTravelPerSubstep = 1e9;
  Space space(options);
  Body wall(BodyType::staticBody, {26, 0});
  wall.addShape(Shape::box(52, 2000));
  auto part = ragdollPart(c.head, {-40, 0});
  space.addBody(wall);
  space.addBody(*part);
  part->setVelocity(c.velocity);
  double farthest = -1e9;
  for (int i = 0; i < 20; ++i) {
    space.step();
    farthest = std::max(farthest, part->position().x);
  }
  if (c.passes) {
    EXPECT_GT(part->position().x, 52);
  } else {
    EXPECT_LT(farthest, 26) << "got into the wall's far half";
    EXPECT_LT(part->position().x, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, FastBodyTest,
    ::testing::Values(FastCase{"unprotectedLimbPassesAt4000", false, {4000, 0}, 1, false, true},
                      FastCase{"limbAt1500", false, {1500, 0}, 8, true, false},
                      // An explosion's 600 on a part of 0.15.
                      FastCase{"limbAt4000", false, {4000, 0}, 8, true, false},
                      FastCase{"headAt4000", true, {4000, 0}, 8, true, false},
                      FastCase{"headAtTheLimit", true, {8000, 0}, 8, true, false},
                      FastCase{"limbFarAboveTheLimit", false, {30000, -3000}, 8, true, false},
                      FastCase{"fewerSubstepsSlowerLimit", true, {20000, 0}, 3, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FastBodyTest, SubstepsFollowTheFastestBodyAndTheLimitHoldsItsSpeed) {
  Space space({{0, 0}, 10, kFrame});
  EXPECT_EQ(space.speedLimit(), 20 * 8 * 50);
  auto slow = ragdollPart(false, {0, 0});
  auto fast = ragdollPart(true, {0, 500});
  space.addBody(*slow);
  space.addBody(*fast);
  slow->setVelocity({500, 0});
  space.step();
  EXPECT_EQ(space.lastSubsteps(), 1);
  fast->setVelocity({0, 4000});
  space.step();
  EXPECT_EQ(space.lastSubsteps(), 4);  // 80 px in the step, 20 in each substep
  EXPECT_NEAR(fast->position().y, 500 + 80, 1e-9);
  fast->setVelocity({30000, 40000});
  space.step();
  EXPECT_EQ(space.lastSubsteps(), 8);
  EXPECT_NEAR(fast->velocity().length(), space.speedLimit(), 1e-6);
  EXPECT_NEAR(fast->velocity().x / fast->velocity().y, 0.75, 1e-12);  // slowed, not turned
  SpaceOptions bad;
  bad.maxSubsteps = 0;
  EXPECT_THROW(Space{bad}, rt::Error);
  bad = {};
  bad.maxTravelPerSubstep = 0;
  EXPECT_THROW(Space{bad}, rt::Error);
}

// Listeners hear of a step once, whatever its substeps: a box resting on a floor while a fast
// body elsewhere makes every step run eight substeps, and a fast body crossing a thin sensor
// within one step.
TEST(FastBodyTest, ListenersAreCalledOncePerStepAcrossSubsteps) {
  Space space({{0, 980}, 10, kFrame});
  CallbackType ground, box, bullet, gate;
  Body floor(BodyType::staticBody, {0, 20});
  floor.addShape(Shape::box(400, 40));
  floor.addCallbackType(ground);
  auto resting = std::make_unique<Body>(BodyType::dynamicBody, Vec2{0, -9.95});
  resting->addShape(Shape::box(20, 20));
  resting->addCallbackType(box);
  Body sensor(BodyType::staticBody, {1000, -500});
  sensor.addShape(Shape::box(30, 100)).setSensor(true);
  sensor.addCallbackType(gate);
  auto shot = std::make_unique<Body>(BodyType::kinematicBody, Vec2{900, -500});
  shot->addShape(Shape::circle(4));
  shot->addCallbackType(bullet);
  for (Body* b : {&floor, resting.get(), &sensor, shot.get()}) space.addBody(*b);
  shot->setVelocity({8000, 0});  // 160 px a step: it crosses the 30 px gate in one

  int boxBegins = 0, boxOngoing = 0, boxPre = 0, gateBegins = 0, gateOngoing = 0;
  space.listen(ContactEvent::begin, ContactKind::solid, box, ground, [&](const Contact&) { ++boxBegins; });
  space.listen(ContactEvent::ongoing, ContactKind::solid, box, ground, [&](const Contact& contact) {
    ++boxOngoing;
    EXPECT_EQ(contact.arbiters.size(), 1u);  // the contacts of the last substep only
  });
  space.listen(ContactEvent::pre, ContactKind::solid, box, ground, [&](const Contact&) { ++boxPre; });
  space.listen(ContactEvent::begin, ContactKind::sensor, bullet, gate, [&](const Contact&) { ++gateBegins; });
  space.listen(ContactEvent::ongoing, ContactKind::sensor, bullet, gate,
               [&](const Contact&) { ++gateOngoing; });
  for (int i = 0; i < 10; ++i) space.step();
  EXPECT_EQ(space.lastSubsteps(), 8);
  EXPECT_EQ(boxBegins, 1);
  EXPECT_EQ(boxOngoing, 10);
  EXPECT_EQ(boxPre, 80);
  EXPECT_EQ(gateBegins, 1);
  EXPECT_EQ(gateOngoing, 1);
  EXPECT_GT(shot->position().x, 1100);
}

}  // namespace
}  // namespace rt::physics
