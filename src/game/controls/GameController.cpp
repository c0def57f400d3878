/*
 * Turns keyboard, touch and mouse input into direction flags and cursor calls on the game. The
 * listeners only unpack their events and pass them to keyDown(), keyUp() and touch(), and a
 * replayed walk enters through the same key methods. Until onConnected() has found the game, input
 * has no effect. The mobile and standard set-ups share the two key handles.
 */
#include "game/controls/GameController.hpp"

#include "game/gameplay/Game.hpp"
#include "kovra/platform/constatns/KP_GlobalConstants.hpp"
#include "runtime/gpu/GpuStage.hpp"
#include "runtime/gpu/TouchEvent.hpp"
#include "runtime/stage/KeyboardEvent.hpp"
#include "runtime/stage/Stage.hpp"

// The listeners capture this, so their handles have to be removed before the controller's memory
// goes.
GameController::~GameController() {
  replaySteps.remove();
  removeMobileEvents();
  removeStandardEvents();
}

void GameController::onConnected() { game_ = getGameObject<Game>(); }

bool GameController::playing() const { return game_ && game_->levelLoaded() && game_->running(); }

// Keys come from the runtime's stage, where the window sends them.
rt::EventDispatcher* GameController::keySource() const {
  // The first stage that exists wins: the global one, then the GPU stage, then the display-list
  // stage.
  if (KP_GlobalConstants::STAGE) return KP_GlobalConstants::STAGE;
  if (gpuStage()) return gpuStage();
  return bmdStage();
}

void GameController::listenToKeys() {
  rt::EventDispatcher* keys = keySource();
  if (!keys) return;
  keyDown_ = keys->addEventListener(rt::KeyboardEvent::KEY_DOWN, [this](rt::Event& e) {
    auto& key = static_cast<rt::KeyboardEvent&>(e);
    keyDown(key.keyCode(), key.repeat());
  });
  keyUp_ = keys->addEventListener(rt::KeyboardEvent::KEY_UP, [this](rt::Event& e) {
    keyUp(static_cast<rt::KeyboardEvent&>(e).keyCode());
  });
}

void GameController::addMobileEvents() {
  // Removing first keeps a second call from leaving two sets of listeners that would handle each
  // event twice.
  removeMobileEvents();
  listenToKeys();
  if (rt::gpu::GpuStage* stage = gpuStage()) {
    touch_ = stage->addEventListener(rt::gpu::TouchEvent::TOUCH,
                                     [this](rt::Event& e) { touch(static_cast<rt::gpu::TouchEvent&>(e)); });
  }
}

void GameController::removeMobileEvents() {
  keyDown_.remove();
  keyUp_.remove();
  touch_.remove();
}

// The display list dispatches no pointer events of its own: its host calls mouseDown().
void GameController::addStandardEvents() {
  removeStandardEvents();
  listenToKeys();
}

void GameController::removeStandardEvents() {
  keyDown_.remove();
  keyUp_.remove();
}

// Points straight into the game's fields, so game_ must be set; keyDown() and keyUp() test it
// before they call.
bool* GameController::directionFlag(std::uint32_t keyCode) const {
  switch (keyCode) {
    case KEY_RIGHT:
    case KEY_D:
      return &game_->rightKey;
    case KEY_LEFT:
    case KEY_A:
      return &game_->leftKey;
    case KEY_UP:
    case KEY_W:
      return &game_->upKey;
    default:
      return nullptr;
  }
}

void GameController::keyDown(std::uint32_t keyCode, bool repeat) {
  if (!game_) return;
  // Direction keys skip the playing() test, so a flag follows its key even while no level runs; a
  // repeat just sets true again.
  if (bool* flag = directionFlag(keyCode)) {
    *flag = true;
  } else if (keyCode == KEY_F1 && !repeat && playing()) {
    game_->drawDebugData = !game_->drawDebugData;
  } else if (keyCode == KEY_R && !repeat && playing()) {
    game_->restartLevel();
  }
}

void GameController::keyUp(std::uint32_t keyCode) {
  if (!game_) return;
  if (bool* flag = directionFlag(keyCode)) *flag = false;
}

void GameController::touch(const rt::gpu::TouchEvent& event) {
  if (!playing()) return;
  for (const rt::gpu::Touch& finger : event.touches()) {
    const rt::gpu::Node* target = finger.target();
    // Skips only this finger: another finger in the same event can still steer the cursor while
    // one holds a button.
    if (target && target->name() == BUTTON_NAME) continue;
    switch (finger.phase()) {
      case rt::gpu::TouchPhase::Began:
        game_->showCursor();
        game_->moveCursor(finger.globalX(), finger.globalY());
        break;
      case rt::gpu::TouchPhase::Moved:
        game_->moveCursor(finger.globalX(), finger.globalY());
        break;
      case rt::gpu::TouchPhase::Ended:
        // The press lands where the last Began or Moved put the cursor, as the end position is not
        // applied.
        game_->pressCursor();
        break;
      default:
        break;
    }
    if (!playing()) return;  // a press may end the level
  }
}

void GameController::mouseDown(double stageX, double stageY) {
  // The cursor is moved first because pressCursor() takes no position of its own.
  if (!playing()) return;
  game_->moveCursor(stageX, stageY);
  game_->pressCursor();
}

void GameController::initRecorder(std::int32_t levelNumber) {
  // Level 3 gives "walk_3"; a recorder left from an earlier call is destroyed by the assignment.
  recorder = std::make_unique<KP_WalkRecorder>("walk_" + std::to_string(levelNumber));
}

void GameController::playControl() {
  if (!player) return;
  if (const std::optional<KP_WalkStep> step = player->getStep()) applyKeys(*step);
}

void GameController::applyKeys(const KP_WalkStep& step) {
  // Either list may be absent. A key in both lists ends up released, because the ups are applied
  // last.
  if (step.keysDown)
    for (std::uint32_t key : *step.keysDown) keyDown(key);
  if (step.keysUp)
    for (std::uint32_t key : *step.keysUp) keyUp(key);
}
