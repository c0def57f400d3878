#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/app/AppParts.hpp"
#include "game/app/GameManager.hpp"
#include "game/app/LaunchScreen.hpp"
#include "kovra/platform/textures/KP_GpuAssetLoader.hpp"

namespace rt {
class DisplayStage;
class RecordFolder;
class Stage;
}  // namespace rt
namespace rt::gpu {
class GpuStage;
}

// The root of the GPU scene: bakes the art into atlases while the launch screen's bar fills,
// then takes the launch screen away and makes the level flow in the same frame. Stops every
// sound when the app goes to the background (saving the progress) and starts the music again
// when it comes back.
class MobileMain {
 public:
  MobileMain(rt::gpu::GpuStage& root, AppParts parts, std::string assetsFolder, rt::RecordFolder* saves);
  ~MobileMain();

  // Starts the baking; the launch screen goes on top of the display stage meanwhile.
  void init(rt::Stage& nativeStage, rt::DisplayStage& displayStage, LaunchScreen& launchScreen);

  bool initialized() const noexcept { return initialized_; }
  GameManager* gameManager() const noexcept { return gameManager_.get(); }
  const AppParts& parts() const noexcept { return parts_; }
  KP_GpuAssetLoader* assetLoader() const noexcept { return assetLoader_.get(); }
  // How long the first baking took, from load() to "complete"; zero until it has ended.
  std::chrono::nanoseconds bakeTime() const noexcept { return bakeTime_; }
  // Called once, when the level flow exists.
  std::function<void(GameManager&)> onReady;
  // Called when the level flow cannot be made once the art is baked.
  std::function<void(const std::string&)> onFailure;

 private:
  void onBaked();
  void dropLoaderListeners();

  rt::gpu::GpuStage& root_;
  AppParts parts_;
  std::string assetsFolder_;
  rt::RecordFolder* saves_;
  rt::Stage* nativeStage_ = nullptr;
  rt::DisplayStage* displayStage_ = nullptr;
  LaunchScreen* launchScreen_ = nullptr;
  std::unique_ptr<KP_GpuAssetLoader> assetLoader_;
  std::unique_ptr<GameManager> gameManager_;
  bool initialized_ = false;
  std::chrono::steady_clock::time_point bakeStarted_;
  std::chrono::nanoseconds bakeTime_{0};
  std::vector<rt::ListenerHandle> loaderListeners_;
  std::vector<rt::ListenerHandle> appListeners_;
};
