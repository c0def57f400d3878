#pragma once
#include "kovra/platform/textures/KP_GpuAssetLoader.hpp"

// The game's start-up baking: the play field with the tiles, the menus, and the backgrounds,
// each in an atlas of its own at the scale its views are shown at.
class GpuAssetLoader : public KP_GpuAssetLoader {
  KOVRA_CLASS("game.assets::GpuAssetLoader", KP_GpuAssetLoader)
 public:
  static constexpr const char* ASSETS_ATLAS = "Assets";
  static constexpr const char* GUI_ATLAS = "GUI";
  static constexpr const char* BACKGROUND_ATLAS = "Background";

  // The scales are the view port's game and menu scales, known before the loader is made.
  explicit GpuAssetLoader(double gameScale = 1, double menuScale = 1);

  double gameScale() const noexcept { return gameScale_; }
  double menuScale() const noexcept { return menuScale_; }

 protected:
  void prepareAtlases() override;

 private:
  double gameScale_;
  double menuScale_;
};
