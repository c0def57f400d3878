// replay_level <level.xml> <walk.xml | walk.walk> [--grace N]
// Plays a walk through a level file in the real game, headless, and prints how it ended:
// "levelComplete frame F coins C/T stars S" (exit code 0), "gameOver frame F" (2) or
// "unfinished" (1). A walk ending in .walk is the hand-written form, compiled first.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "HeadlessGame.hpp"
#include "game/gameplay/Game.hpp"
#include "game/replay/LevelReplay.hpp"
#include "game/replay/WalkScript.hpp"
#include "kovra/engine/utils/KP_WalkPlayer.hpp"
#include "runtime/files/TextFile.hpp"

namespace {

int usage() {
  std::fprintf(stderr, "usage: replay_level <level.xml> <walk.xml | walk.walk> [--grace FRAMES]\n");
  return 64;
}

std::string walkFile(const std::string& path) {
  const std::string text = rt::loadTextFile(path);
  return std::filesystem::path(path).extension() == ".walk" ? WalkScript::compile(text, path) : text;
}

int replay(const std::string& levelPath, const std::string& walkPath, int grace) {
  std::string level = rt::loadTextFile(levelPath);
  KP_WalkPlayer walk(walkFile(walkPath), walkPath);
  HeadlessGame headless;
  LevelReplay player(headless.game(), [&headless] { headless.tick(); });
  const ReplayOutcome outcome = player.run(std::move(level), 1, walk, grace);
  std::printf("%s\n", outcome.describe().c_str());
  return outcome.completed() ? 0 : outcome.result == ReplayOutcome::GAME_OVER ? 2 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) return usage();
  int grace = LevelReplay::GRACE_FRAMES;
  if (argc == 5) {
    if (std::string(argv[3]) != "--grace") return usage();
    try {
      grace = std::stoi(argv[4]);
    } catch (const std::exception&) {
      return usage();
    }
    if (grace < 0) return usage();
  }
  try {
    return replay(argv[1], argv[2], grace);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "replay_level: %s\n", error.what());
    return 65;
  }
}
