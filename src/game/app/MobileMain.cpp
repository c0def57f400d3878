/*
 * Runs start-up in two steps: init() prepares the art and starts the loader, and onBaked() builds
 * the game manager when the loader reports completion. Loader listeners live for one baking, while
 * the stage listeners stay until the destructor. init() may be called again to bake anew; the
 * loader is then reused and an existing game manager is kept.
 */
#include "game/app/MobileMain.hpp"

#include "kovra/platform/media/KP_MusicPlayer.hpp"
#include "kovra/platform/render/KP_RenderEvent.hpp"
#include "runtime/display/DisplayStage.hpp"
#include "runtime/gpu/GpuStage.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/sound/AudioDevice.hpp"
#include "runtime/stage/Stage.hpp"

MobileMain::MobileMain(rt::gpu::GpuStage& root, AppParts parts, std::string assetsFolder,
                       rt::RecordFolder* saves)
    : root_(root), parts_(std::move(parts)), assetsFolder_(std::move(assetsFolder)), saves_(saves) {}

MobileMain::~MobileMain() {
  // The listeners capture this, and the view is taken off the root while the game manager that
  // provides it still exists.
  dropLoaderListeners();
  for (auto& handle : appListeners_) handle.remove();
  if (gameManager_ && gameManager_->gpuView() && gameManager_->gpuView()->parent() == &root_)
    root_.removeChild(gameManager_->gpuView());
}

void MobileMain::init(rt::Stage& nativeStage, rt::DisplayStage& displayStage, LaunchScreen& launchScreen) {
  nativeStage_ = &nativeStage;
  displayStage_ = &displayStage;
  launchScreen_ = &launchScreen;
  if (!assetLoader_) {
    // The art classes are registered and the animations parsed before the loader is made, and a
    // repeated init() skips all three.
    if (parts_.registerArtClasses) parts_.registerArtClasses();
    if (parts_.parseAnimations) parts_.parseAnimations();
    assetLoader_ = parts_.makeAssetLoader ? parts_.makeAssetLoader() : std::make_unique<KP_GpuAssetLoader>();
  }
  if (launchScreen.parent() != &displayStage) displayStage.addChild(launchScreen);
  // Both listeners are attached before load(), so no event it sends can be missed.
  loaderListeners_.push_back(assetLoader_->addEventListener(
      KP_RenderEvent::RENDER_PROGRESS,
      [this](rt::Event& e) { launchScreen_->renderProgress(static_cast<KP_RenderEvent&>(e).value); }));
  loaderListeners_.push_back(
      assetLoader_->addEventListener(KP_GpuAssetLoader::COMPLETE, [this](rt::Event&) { onBaked(); }));
  // Art is drawn into bitmaps at the best quality.
  nativeStage.setQuality("best");
  // The clock starts before startServices, so the time that call takes counts in bakeTime() too.
  bakeStarted_ = std::chrono::steady_clock::now();
  if (parts_.startServices && !initialized_) parts_.startServices();
  assetLoader_->load();
}

void MobileMain::dropLoaderListeners() {
  for (auto& handle : loaderListeners_) handle.remove();
  loaderListeners_.clear();
}

void MobileMain::onBaked() {
  // Zero means not yet measured, so a later baking keeps the first time.
  if (bakeTime_.count() == 0) bakeTime_ = std::chrono::steady_clock::now() - bakeStarted_;
  nativeStage_->setQuality("low");
  if (launchScreen_->parent() == displayStage_) displayStage_->removeChild(*launchScreen_);
  dropLoaderListeners();
  // A repeated baking ends here; the manager and stage listeners from the first one stay in use.
  if (initialized_) return;
  if (parts_.startAdverts) parts_.startAdverts();
  try {
    gameManager_ = std::make_unique<GameManager>(parts_, assetsFolder_, saves_);
  } catch (const std::exception& e) {
    // With no failure handler the exception goes on to the caller. With one, initialized_ stays
    // false and onReady is not called.
    if (!onFailure) throw;
    onFailure(e.what());
    return;
  }
  root_.addChild(gameManager_->gpuView());
  appListeners_.push_back(nativeStage_->addEventListener(rt::Stage::ACTIVATE, [](rt::Event&) {
    if (KP_MusicPlayer::classEnabled()) KP_MusicPlayer::getInstance().play();
  }));
  appListeners_.push_back(nativeStage_->addEventListener(rt::Stage::DEACTIVATE, [this](rt::Event&) {
    rt::AudioDevice::main().stopAll();
    gameManager_->saveProgress();
  }));
  // Set before onReady, so the callback already sees initialized() as true.
  initialized_ = true;
  if (onReady) onReady(*gameManager_);
}
