#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kovra/platform/core/KP_Game.hpp"

class Collider;
class Cursor;
class Hero;
class KP_Layer;
class Powerup;
class Ragdoll;
namespace rt::physics {
class Body;
}

// The platformer's game: the framework's frame loop, level loading and physics plus the hero's
// control and death, the block cursor and the block supplies, the coin counts and the gameplay
// events the game screen listens to ("startLevel", "updateBlocks", "levelComplete",
// "gameOver", all GameEvent, sent on the game).
//
// Made with the no-argument constructor, then constructor(Core, MapOptions, PhysicOptions),
// then setController(GameController).
class Game : public KP_Game {
  KOVRA_CLASS("gameplay::Game", KP_Game)
 public:
  bool leftKey = false;
  bool rightKey = false;
  bool upKey = false;
  bool drawDebugData = false;
  std::int32_t coinsCollected = 0;
  std::int32_t coinsTotal = 0;
  // The block supplies; the first is the current one.
  std::vector<Powerup*> powerups;
  Cursor* cursor = nullptr;

  Game();
  ~Game() override;

  // Also makes the collision rules and the cursor, whose sensor joins the physics space.
  void constructor(std::unique_ptr<KP_Core> core, std::unique_ptr<KP_MapOptions> mapOptions,
                   std::unique_ptr<KP_PhysicOptions> physicOptions) override;
  // Refuses bad level content (see LevelContent) before anything is built; like any level
  // that fails to open, it leaves the game cleared.
  void openLevel(std::string xml, std::int32_t levelNumber) override;

  // A GameEvent of that type, without arguments, sent on the game.
  void gameEvent(std::string_view type);
  // Replaces a living hero by a ragdoll (pushed by the killing body when given) and reports the
  // death with one "gameOver"; null, changing nothing, when no hero lives.
  Ragdoll* killHero(rt::physics::Body* killer = nullptr);
  // The picked-up supply joins the supply list after its collect animation.
  void collectPowerupTimeout(Powerup& powerup);
  // An explosion at the cell whose top-left corner is (x, y), world pixels.
  void explode(double x, double y, bool fromBomb);

  void showCursor();
  // Stage coordinates: the cursor snaps to the cell under the point, then updateCursor().
  void moveCursor(double x, double y);
  void updateCursor();
  // Places the current supply's block at the cursor's cell when the cell is free and the
  // supply has blocks left; nothing while no level runs.
  void pressCursor();

  // The hero that the game controls, null when none lives.
  Hero* hero() const noexcept { return hero_; }
  Powerup* currentPowerup() const noexcept { return powerups.empty() ? nullptr : powerups.front(); }
  Collider& collider() const { return *collider_; }
  // World pixels of the top-left corner of the cursor's cell.
  static double cellWorldX(std::int32_t col);
  static double cellWorldY(std::int32_t row);

 protected:
  void updateGame() override;
  void onLevelBuilding() override;
  void onLevelBuilt() override;
  void onLevelCleared() override;

 private:
  void findHero();
  void buildSupply();
  void takeIntoSupply(Powerup& powerup);
  void dropEmptySupply();
  KP_Layer* layer(std::string_view name) const;
  void refuseWhileStepping() const;
  bool cellFree() const;

  std::unique_ptr<Collider> collider_;
  std::unique_ptr<Cursor> cursorView_;
  Hero* hero_ = nullptr;
  bool levelCompleted_ = false;
  // Below this y the hero has fallen out of its room.
  double fallLimit_ = 1e300;
  std::vector<std::pair<std::int32_t, std::int32_t>> placedSinceLastFrame_;
};
