/*
 * Sets up the game on a windowless stage and moves it on by a manual clock instead of real time.
 * The constructor connects the GPU stage, art library and clock first, then bakes the art by
 * ticking until the loader reports completion, and only then builds the game and puts its view on
 * the stage. Each tick advances the clock by one frame before running the frame hub.
 */
#include "HeadlessGame.hpp"

#include <cstdlib>
#include <deque>
#include <optional>
#include <string>

#include "game/Core.hpp"
#include "game/assets/Animations.hpp"
#include "game/assets/GpuAssetLoader.hpp"
#include "game/controls/GameController.hpp"
#include "game/gameplay/Game.hpp"
#include "game/gameplay/MapOptions.hpp"
#include "game/gameplay/PhysicOptions.hpp"
#include "kovra/platform/display/views/KP_View.hpp"
#include "kovra/platform/objects/KP_WorldStore.hpp"
#include "kovra/platform/render/KP_BmdAssets.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/lang/Error.hpp"

namespace {

constexpr int BAKE_FRAMES = 5000;

// Every symbol of the art library as a class, for the views the game makes by art name.
std::optional<const rt::ClassInfo*> artClass(std::string_view name) {
  // The pointers returned below must stay valid as more classes are added. A deque never moves its
  // elements on emplace_back, where a vector could.
  static std::deque<std::string> names;
  static std::deque<rt::ClassInfo> classes;
  for (const rt::ClassInfo& known : classes)
    if (known.qualifiedName() == name) return &known;
  if (!rt::ArtLibrary::main().has(name)) return std::nullopt;
  names.emplace_back(name);
  return &classes.emplace_back(names.back(), &rt::Object::staticClassInfo());
}

rt::Window::Options headlessWindow(int width, int height, std::shared_ptr<rt::ManualClock> clock) {
  // The final 0 keeps a driver already chosen in the environment. These run while the window's
  // options are being built, so before the window itself exists.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return rt::Window::headlessOptions(width, height, std::move(clock));
}

}  // namespace

HeadlessGame::HeadlessGame(int width, int height)
    : window_(stage_, headlessWindow(width, height, clock_)),
      context_(window_),
      gpu_(context_, width, height) {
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

HeadlessGame::~HeadlessGame() {
  // The view comes from the game, so it leaves the stage while the game still exists. The context
  // pointer is cleared last, before the member it points to is destroyed.
  gpu_.removeChild(game_->gpuView());
  game_.reset();
  KP_WorldStore::destroyAll();
  KP_GpuAssets::setContext(nullptr);
}

void HeadlessGame::tick() {
  clock_->advance(static_cast<std::int64_t>(rt::FrameHub::kFrameMs));
  rt::FrameHub::main().tick();
}

void HeadlessGame::bake() {
  loader_ = std::make_unique<GpuAssetLoader>();
  bool complete = false;
  // Listening starts before load(), so a completion reported during that call is not missed.
  auto done = loader_->addEventListener(GpuAssetLoader::COMPLETE, [&](rt::Event&) { complete = true; });
  loader_->load();
  for (int i = 0; i < BAKE_FRAMES && !complete; ++i) tick();
  done.remove();
  if (!complete) throw rt::Error("the game's art did not bake");
}
