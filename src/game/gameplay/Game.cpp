#include "game/gameplay/Game.hpp"

#include <algorithm>
#include <cmath>

#include "game/constants/BlockType.hpp"
#include "game/constants/Layers.hpp"
#include "game/gameplay/BlockPlacement.hpp"
#include "game/gameplay/Collider.hpp"
#include "game/gameplay/Cursor.hpp"
#include "game/gameplay/GameEvent.hpp"
#include "game/gameplay/LevelContent.hpp"
#include "game/gameplay/MapOptions.hpp"
#include "game/objects/Coin.hpp"
#include "game/objects/Door.hpp"
#include "game/objects/Explode.hpp"
#include "game/objects/Hero.hpp"
#include "game/objects/Powerup.hpp"
#include "game/objects/Ragdoll.hpp"
#include "kovra/platform/core/KP_Core.hpp"
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/data/KP_PhysicOptions.hpp"
#include "kovra/platform/display/KP_Layer.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/events/KP_Event.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"
#include "runtime/lang/DebugLog.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Space.hpp"

Game::Game() = default;

// The level goes while the game is whole: its objects' ends call back into it.
Game::~Game() {
  try {
    clear();
  } catch (const std::exception& failure) {
    rt::DebugLog::write(std::string("Game: unloading at the end failed: ") + failure.what());
  }
  if (cursorView_) {
    removeView(cursorView_.get());
    if (physicSpace) physicSpace->removeBody(*cursorView_->sensor);
  }
}

void Game::constructor(std::unique_ptr<KP_Core> core, std::unique_ptr<KP_MapOptions> mapOptions,
                       std::unique_ptr<KP_PhysicOptions> physicOptions) {
  KP_Game::constructor(std::move(core), std::move(mapOptions), std::move(physicOptions));
  collider_ = std::make_unique<Collider>(*this, *physicSpace);
  collider_->init();
  cursorView_ = std::make_unique<Cursor>(MapOptions::CELL_SIZE);
  cursor = cursorView_.get();
  cursor->setVisible(false);
  addView(cursor);
  physicSpace->addBody(*cursor->sensor);
  // Explosions a mine asks for arrive on the layer of the placed blocks.
  if (KP_Layer* blocks = layer(Layers::BLOCKS)) {
    blocks->addEventListener(GameEvent::EXPLODE, [this](rt::Event& e) {
      if (const auto& args = static_cast<GameEvent&>(e).args)
        explode(args->pos.x, args->pos.y, args->fromBomb);
    });
  }
}

void Game::explode(double x, double y, bool fromBomb) {
  auto* blast = KP_GameObject::make<Explode>(x, y, fromBomb);
  blast->constructor(layer(Layers::DYNAMIC_FRONT));
  blast->generateID();
  core()->createObject(blast);
}

void Game::openLevel(std::string xml, std::int32_t levelNumber) {
  refuseWhileStepping();
  try {
    LevelContent::check(xml, levelFileName(levelNumber), *core());
  } catch (...) {
    clear();  // as a level that fails to build: nothing of the one before is left either
    throw;
  }
  KP_Game::openLevel(std::move(xml), levelNumber);
}

double Game::cellWorldX(std::int32_t col) { return col * MapOptions::CELL_SIZE + MapOptions::ROOM_WIDTH; }
double Game::cellWorldY(std::int32_t row) { return row * MapOptions::CELL_SIZE + MapOptions::ROOM_HEIGHT; }

void Game::refuseWhileStepping() const {
  if (physicSpace->stepping()) throw KP_Error("Game.openLevel: not allowed while the physics space steps");
}

KP_Layer* Game::layer(std::string_view name) const { return core()->getLayer(name); }

void Game::gameEvent(std::string_view type) {
  if (type == GameEvent::LEVEL_COMPLETE) levelCompleted_ = true;
  GameEvent event(type);
  dispatchEvent(event);
}

// --- Building and unloading ---

void Game::onLevelBuilding() {
  Door::clear();
  coinsCollected = 0;
  coinsTotal = 0;
}

void Game::onLevelBuilt() {
  // Every build starts with the cursor hidden in the room's first cell.
  cursor->setVisible(false);
  cursor->setPosition(0, 0);
  cursor->setEnabled(false);
  findHero();
  // A hero that leaves its room through an open side falls: past the floor of its room it is
  // dead, rather than falling for ever with the level never ending.
  if (hero_)
    fallLimit_ = (std::floor(hero_->y() / MapOptions::ROOM_HEIGHT) + 1) * MapOptions::ROOM_HEIGHT +
                 2 * MapOptions::CELL_SIZE;
  for (std::uint32_t id = 1; id < KP_GameObject::lastID(); ++id)
    if (dynamic_cast<Coin*>(KP_GameObject::getObjectByID(id))) ++coinsTotal;
  buildSupply();
  gameEvent(GameEvent::START_LEVEL);
  gameEvent(GameEvent::UPDATE_POWERUPS);
}

