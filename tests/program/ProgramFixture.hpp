#pragma once
// A small game for the program's tests: a floor of ground tiles and a walker that walks right
// at 4 pixels a frame, art baked from tests/fixtures/app, and a HUD icon as the pause button.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Brakmoor.hpp"
#include "game/app/AppParts.hpp"
#include "game/app/Settings.hpp"
#include "game/assets/Assets.hpp"
#include "kovra/platform/core/KP_Core.hpp"
#include "kovra/platform/core/KP_Game.hpp"
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/data/KP_PhysicOptions.hpp"
#include "kovra/platform/data/KP_Size.hpp"
#include "kovra/platform/display/KP_Layer.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/map/KP_SimpleTileMaterial.hpp"
#include "kovra/platform/objects/KP_GameObject.hpp"
#include "kovra/platform/textures/KP_GpuAssetLoader.hpp"
#include "runtime/geom/ArgbImage.hpp"

namespace programtest {

namespace fs = std::filesystem;

inline const rt::ClassInfo kWalkerArt{"WalkerBox", &rt::Object::staticClassInfo()};
inline const rt::ClassInfo kHudArt{"HudIcon", &rt::Object::staticClassInfo()};
inline const std::string kAssets = std::string(KOVRA_FIXTURES) + "/app";

class Walker : public KP_GameObject {
  KOVRA_CLASS("programtest::Walker", KP_GameObject)
 public:
  static inline double step = 4;
  Walker() : KP_GameObject(staticClassInfo()) { enableUpdate = true; }
  void update() override {
    if (x() < 1040 + 1000) setPosition(x() + step, y());  // world pixels: the room starts at 1040
  }

 protected:
  void createView() override { createSpriteView(kWalkerArt); }
};

class Ground : public KP_SimpleTileMaterial {
 public:
  Ground() : KP_SimpleTileMaterial("Ground", "A", false) { addTiles(1, {std::string("GroundTile")}); }
};

class Core : public KP_Core {
 public:
  void registerAssets() override {
    registerLayer(std::make_unique<KP_Layer>("Ground_Front", "material"));
    registerLayer(std::make_unique<KP_Layer>("Dynamic_Front", "objects"));
    registerMaterial(std::make_unique<Ground>(), "Ground_Front");
    registerClasses<Walker>();
  }
};

class Loader : public KP_GpuAssetLoader {
 protected:
  void prepareAtlases() override {
    KP_DynamicAtlas& atlas = addDynamicAtlas("Assets", Settings::gameScale);
    atlas.loadFromArray(std::vector<std::string>{"GroundTile"}, false);
    atlas.loadFromArray(std::vector<std::string>{"WalkerBox", "HudIcon"});
    // The menus.
    addDynamicAtlas("GUI", Settings::menuScale, 1, 1).loadFromArray(Assets::GUI_ASSETS, true);
    addDynamicAtlas("Background", Settings::gameScale)
        .loadFromArray(std::vector<std::string>{"BlackTexture"});
  }
};

class Icon : public KP_ViewContainer {
  KOVRA_CLASS("programtest::Icon", KP_ViewContainer)
 public:
  Icon() : KP_ViewContainer(staticClassInfo()) { createSpriteView(kHudArt); }
};

inline KP_View* objectNamed(const std::string& name) {
  for (std::uint32_t id = 1; id < KP_GameObject::lastID(); ++id)
    if (KP_GameObject* found = KP_GameObject::getObjectByID(id); found && found->name() == name) return found;
  return nullptr;
}

inline AppParts fixtureParts() {
  AppParts parts;
  parts.makeAssetLoader = [] { return std::unique_ptr<KP_GpuAssetLoader>(std::make_unique<Loader>()); };
  parts.makeGame = [] {
    auto options = std::make_unique<KP_MapOptions>();
    options->roomCols = 20;
    options->roomRows = 15;
    options->cellSize = 52;
    options->viewPort = rt::Rectangle{0, 0, 1040, 780};
    options->objectsCellSize = KP_Size(1040, 780);
    options->useShapeComposer = true;
    options->cameraMode = 1;
    auto game = std::make_unique<KP_Game>();
    game->constructor(std::make_unique<Core>(), std::move(options),
                      std::make_unique<KP_PhysicOptions>(0, 980, 10, 10, 1.0 / 50));
    return game;
  };
  parts.heroView = [](KP_Game&) { return objectNamed("hero"); };
  parts.makePauseButton = [] { return std::unique_ptr<KP_View>(std::make_unique<Icon>()); };
  return parts;
}

struct Program : testing::Test {
  fs::path output;
  void SetUp() override {
    output = fs::path(KOVRA_TEST_OUTPUT) / "program" /
             testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(output);
    fs::create_directories(output);
  }
  ProgramOptions options(std::vector<std::string> extra = {}) const {
    std::vector<std::string> args = {"--headless", "--assets", kAssets, "--save-dir",
                                     (output / "saves").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return ProgramOptions::parse(args);
  }
};

// The colour at a point of a picture, straight alpha, 0xRRGGBB.
inline std::uint32_t rgbAt(const rt::ArgbImage& image, int x, int y) { return image.at(x, y) & 0xFFFFFFu; }

}  // namespace programtest
