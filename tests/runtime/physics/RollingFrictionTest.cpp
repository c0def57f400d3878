#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "runtime/physics/Body.hpp"
#include "runtime/physics/Material.hpp"
#include "runtime/physics/Space.hpp"

namespace rt::physics {
namespace {

constexpr double kRadius = 24;

// The game's ground: sand gripping at 7 with rolling friction 20; or plain ice.
std::shared_ptr<Material> groundOf(MaterialPreset preset) {
  auto ground = Material::make(preset);
  if (preset == MaterialPreset::sand) {
    ground->setDynamicFriction(7);
    ground->setStaticFriction(7);
    ground->setRollingFriction(20);
  }
  return ground;
}

// The enemy's ball on the ground: rolling friction 2, friction 1, a little bounce.
std::shared_ptr<Material> enemySurface() {
  auto ball = Material::make();
  ball->setRollingFriction(2);
  ball->setDynamicFriction(1);
  ball->setElasticity(0.35);
  return ball;
}

struct Roll {
  int restFrame = -1;  // the first frame the ball stands still; -1 when it never does
  double distance = 0;
  double speed = 0;  // at the end
};

Roll pushBall(MaterialPreset ground, bool spinning, int frames) {
  Space space({{0, 980}, 10, 1.0 / 50});
  Body floor(BodyType::staticBody);
  floor.addShape(Shape::box(40000, 40, {0, 20})).setMaterial(groundOf(ground));
  Body ball(BodyType::dynamicBody, {0, -kRadius});
  ball.addShape(Shape::circle(kRadius)).setMaterial(enemySurface());
  space.addBody(floor);
  space.addBody(ball);
  for (int i = 0; i < 5; ++i) space.step();
  const double start = ball.position().x;
  ball.setVelocity({250, 0});
  ball.setAngularVelocity(spinning ? 250 / kRadius : 0);
  Roll roll;
  for (int i = 0; i < frames; ++i) {
    space.step();
    if (roll.restFrame < 0 && std::abs(ball.velocity().x) < 0.5 && std::abs(ball.angularVelocity()) < 0.05)
      roll.restFrame = i + 1;
  }
  roll.distance = ball.position().x - start;
  roll.speed = std::abs(ball.velocity().x);
  return roll;
}

struct RollCase {
  const char* name;
  MaterialPreset ground;
  bool spinning;
  int restBy;  // frames; 0: must still roll after 150
  double nearest;
  double farthest;
};

class RollingFrictionTest : public ::testing::TestWithParam<RollCase> {};

TEST_P(RollingFrictionTest, APushedBallComesToRestOnTheGroundAndRollsOnOnIce) {
  const RollCase& c = GetParam();
  const Roll roll = pushBall(c.ground, c.spinning, 150);
  if (c.restBy > 0) {
    EXPECT_GT(roll.restFrame, 0) << "still at " << roll.speed << " px/s";
    EXPECT_LE(roll.restFrame, c.restBy);
    EXPECT_LT(roll.speed, 0.5);
  } else {
    EXPECT_EQ(roll.restFrame, -1);
    EXPECT_GT(roll.speed, 240);
  }
  EXPECT_GT(roll.distance, c.nearest);
  EXPECT_LT(roll.distance, c.farthest);
}

INSTANTIATE_TEST_SUITE_P(Grounds, RollingFrictionTest,
                         ::testing::Values(
                             // About 170 px/s^2: 1.5 s and 180 px from 250 px/s.
                             RollCase{"rollingOnTheGround", MaterialPreset::sand, true, 80, 150, 215},
                             // Pushed without spin, friction first trades a third of the speed for spin.
                             RollCase{"pushedOnTheGround", MaterialPreset::sand, false, 60, 60, 110},
                             RollCase{"rollingOnIce", MaterialPreset::ice, true, 0, 700, 760}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RollingFrictionTest, SameRollTwiceGivesTheSameDistanceBitForBit) {
  const Roll a = pushBall(MaterialPreset::sand, true, 100);
  const Roll b = pushBall(MaterialPreset::sand, true, 100);
  EXPECT_EQ(a.distance, b.distance);
  EXPECT_EQ(a.restFrame, b.restFrame);
}

TEST(RollingFrictionTest, ABallWithRotationOffOrAgainstAWallIsNotSlowedByIt) {
  Space space({{0, 980}, 10, 1.0 / 50});
  Body wall(BodyType::staticBody);
  wall.addShape(Shape::box(40, 400, {20, 0})).setMaterial(groundOf(MaterialPreset::sand));
  wall.shapes()[0]->material()->setDynamicFriction(0);
  Body ball(BodyType::dynamicBody, {-kRadius + 0.05, 0});
  ball.addShape(Shape::circle(kRadius)).setMaterial(enemySurface());
  space.addBody(wall);
  space.addBody(ball);
  // Falling along a wall of no friction while spinning: nothing presses it onto the wall.
  ball.setAngularVelocity(5);
  for (int i = 0; i < 10; ++i) space.step();
  EXPECT_NEAR(ball.angularVelocity(), 5, 1e-9);
  EXPECT_FALSE(ball.arbiters().empty());
}

}  // namespace
}  // namespace rt::physics