void Game::onLevelCleared() {
  hero_ = nullptr;
  Hero::isAlive = false;
  Hero::deadFlag = false;
  powerups.clear();
  placedSinceLastFrame_.clear();
  levelCompleted_ = false;
  leftKey = rightKey = upKey = false;
}

void Game::findHero() {
  for (std::uint32_t id = 1; id < KP_GameObject::lastID() && !hero_; ++id)
    hero_ = dynamic_cast<Hero*>(KP_GameObject::getObjectByID(id));
  if (!hero_) return;
  hero_->addEventListener(KP_Event::DESTROY_OBJECT, [this](rt::Event&) { hero_ = nullptr; });
}

// The level's starting supplies, in the order of their `index`.
void Game::buildSupply() {
  for (std::uint32_t id = 1; id < KP_GameObject::lastID(); ++id) {
    auto* supply = dynamic_cast<Powerup*>(KP_GameObject::getObjectByID(id));
    if (supply && !supply->isPowerup) powerups.push_back(supply);
  }
  std::stable_sort(powerups.begin(), powerups.end(),
                   [](const Powerup* a, const Powerup* b) { return a->index < b->index; });
  for (Powerup* supply : powerups) supply->reset();
  dropEmptySupply();
}

// --- The hero ---

void Game::updateGame() {
  placedSinceLastFrame_.clear();
  if (!hero_ || !Hero::isAlive) return;
  hero_->moveHero(leftKey, rightKey, upKey);
  if (hero_ && Hero::isAlive && hero_->y() > fallLimit_) Hero::deadFlag = true;
  if (Hero::deadFlag && hero_ && Hero::isAlive) killHero();
}

Ragdoll* Game::killHero(rt::physics::Body* killer) {
  if (!hero_ || !Hero::isAlive || hero_->exitMode || hero_->destroyed()) return nullptr;
  Hero& hero = *hero_;
  auto* ragdoll = KP_GameObject::make<Ragdoll>(hero);
  ragdoll->constructor(layer(Layers::DYNAMIC_FRONT));
  ragdoll->generateID();
  core()->createObject(ragdoll);
  if (killer) ragdoll->addImpulse(*killer);
  hero.dead();
  Hero::deadFlag = false;
  // A death on the way into the exit does not undo the completed level.
  if (!levelCompleted_) gameEvent(GameEvent::GAME_OVER);
  return ragdoll;
}

// --- Block supplies ---

void Game::collectPowerupTimeout(Powerup& powerup) {
  tweener->addTimeout(Powerup::COLLECT_TIME, [this, &powerup] { takeIntoSupply(powerup); });
}

// A pick-up that matches a held supply adds its blocks to it; any other goes to the end.
void Game::takeIntoSupply(Powerup& powerup) {
  Powerup* first = currentPowerup();
  powerup.reset();
  const auto same =
      std::find_if(powerups.begin(), powerups.end(), [&](Powerup* held) { return held->equals(powerup); });
  if (same != powerups.end()) {
    (*same)->setAmount((*same)->amount() + powerup.amount());
  } else {
    powerups.push_back(&powerup);
  }
  if (currentPowerup() != first) gameEvent(GameEvent::UPDATE_POWERUPS);
  updateCursor();
}

// A spent supply gives its place to the next.
void Game::dropEmptySupply() {
  const Powerup* first = currentPowerup();
  std::erase_if(powerups, [](const Powerup* supply) { return supply->amount() <= 0; });
  if (levelLoaded() && currentPowerup() != first) gameEvent(GameEvent::UPDATE_POWERUPS);
}

// --- The block cursor ---

void Game::showCursor() { cursor->setVisible(true); }

void Game::moveCursor(double x, double y) {
  const rt::Point local = globalToLocal({x, y});
  cursor->setPosition(local.x, local.y);
  updateCursor();
}

// A block placed since the last frame has no body in the space before the frame's camera pass.
bool Game::cellFree() const {
  const std::pair<std::int32_t, std::int32_t> cell{cursor->col, cursor->row};
  return cursor->noCollisions() && std::find(placedSinceLastFrame_.begin(), placedSinceLastFrame_.end(),
                                             cell) == placedSinceLastFrame_.end();
}

void Game::updateCursor() {
  const Powerup* supply = currentPowerup();
  cursor->setEnabled(supply && supply->amount() > 0 && cellFree());
  cursor->setShowBomb(supply && supply->blockType() == BlockType::BOMB);
}

void Game::pressCursor() {
  if (!levelLoaded() || !running()) return;
  Powerup* supply = currentPowerup();
  if (!supply || supply->amount() <= 0 || !cellFree()) return;
  const double x = cellWorldX(cursor->col);
  const double y = cellWorldY(cursor->row);
  if (!BlockPlacement::place(*this, supply->blockType(), supply->subType(), x, y)) return;
  placedSinceLastFrame_.emplace_back(cursor->col, cursor->row);
  supply->decrease();
  dropEmptySupply();
  updateCursor();
}
