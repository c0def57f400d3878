#pragma once
// The shell over a small test game (the framework's level fixtures) with parts of its own: coin
// counts, a supply view, a pause button and a lives counter that the tests drive by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/app/AppParts.hpp"
#include "game/app/GameManager.hpp"
#include "game/app/Settings.hpp"
#include "game/menus/MenuArt.hpp"
#include "kovra/platform/constatns/KP_GlobalConstants.hpp"
#include "kovra/platform/core/LevelTestSupport.hpp"
#include "runtime/storage/RecordFolder.hpp"

namespace apptest {

namespace fs = std::filesystem;

// A plain view for the HUD's slots.
class Widget : public KP_ViewContainer {
  KOVRA_CLASS("apptest::Widget", KP_ViewContainer)
 public:
  Widget() : KP_ViewContainer(staticClassInfo()) {}
};

struct Shell : testing::Test {
  viewtest::BackEnd backEnd{true};
  fs::path root;
  std::unique_ptr<rt::RecordFolder> saves;
  std::unique_ptr<GameManager> manager;
  std::int32_t collected = 0, total = 0;
  int livesTaken = 0, pulses = 0;
  Widget supply;
  KP_View* pauseButton = nullptr;

  void SetUp() override {
    KP_GlobalConstants::STAGE = &viewtest::Gpu::get().runtimeStage();
    KP_GameObject::clearIDs();
    KP_Joint::clearIDs();
    Settings::screenDPI = 326;
    Settings::initViewPort({0, 0, 960, 640});
    menutest::bakeMenuArt();
    root =
        fs::path(KOVRA_TEST_OUTPUT) / "app" / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root);
    fs::create_directories(root / "levels");
    fs::copy_file(fs::path(KOVRA_FIXTURES) / "levels/grid3x3.xml", root / "levels/level_01.xml");
    saves = std::make_unique<rt::RecordFolder>(root / "saves");
  }
  void TearDown() override {
    manager.reset();
    KP_WorldStore::destroyAll();
    KP_GlobalConstants::STAGE = nullptr;
  }

  AppParts parts() {
    AppParts p;
    p.makeGame = [] {
      auto game = std::make_unique<leveltest::TestGame>();
      game->constructor(std::make_unique<leveltest::TestCore>(), leveltest::gameMapOptions(),
                        std::make_unique<KP_PhysicOptions>(0, 980, 10, 10, 1.0 / 50));
      return std::unique_ptr<KP_Game>(std::move(game));
    };
    p.coinsCollected = [this](const KP_Game&) { return collected; };
    p.coinsTotal = [this](const KP_Game&) { return total; };
    p.currentSupply = [this](KP_Game&) -> KP_View* { return &supply; };
    p.pulseSupply = [this](KP_View&) { ++pulses; };
    p.makePauseButton = [this] {
      auto button = std::make_unique<Widget>();
      pauseButton = button.get();
      return std::unique_ptr<KP_View>(std::move(button));
    };
    p.makeLivesCounter = [] { return std::unique_ptr<KP_View>(std::make_unique<Widget>()); };
    p.takeLife = [this] { ++livesTaken; };
    return p;
  }
  void start() { manager = std::make_unique<GameManager>(parts(), root.string(), saves.get()); }
  KP_Game& game() const { return manager->game(); }
  KP_ScreenManager& screens() const { return manager->screenManager(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      KP_GlobalConstants::STAGE->frames().tick();
      rt::FrameHub::main().tick();  // the global tweener: button presses
    }
  }
  // The progress as a new start of the program would find it.
  std::shared_ptr<KP_GameScore> stored() const {
    return KP_GameProgress(Settings::TOTAL_LEVELS, 1, false, saves.get()).loadGame("slot");
  }
  // Starts the level through the screens and runs frames until it plays on the game screen
  // (or failed to open).
  void play(std::uint32_t number) {
    manager->startLevel(number);
    for (int i = 0; i < 300 && !onGame() && !backFromError(); ++i) frames(1);
  }
  // A level that did not open leads back to the level list.
  bool backFromError() const {
    KP_Screen* screen = screens().currentScreen();
    return !manager->levelError().empty() && !screens().currentFader() && screen &&
           screen != &manager->screenManager().gameScreen() && !screen->isAnimatied();
  }
  bool onGame() const {
    return screens().currentScreen() == &manager->screenManager().gameScreen() && !screens().currentFader() &&
           game().levelLoaded();
  }
  // Presses a window's button and runs the frames of the change it asks for.
  void press(GameButton& button) {
    button.pressButton();
    for (int i = 0; i < 120 && (screens().currentWindow() || screens().currentFader()); ++i) frames(1);
  }
  std::string currentWindow() const {
    return screens().currentWindow() ? screens().currentWindow()->name() : "";
  }
};

}  // namespace apptest
