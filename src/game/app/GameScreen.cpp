/*
 * Builds the display once in the constructor, then reacts to events from the game and the pause
 * button. startLevel resets the screen for a level, updateBlocks brings a supply into the slot,
 * and levelComplete or gameOver starts a timeout that opens a window and pauses the game.
 * levelEnded_ and endTimeout_ carry state between these handlers, so onStartLevel() clears both.
 * When the room scrolls, update() also moves the game view after the hero.
 */
#include "game/app/GameScreen.hpp"

#include <algorithm>
#include <cmath>

#include "game/app/Settings.hpp"
#include "kovra/platform/core/KP_Game.hpp"
#include "kovra/platform/events/KP_Event.hpp"
#include "kovra/platform/progress/KP_GameScore.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"

namespace {

constexpr const char* BUTTON_TRIGGERED = "buttonTriggered";
constexpr std::uint32_t LIVES_FROM_SOLVED = 3;

// A part whose maker is not set leaves its pointer null; such a view is skipped here, so callers
// need no check.
void place(KP_View* view, double scale, double x, double y) {
  if (!view) return;
  view->setScale(scale);
  view->setX(x);
  view->setY(y);
}

}  // namespace

// layOut() has to run first, because listen() attaches to the pause button it makes. Both
// arguments are kept by reference and must outlive the screen.
GameScreen::GameScreen(KP_Game& game, const AppParts& parts)
    : KP_Screen(staticClassInfo()), game_(game), parts_(parts) {
  layOut();
  listen();
}

GameScreen::~GameScreen() {
  // The handlers and the timeout capture this, so they are cut off before any member goes.
  for (auto& handle : listeners_) handle.remove();
  supplyEnds_.remove();
  if (endTimeout_) endTimeout_->destroy();
  removeAll();
  if (blockContainer_) blockContainer_->removeFromParent(true);
}

void GameScreen::layOut() {
  const double s = Settings::gameScale;
  const double w = Settings::viewPort.width, h = Settings::viewPort.height;
  // Added first, so the views added later lie over the game.
  addView(&game_);
  game_.setScale(s);
  // The fixed offset is -8, -6, from (1040 - 1024) / 2 and (780 - 768) / 2. followHero() returns
  // early in this case and leaves it alone.
  if (!Settings::scrollX && !Settings::scrollY) {
    // Half of the room's overhang over the design screen, unscaled.
    game_.setX(-(Settings::ROOM_SIZE.width - Settings::NATIVE_SIZE.width) / 2);
    game_.setY(-(Settings::ROOM_SIZE.height - Settings::NATIVE_SIZE.height) / 2);
  }
  if (parts_.makePauseButton) btnPause_ = parts_.makePauseButton();
  if (parts_.makeLivesCounter) lives_ = parts_.makeLivesCounter();
  for (KP_View* view : {btnPause_.get(), lives_.get()})
    if (view) addView(view);
  place(btnPause_.get(), s, 48 * s, 45 * s);
  place(lives_.get(), s, 140 * s, 47 * s);
  blockContainer_ = createViewContainer();
  place(blockContainer_, s, w - SMALL_PADDING * s, SMALL_PADDING * s);
  if (parts_.makeLeftRightButton) btnLeftRight_ = parts_.makeLeftRightButton(game_);
  if (parts_.makeJumpButton) btnJump_ = parts_.makeJumpButton(game_);
  for (KP_View* view : {btnLeftRight_.get(), btnJump_.get()})
    if (view) addView(view);
  // Floor puts the bottom edge offset on a whole pixel: with h = 640 and s = 1.385, 640 - 110.8 =
  // 529.2 becomes 529.
  place(btnLeftRight_.get(), s, BIG_PADDING * s, std::floor(h - BIG_PADDING * s));
  place(btnJump_.get(), s, std::floor(w - BIG_PADDING * s), std::floor(h - BIG_PADDING * s));
  resetTouchButtons();
}

void GameScreen::listen() {
  if (btnPause_)
    listeners_.push_back(btnPause_->addEventListener(BUTTON_TRIGGERED, [this](rt::Event&) { onPause(); }));
  listeners_.push_back(game_.addEventListener("startLevel", [this](rt::Event&) { onStartLevel(); }));
  listeners_.push_back(game_.addEventListener("updateBlocks", [this](rt::Event&) { onUpdateBlocks(); }));
  listeners_.push_back(game_.addEventListener("levelComplete", [this](rt::Event&) { onLevelComplete(); }));
  listeners_.push_back(game_.addEventListener("gameOver", [this](rt::Event&) { onGameOver(); }));
}

