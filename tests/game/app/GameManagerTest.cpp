/*
 * Pins the stars earned for coins collected out of a total, and the two-digit level file names.
 */
#include <gtest/gtest.h>

#include "game/app/GameManager.hpp"

namespace {

TEST(GameManagerStars, FromTheShareOfCoins) {
  struct Row {
    int collected, total, stars;
  };
  // The fraction alone does not decide: 1 of 2 earns two stars, 2 of 4 only one. A level without
  // coins earns three.
  const Row rows[] = {{0, 0, 3}, {0, 1, 1}, {0, 2, 0}, {1, 2, 2}, {1, 3, 1}, {2, 3, 2}, {1, 4, 1},
                      {2, 4, 1}, {3, 4, 2}, {1, 5, 0}, {2, 5, 1}, {3, 5, 2}, {4, 5, 2}, {5, 5, 3}};
  for (const Row& r : rows)
    EXPECT_EQ(GameManager::starsFor(r.collected, r.total), r.stars) << r.collected << " of " << r.total;
  EXPECT_EQ(GameManager::levelPath(7), "levels/level_07.xml");
  EXPECT_EQ(GameManager::levelPath(45), "levels/level_45.xml");
}

}  // namespace
