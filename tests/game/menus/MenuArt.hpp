#pragma once
// The menus' own art, baked once per test program from the game's art library: the menu
// atlas, the dim layer's picture and the pause button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/Settings.hpp"
#include "game/assets/Assets.hpp"
#include "kovra/platform/textures/KP_GpuAssetLoader.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/stage/FrameHub.hpp"

namespace menutest {

class MenuArtLoader : public KP_GpuAssetLoader {
 protected:
  void prepareAtlases() override {
    addDynamicAtlas("GUI", Settings::menuScale, 1, 1).loadFromArray(Assets::GUI_ASSETS, true);
    addDynamicAtlas("Hud", Settings::gameScale, 1, 1)
        .loadFromArray(std::vector<std::string>{"PauseButtonBack", "PauseButtonTop", "BlackTexture"}, true);
  }
};

inline void bakeMenuArt() {
  static bool done = false;
  if (done) return;
  done = true;
  rt::ArtLibrary::setMain(rt::ArtLibrary::load(std::string(KOVRA_ASSETS) + "/art/library.xml"));
  static MenuArtLoader loader;
  bool complete = false;
  auto listener = loader.addEventListener(KP_GpuAssetLoader::COMPLETE, [&](rt::Event&) { complete = true; });
  loader.load();
  for (int i = 0; i < 3000 && !complete; ++i) rt::FrameHub::main().tick();
  listener.remove();
  ASSERT_TRUE(complete) << "the menu art did not bake";
}

}  // namespace menutest
