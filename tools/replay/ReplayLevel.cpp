// replay_level <level.xml> <walk.xml | walk.walk> [--grace N]
// Plays a walk through a level file in the real game, headless, and prints how it ended:
// "levelComplete frame F coins C/T stars S" (exit code 0), "gameOver frame F" (2) or
// "unfinished" (1). A walk ending in .walk is the hand-written form, compiled first.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/Core.hpp"
#include "game/assets/Animations.hpp"
#include "game/assets/GpuAssetLoader.hpp"
#include "game/controls/GameController.hpp"
#include "game/gameplay/Game.hpp"
#include "game/gameplay/MapOptions.hpp"
#include "game/gameplay/PhysicOptions.hpp"
#include "game/replay/LevelReplay.hpp"
#include "game/replay/WalkScript.hpp"
#include "kovra/engine/utils/KP_WalkPlayer.hpp"
#include "kovra/platform/display/views/KP_View.hpp"
#include "kovra/platform/objects/KP_WorldStore.hpp"
#include "kovra/platform/render/KP_BmdAssets.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/files/TextFile.hpp"
#include "runtime/gpu/GpuContext.hpp"
#include "runtime/gpu/GpuStage.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/stage/Clock.hpp"
#include "runtime/stage/FrameHub.hpp"
#include "runtime/stage/Stage.hpp"
#include "runtime/stage/sdl/Window.hpp"

namespace {

constexpr int BAKE_FRAMES = 5000;

int usage() {
  std::fprintf(stderr, "usage: replay_level <level.xml> <walk.xml | walk.walk> [--grace FRAMES]\n");
  return 64;
}

std::string walkFile(const std::string& path) {
  const std::string text = rt::loadTextFile(path);
  return std::filesystem::path(path).extension() == ".walk" ? WalkScript::compile(text, path) : text;
}

// Every symbol of the art library as a class, for the views the game makes by art name.
std::optional<const rt::ClassInfo*> artClass(std::string_view name) {
  static std::deque<std::string> names;
  static std::deque<rt::ClassInfo> classes;
  for (const rt::ClassInfo& known : classes)
    if (known.qualifiedName() == name) return &known;
  if (!rt::ArtLibrary::main().has(name)) return std::nullopt;
  names.emplace_back(name);
  return &classes.emplace_back(names.back(), &rt::Object::staticClassInfo());
}

// The game over the real art, on a headless GPU stage, stepped one frame per tick().
class HeadlessGame {
 public:
  HeadlessGame()
      : window_(stage_, rt::Window::headlessOptions(960, 640, clock_)),
        context_(window_),
        gpu_(context_, 960, 640) {
    gpu_.attachTo(window_);
    KP_View::gpuMode = true;
    KP_GpuAssets::setContext(&context_);
    rt::ArtLibrary::setMain(rt::ArtLibrary::load(std::string(BRAKMOOR_ASSETS) + "/art/library.xml"));
    KP_BmdAssets::setDomain(&artClass);
    rt::FrameHub::main().setClock(clock_);
    Animations::init();
    bake();
    game_ = std::make_unique<Game>();
    game_->constructor(std::make_unique<Core>(), std::make_unique<MapOptions>(),
                       std::make_unique<PhysicOptions>());
    game_->setController(std::make_unique<GameController>());
    gpu_.addChild(game_->gpuView());
  }
  ~HeadlessGame() {
    gpu_.removeChild(game_->gpuView());
    game_.reset();
    KP_WorldStore::destroyAll();
    KP_GpuAssets::setContext(nullptr);
  }

  Game& game() { return *game_; }
  void tick() {
    clock_->advance(static_cast<std::int64_t>(rt::FrameHub::kFrameMs));
    rt::FrameHub::main().tick();
  }

 private:
  void bake() {
    loader_ = std::make_unique<GpuAssetLoader>();
    bool complete = false;
    auto done = loader_->addEventListener(GpuAssetLoader::COMPLETE, [&](rt::Event&) { complete = true; });
    loader_->load();
    for (int i = 0; i < BAKE_FRAMES && !complete; ++i) tick();
    done.remove();
    if (!complete) throw rt::Error("the game's art did not bake");
  }

  std::shared_ptr<rt::ManualClock> clock_ = std::make_shared<rt::ManualClock>();
  rt::FrameHub hub_;
  rt::Stage stage_{hub_};
  rt::Window window_;
  rt::gpu::GpuContext context_;
  rt::gpu::GpuStage gpu_;
  std::unique_ptr<GpuAssetLoader> loader_;
  std::unique_ptr<Game> game_;
};

int replay(const std::string& levelPath, const std::string& walkPath, int grace) {
  std::string level = rt::loadTextFile(levelPath);
  KP_WalkPlayer walk(walkFile(walkPath), walkPath);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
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
