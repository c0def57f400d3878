/*
 * Pins the default physics settings and shows that gravity and the time step can be replaced; the
 * exact comparison holds because 1.0 / 50 rounds to the same double as 0.02.
 */
#include <gtest/gtest.h>

#include "kovra/platform/data/KP_PhysicOptions.hpp"

namespace {

TEST(PhysicOptions, DefaultsAndTheGamesStep) {
  const KP_PhysicOptions defaults;
  EXPECT_EQ(defaults.gravity(), (rt::physics::Vec2{0, 980}));
  EXPECT_EQ(defaults.positionIterations, 10u);
  EXPECT_EQ(defaults.velocityIterations, 10u);
  EXPECT_EQ(defaults.deltaTime, 0.016666666666666666);
  const KP_PhysicOptions game(0, 980, 10, 10, 1.0 / 50);
  EXPECT_EQ(game.deltaTime, 0.02);
  EXPECT_EQ(KP_PhysicOptions(-3, 12).gravity(), (rt::physics::Vec2{-3, 12}));
}

}  // namespace