void GameScreen::resetTouchButtons() {
  if (!parts_.resetTouchButton) return;
  for (KP_View* view : {btnLeftRight_.get(), btnJump_.get()})
    if (view) parts_.resetTouchButton(*view);
}

std::uint32_t GameScreen::solvedLevels() const { return gameScore ? gameScore->solvedLevels() : 0; }

void GameScreen::onPause() {
  // A press that began before a window opened triggers after it: the window stays alone.
  if (locked()) return;
  dispatchGameEvent("kp_pauseGame");
  openWindow("gameMenu");
}

void GameScreen::onStartLevel() {
  levelEnded_ = false;
  // A window still waiting from the level before must not open over the new one.
  if (endTimeout_) endTimeout_->destroy();
  endTimeout_.reset();
  if (lives_) lives_->setVisible(solvedLevels() >= LIVES_FROM_SOLVED);
  resetTouchButtons();
  emptySlot();
  // Moves the view at once, without waiting for the next update().
  followHero();
}

void GameScreen::onUpdateBlocks() {
  KP_View* first = parts_.currentSupply ? parts_.currentSupply(game_) : nullptr;
  // The supply already in the slot is left there and does not pulse again.
  if (!first || first == currentBlock_) return;
  showInSlot(first);
  if (parts_.pulseSupply) parts_.pulseSupply(*first);
}

void GameScreen::showInSlot(KP_View* supply) {
  emptySlot();
  blockContainer_->addView(supply);
  currentBlock_ = supply;
  // A supply ends with its level: it leaves the slot first, and a later supply that happens to
  // reuse its memory is not taken for it.
  supplyEnds_ = supply->addEventListener(KP_Event::DESTROY_OBJECT, [this, supply](rt::Event&) {
    supplyEnds_.remove();
    blockContainer_->removeView(supply);
    if (currentBlock_ == supply) currentBlock_ = nullptr;
  });
}

void GameScreen::emptySlot() {
  supplyEnds_.remove();
  blockContainer_->removeAll();
}

void GameScreen::onLevelComplete() {
  if (levelEnded_) return;
  levelEnded_ = true;
  endLevelAfter(COMPLETE_DELAY, "complete");
}

void GameScreen::onGameOver() {
  if (levelEnded_) return;
  levelEnded_ = true;
  // Uses the same limit that shows the lives counter, so with 0 to 2 levels solved a death costs
  // no life. Without a progress record solvedLevels() is 0.
  if (solvedLevels() >= LIVES_FROM_SOLVED && parts_.takeLife) parts_.takeLife();
  endLevelAfter(GAME_OVER_DELAY, "gameOver");
}

void GameScreen::endLevelAfter(int frames, const char* window) {
  // The callback runs frames later, so it captures its own copy of the name.
  std::string name = window;
  endTimeout_ = game_.tweener->addTimeout(frames, [this, name] {
    // The timeout has fired, so its handle is dropped before the window opens.
    endTimeout_.reset();
    openWindow(name);
    game_.pauseGame();
  });
}

void GameScreen::update() {
  KP_Screen::update();
  followHero();
}

void GameScreen::followHero() {
  if (!Settings::scrollX && !Settings::scrollY) return;
  KP_View* hero = parts_.heroView ? parts_.heroView(game_) : nullptr;
  if (!hero || !hero->hasView() || !game_.levelLoaded()) return;
  const double s = Settings::gameScale;
  // The bounds are in the game view's own unscaled units, which is why follow() multiplies the
  // centre by s.
  const rt::Rectangle box = hero->getBounds(&game_);
  // With s = 1, a 960 wide screen and a 1040 wide room, the offset stays within -80 to 0: a centre
  // of 500 gives 480 - 500 = -20, 100 gives 380 and is held at 0, 1000 gives -520 and is held at
  // -80. The inner min keeps the lower bound at or below 0, as std::clamp requires, when the room
  // is narrower than the screen.
  auto follow = [s](double centre, double screen, double room) {
    // The room spans 0 to `room` in the game view; the view never shows past its edges.
    return std::clamp(std::round(screen / 2 - centre * s), std::min(0.0, screen - room * s), 0.0);
  };
  if (Settings::scrollX)
    game_.setX(follow(box.x + box.width / 2, Settings::viewPort.width, Settings::ROOM_SIZE.width));
  if (Settings::scrollY)
    game_.setY(follow(box.y + box.height / 2, Settings::viewPort.height, Settings::ROOM_SIZE.height));
}
