/*
 * Plays a recorded walk against a level and reports how it ended. run() opens the level, then
 * feeds the game one step per frame and ticks it, while two listeners wait for the end of the
 * level. The first such event fills in the outcome, which also ends the loop. If the walk and the
 * grace frames run out first, the outcome keeps its initial result and a negative frame.
 */
#include "game/replay/LevelReplay.hpp"

#include <charconv>

#include "game/app/GameManager.hpp"
#include "game/controls/GameController.hpp"
#include "game/gameplay/Cursor.hpp"
#include "game/gameplay/Game.hpp"
#include "game/gameplay/GameEvent.hpp"
#include "kovra/engine/utils/KP_WalkPlayer.hpp"
#include "kovra/engine/utils/KP_WalkStep.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/files/TextFile.hpp"

namespace {

double number(const std::string& text) {
  double value = 0;
  // On text that isn't a number from_chars leaves the value alone, so the result is 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::string ReplayOutcome::describe() const {
  std::string line = result;
  if (frame >= 0) line += " frame " + std::to_string(frame);
  if (completed())
    line += " coins " + std::to_string(coins) + "/" + std::to_string(coinsTotal) + " stars " +
            std::to_string(stars);
  return line;
}

void LevelReplay::apply(const KP_WalkStep& step) {
  auto* controller = dynamic_cast<GameController*>(game_.controller());
  if (!controller) throw KP_Error("LevelReplay: the game has no GameController");
  controller->applyKeys(step);
  // Keys are applied on every step, but a click counts only while a loaded level is running.
  if (!step.click || !game_.levelLoaded() || !game_.running()) return;
  game_.showCursor();
  // The cursor is moved and updated before the press, so that the press acts at the recorded
  // point.
  game_.cursor->setPosition(number(step.x), number(step.y));
  game_.updateCursor();
  game_.pressCursor();
}

ReplayOutcome LevelReplay::run(std::string levelXml, std::int32_t levelNumber, KP_WalkPlayer& walk,
                               std::int32_t graceFrames) {
  ReplayOutcome outcome;
  std::int64_t frame = 0;
  const auto note = [&](const char* result) {
    // The first ending wins; a later event can't overwrite it.
    if (outcome.frame >= 0) return;
    outcome.result = result;
    outcome.frame = frame;
    outcome.coins = game_.coinsCollected;
    outcome.coinsTotal = game_.coinsTotal;
    outcome.stars = GameManager::starsFor(game_.coinsCollected, game_.coinsTotal);
  };
  rt::ListenerHandle complete = game_.addEventListener(
      GameEvent::LEVEL_COMPLETE, [&](rt::Event&) { note(ReplayOutcome::LEVEL_COMPLETE); });
  rt::ListenerHandle over =
      game_.addEventListener(GameEvent::GAME_OVER, [&](rt::Event&) { note(ReplayOutcome::GAME_OVER); });
  game_.openLevel(std::move(levelXml), levelNumber);
  game_.startGame();
  while (outcome.frame < 0) {
    std::optional<KP_WalkStep> step = walk.getStep();
    // The grace count goes down only on frames without a step: with 2 grace frames the game gets
    // two more ticks after the walk, then the loop ends.
    if (!step && graceFrames-- <= 0) break;
    if (step) apply(*step);
    tick_();
    // Counted after the tick, so an ending during the first tick is reported as frame 0.
    ++frame;
  }
  // The handlers refer to local variables of this call, so they must be gone before it returns.
  complete.remove();
  over.remove();
  if (!outcome.completed()) outcome.stars = 0;
  return outcome;
}

ReplayOutcome LevelReplay::runFiles(const std::string& levelPath, const std::string& walkPath,
                                    std::int32_t graceFrames) {
  std::string level = rt::loadTextFile(levelPath);
  KP_WalkPlayer walk(rt::loadTextFile(walkPath), walkPath);
  return run(std::move(level), 1, walk, graceFrames);
}
