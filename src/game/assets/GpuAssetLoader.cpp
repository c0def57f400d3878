#include "game/assets/GpuAssetLoader.hpp"

#include "game/assets/Assets.hpp"

GpuAssetLoader::GpuAssetLoader(double gameScale, double menuScale)
    : gameScale_(gameScale), menuScale_(menuScale) {}

void GpuAssetLoader::prepareAtlases() {
  KP_DynamicAtlas& assets = addDynamicAtlas(ASSETS_ATLAS, gameScale_, 1, 1);
  assets.loadFromArray(Assets::GAME_ASSETS, true);
  // Tile art sits unpadded beside the padded game art: the ground view takes a texture's size
  // as the art's.
  assets.loadFromArray(Assets::TILES, false);
  addDynamicAtlas(GUI_ATLAS, menuScale_, 1, 1).loadFromArray(Assets::GUI_ASSETS, true);
  addDynamicAtlas(BACKGROUND_ATLAS, gameScale_, 0, 0).loadFromArray(Assets::BACKGROUNDS);
}
