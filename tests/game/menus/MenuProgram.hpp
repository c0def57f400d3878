#pragma once
// The program as it starts, headless, over the game's own art, sounds, game and level 1 (a
// second level from tests/fixtures/menus), with lives and the more-games page counted by the
// test. Touches and clicks go through SDL's event queue, as a player's would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/Core.hpp"
#include "game/app/GameManager.hpp"
#include "game/app/Settings.hpp"
#include "game/assets/Animations.hpp"
#include "game/assets/ArtClasses.hpp"
#include "game/assets/GpuAssetLoader.hpp"
#include "game/assets/Sounds.hpp"
#include "game/constants/Layers.hpp"
#include "game/controls/GameController.hpp"
#include "game/gameplay/Game.hpp"
#include "game/gameplay/MapOptions.hpp"
#include "game/gameplay/PhysicOptions.hpp"
#include "game/materials/GroundFront_1.hpp"
#include "game/materials/SpikesMaterial.hpp"
#include "game/menus/ScreenManager.hpp"
#include "game/objects/Hero.hpp"
#include "kovra/platform/display/views/KP_View.hpp"
#include "kovra/platform/render/KP_BmdAssets.hpp"
#include "kovra/platform/utils/KP_Definition.hpp"
#include "program/Brakmoor.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/geom/ArgbImage.hpp"
#include "runtime/gpu/GpuStage.hpp"
#include "runtime/gpu/PngFile.hpp"

namespace menutest {

namespace fs = std::filesystem;

// The game's core with its tile materials and its level backdrop registered, which the
// game's own core leaves for later.
class MenuTestCore : public Core {
 protected:
  void registerMaterials() override {
    registerMaterial(std::make_unique<GroundFront_1>(), Layers::GROUND_FRONT);
    registerMaterial(std::make_unique<SpikesMaterial>(), Layers::SPIKES);
  }
  void registerLevelClasses() override {
    registerClasses({KP_Definition(ArtClasses::byName("Background_1"))});
    Core::registerLevelClasses();
  }
};

struct MenuProgram : testing::Test {
  fs::path output;
  int lives = 5;
  int moreGames = 0;
  std::unique_ptr<Brakmoor> app;

  void SetUp() override {
    output =
        fs::path(KOVRA_TEST_OUTPUT) / "menus" / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(output);
    fs::create_directories(output / "assets" / "levels");
    fs::create_directory_symlink(fs::path(KOVRA_ASSETS) / "art", output / "assets" / "art");
    fs::create_directory_symlink(fs::path(KOVRA_ASSETS) / "sounds", output / "assets" / "sounds");
    fs::copy_file(fs::path(KOVRA_ASSETS) / "levels/level_01.xml", output / "assets/levels/level_01.xml");
    fs::copy_file(fs::path(KOVRA_FIXTURES) / "menus/level_02.xml", output / "assets/levels/level_02.xml");
  }
  void TearDown() override { app.reset(); }

  AppParts parts() {
    AppParts p;
    p.parseAnimations = [] {
      // The class domain of the art library, which the start-up does not set up yet.
      KP_BmdAssets::setDomain([](std::string_view name) -> std::optional<const rt::ClassInfo*> {
        if (!rt::ArtLibrary::main().has(name)) return std::nullopt;
        return &ArtClasses::byName(name);
      });
      Animations::init();
    };
    p.makeAssetLoader = [] {
      return std::unique_ptr<KP_GpuAssetLoader>(
          std::make_unique<GpuAssetLoader>(Settings::gameScale, Settings::menuScale));
    };
    p.makeGame = [] {
      auto game = std::make_unique<Game>();
      game->constructor(std::make_unique<MenuTestCore>(), std::make_unique<MapOptions>(),
                        std::make_unique<PhysicOptions>());
      game->setController(std::make_unique<GameController>());
      return std::unique_ptr<KP_Game>(std::move(game));
    };
    p.coinsCollected = [](const KP_Game& g) { return static_cast<const Game&>(g).coinsCollected; };
    p.coinsTotal = [](const KP_Game& g) { return static_cast<const Game&>(g).coinsTotal; };
    p.heroView = [](KP_Game& g) -> KP_View* { return static_cast<Game&>(g).hero(); };
    p.takeLife = [this] { --lives; };
    p.menuServices = [this](const std::string&, rt::RecordFolder*) {
      MenuServices services;
      services.livesEmpty = [this] { return lives <= 0; };
      services.showMoreGames = [this] { ++moreGames; };
      return services;
    };
    p.musicTracks = {"MusicTrack_3", "MusicTrack_2", "MusicTrack_4", "MusicTrack_1"};
    p.sounds = Sounds::ARRAY;
    return p;
  }

