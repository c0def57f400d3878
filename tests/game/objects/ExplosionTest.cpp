#include <cmath>

#include "game/objects/Box.hpp"
#include "game/objects/Enemy.hpp"
#include "game/objects/Explode.hpp"
#include "game/objects/ObjectsTestSupport.hpp"
#include "game/objects/Ragdoll.hpp"

namespace {

class Explosions : public objectstest::ObjectsTest {};

TEST_F(Explosions, ABombThrowsAndWakesWithinItsReachAndNothingBeyond) {
  openObjects("bomb.xml");
  auto* nearBox = named<Box>("nearBox");
  auto* farBox = named<Box>("farBox");
  auto* nearEnemy = named<Enemy>("nearEnemy");
  auto* farEnemy = named<Enemy>("farEnemy");
  frames(5);
  ASSERT_TRUE(nearEnemy->sleeping());
  const rt::physics::Vec2 farBefore = farBox->body()->position();
  pressAt(10, 12);  // the cell's centre is 52 pixels left of the near box
  EXPECT_TRUE(game->powerups.empty());
  std::vector<Explode*> blasts = objects<Explode>();
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_TRUE(blasts[0]->fromBomb);
  ASSERT_LT(framesUntil([&] { return nearBox->body()->velocity().x > 100; }, 5), 5);
  // Pushed once, straight to the right: 1200 over the box's mass, spinning at 12 per second.
  const rt::physics::Vec2 v = nearBox->body()->velocity();
  EXPECT_NEAR(v.x, 2 * Explode::POWER / nearBox->body()->mass(), 40);
  EXPECT_NEAR(nearBox->body()->angularVelocity(), 12, 1.5);
  frames(2);  // the blast still holds its sensor, out of the far box's reach
  EXPECT_NEAR(farBox->body()->position().x, farBefore.x, 0.5);
  EXPECT_NEAR(farBox->body()->velocity().length(), 0, 1);
  frames(40);
  EXPECT_FALSE(stands(blasts[0]));
  EXPECT_FALSE(nearEnemy->sleeping());  // a bomb wakes an enemy, it does not kill it
  EXPECT_FALSE(nearEnemy->dying());
  EXPECT_TRUE(farEnemy->sleeping());
  EXPECT_TRUE(Hero::isAlive);
}

TEST_F(Explosions, AMineBlastKillsAnEnemyInReach) {
  openObjects("bomb.xml");
  frames(5);
  game->explode(worldX(9), worldY(12), false);
  frames(3);
  EXPECT_TRUE(named<Enemy>("nearEnemy")->dying() || named<Enemy>("nearEnemy")->destroyed());
  EXPECT_FALSE(named<Enemy>("farEnemy")->dying());
}

TEST_F(Explosions, ABombKillsTheHeroOnlyWithinItsReach) {
  struct Case {
    std::int32_t col, row;
    bool kills;
  };
  // The hero stands at x 104 on the floor: the cell above-right reaches it, two cells off not.
  for (const Case& c : {Case{2, 11, true}, Case{4, 12, false}}) {
    openObjects("bomb.xml");
    frames(3);
    EXPECT_TRUE(BlockPlacement::place(*game, BlockType::BOMB, 0, worldX(c.col), worldY(c.row)));
    frames(3);
    EXPECT_EQ(Hero::isAlive, !c.kills) << c.col << ", " << c.row;
    EXPECT_EQ(count(GameEvent::GAME_OVER), c.kills ? 1 : 0);
    events.clear();
  }
}

TEST_F(Explosions, ABodyAtTheBlastsCentreIsThrownUpInsteadOfNowhere) {
  openObjects("bomb.xml");
  frames(2);
  auto* blast = KP_GameObject::make<Explode>(worldX(11) - 26, worldY(12), false);
  blast->constructor(game->core()->getLayer(Layers::DYNAMIC_FRONT));
  blast->generateID();
  game->core()->createObject(blast);
  rt::physics::Body& box = *named<Box>("nearBox")->body();
  box.setPosition(blast->body()->position());
  blast->impulseToBody(box);
  EXPECT_TRUE(box.velocity().finite());
  EXPECT_LT(box.velocity().y, 0);
  EXPECT_EQ(box.angularVelocity(), 0);
}

}  // namespace
