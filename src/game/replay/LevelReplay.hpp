#pragma once
#include <cstdint>
#include <functional>
#include <string>

class Game;
class KP_WalkPlayer;

// How a replayed level ended: "levelComplete" (with the coins and stars), "gameOver", or
// "unfinished" when neither came within the walk and its grace period; `frame` is the game
// frame (from 0) in which it came.
struct ReplayOutcome {
  static constexpr const char* LEVEL_COMPLETE = "levelComplete";
  static constexpr const char* GAME_OVER = "gameOver";
  static constexpr const char* UNFINISHED = "unfinished";

  std::string result = UNFINISHED;
  std::int64_t frame = -1;
  std::int32_t coins = 0;
  std::int32_t coinsTotal = 0;
  std::int32_t stars = 0;

  bool completed() const { return result == LEVEL_COMPLETE; }
  // One line: "levelComplete frame 212 coins 2/3 stars 2", "gameOver frame 90", ...
  std::string describe() const;
};

// Plays a walk through a level without a person: opens the level, applies step i of the walk
// before game frame i runs (its keys as the controller's key handling does, its click as one
// press of the block cursor at the cell under x and y, game-view coordinates), then runs on for
// the grace period after the last step. The walk is read whole before the level opens, so a
// malformed walk changes nothing.
class LevelReplay {
 public:
  static constexpr std::int32_t GRACE_FRAMES = 300;

  // `tick` runs one game frame.
  LevelReplay(Game& game, std::function<void()> tick) : game_(game), tick_(std::move(tick)) {}

  ReplayOutcome run(std::string levelXml, std::int32_t levelNumber, KP_WalkPlayer& walk,
                    std::int32_t graceFrames = GRACE_FRAMES);
  // Both files read first; errors name the file.
  ReplayOutcome runFiles(const std::string& levelPath, const std::string& walkPath,
                         std::int32_t graceFrames = GRACE_FRAMES);
  // One step before a game frame: its keys, then its click as a cursor press (the program's
  // window replay uses it too).
  void apply(const struct KP_WalkStep& step);

 private:

  Game& game_;
  std::function<void()> tick_;
};