  // The program up to the title screen (the art baked, the level flow made).
  void start(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless",
                                     "--frames",
                                     "1",
                                     "--assets",
                                     (output / "assets").string(),
                                     "--save-dir",
                                     (output / "saves").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    app = std::make_unique<Brakmoor>(ProgramOptions::parse(args), parts());
    for (int i = 0; i < 3000 && !app->gameManager(); ++i) app->tick();
    ASSERT_NE(app->gameManager(), nullptr) << "the art did not bake";
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) app->tick();
  }
  // Frames until `done`, at most `limit`; the number run.
  template <class Done>
  int framesUntil(Done done, int limit = 600) {
    int run = 0;
    while (!done() && run < limit) {
      app->tick();
      ++run;
    }
    return run;
  }
  GameManager& manager() const { return *app->gameManager(); }
  ScreenManager& screens() const { return manager().screenManager(); }
  Game& game() const { return static_cast<Game&>(manager().game()); }
  std::string currentScreen() const {
    return screens().currentScreen() ? screens().currentScreen()->name() : "";
  }
  std::string currentWindow() const {
    return screens().currentWindow() ? screens().currentWindow()->name() : "";
  }
  // A screen or window that has finished showing, with no change of screens under way.
  bool settled() const {
    KP_Screen* screen = screens().currentScreen();
    KP_Window* window = screens().currentWindow();
    return screen && !screen->isAnimatied() && !screens().currentFader() &&
           (!window || !window->isAnimatied());
  }
  void settle() {
    ASSERT_LT(framesUntil([this] { return settled(); }), 600) << "the screens did not settle";
  }
  // Until that screen (and window, or none) has finished showing.
  void settleOn(const std::string& screen, const std::string& window = "") {
    ASSERT_LT(
        framesUntil([&] { return currentScreen() == screen && currentWindow() == window && settled(); }), 600)
        << "not settled on " << screen << " " << window << ": " << currentScreen() << " " << currentWindow();
  }

  // The centre of a view in stage pixels.
  static rt::Point centreOf(const KP_View& view) {
    rt::Rectangle box = view.getBounds(nullptr);
    return {box.x + box.width / 2, box.y + box.height / 2};
  }
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  // A left click (down and up) at a stage point, delivered by the next frame.
  void click(rt::Point at) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    push(e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    push(e);
    app->tick();
  }
  // A finger down and up at a stage point.
  void touch(rt::Point at) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 1;
    e.tfinger.x = static_cast<float>(at.x / Settings::viewPort.width);
    e.tfinger.y = static_cast<float>(at.y / Settings::viewPort.height);
    push(e);
    e.type = SDL_FINGERUP;
    push(e);
    app->tick();
  }
  void click(const KP_View& view) { click(centreOf(view)); }
  void touch(const KP_View& view) { touch(centreOf(view)); }

  rt::ArgbImage screenshot(const std::string& name) const {
    rt::ArgbImage image = app->gpuStage().renderToImage();
    rt::gpu::PngFile::write(image, (output / (name + ".png")).string());
    return image;
  }
};

// 0xRRGGBB at a pixel.
inline std::uint32_t rgbAt(const rt::ArgbImage& image, double x, double y) {
  return image.at(static_cast<int>(x), static_cast<int>(y)) & 0xFFFFFFu;
}

}  // namespace menutest
