// Feeds level files to a game built like the app's: every input either opens, runs a few frames
// and clears, or fails with an error; a failure must leave nothing of any level behind. Built and
// run by tools/fuzz/fuzz.sh levels (clang, libFuzzer, AddressSanitizer); not one of the tests.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kovra/platform/core/LevelTestSupport.hpp"
#include "runtime/lang/DebugLog.hpp"

namespace {

struct World {
  viewtest::BackEnd backEnd{true};
  std::unique_ptr<leveltest::TestGame> game = std::make_unique<leveltest::TestGame>();
  World() {
    rt::DebugLog::setEcho(false);
    game->constructor(std::make_unique<leveltest::TestCore>(), leveltest::gameMapOptions(),
                      std::make_unique<KP_PhysicOptions>(0, 980, 10, 10, 1.0 / 50));
  }
};

World& world() {
  static World* made = new World;  // lives for the whole run
  return *made;
}

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "level fuzz: %s\n", what);
  std::abort();
}

void requireNothingLoaded(KP_Game& game) {
  require(!game.levelLoaded(), "no level is loaded");
  require(game.core()->map->rooms.empty(), "no room is left");
  require(game.core()->liveObjectCount() == 0, "no object of the level lives");
  require(game.physicSpace->bodies().size() == 1, "only the ground body is in the space");
  require(game.physicSpace->constraints().empty(), "no joint is in the space");
  KP_WorldStore::releaseParked();
  require(KP_WorldStore::ownedCount() == 0, "the world store holds no object");
  require(KP_Tile::pool().madeCount() == KP_Tile::pool().size(), "every tile is back in its pool");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KP_Game& game = *world().game;
  const std::string xml(reinterpret_cast<const char*>(data), size);
  try {
    game.openLevel(xml, 1);
  } catch (const rt::Error&) {
    requireNothingLoaded(game);
    return 0;
  }
  require(game.levelLoaded(), "an opened level is loaded");
  game.startGame();
  for (int frame = 0; frame < 3; ++frame) rt::FrameHub::main().tick();
  game.clear();
  requireNothingLoaded(game);
  rt::DebugLog::clear();
  return 0;
}
