#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kovra/platform/textures/KP_DynamicAtlas.hpp"
#include "runtime/lang/EventDispatcher.hpp"

// The start-up baking of art into GPU textures. A subclass declares its atlases in
// prepareAtlases(); load() picks the texture type from the GPU context (KP_GpuAssets::context()),
// draws the atlases one after another, sends KP_RenderEvent::RENDER_PROGRESS after each clip
// and "complete" once the last atlas's textures are registered in KP_GpuAssets. A later load()
// draws the same layout again and refills the same textures. After the first load() the
// loader runs that second run by itself whenever the GPU context reports a device reset.
//
// Listeners must be in place before load(): its events, even "complete", may come before it
// returns. The loader must outlive its runs.
class KP_GpuAssetLoader : public rt::EventDispatcher {
  KOVRA_CLASS("kovra.platform.textures::KP_GpuAssetLoader", rt::EventDispatcher)
 public:
  static constexpr const char* COMPLETE = "complete";

  KP_GpuAssetLoader();
  ~KP_GpuAssetLoader() override;

  // Runs the baking. Without a GPU context set in KP_GpuAssets it is a KP_Error; while a run is
  // under way a further call waits and runs once the current run has ended.
  void load();
  // The colour adjustment of the following runs (all zeros, the identity, by default).
  void setColorFilter(int brightness = 0, int contrast = 0, int saturation = 0, int hue = 0);

  const std::vector<std::unique_ptr<KP_DynamicAtlas>>& atlases() const noexcept { return atlases_; }
  const std::string& textureType() const noexcept { return textureType_; }
  bool isPrepared() const noexcept { return isPrepared_; }
  bool isRunning() const noexcept { return running_; }
  int totalSprites() const noexcept { return totalSprites_; }
  int renderedSprites() const noexcept { return renderedSprites_; }

 protected:
  // Declares the atlases, each with addDynamicAtlas, in drawing order; called once, by the
  // first load(). Empty here.
  virtual void prepareAtlases();
  // Only from within prepareAtlases(); elsewhere a KP_Error.
  KP_DynamicAtlas& addDynamicAtlas(const std::string& name, double scale, std::uint32_t spacing = 1,
                                   std::uint32_t padding = 1);

 private:
  void prepare();
  void startRun();
  void renderNextAtlas();
  void renderProcess();
  void completeLoading();
  void finishRun();

  std::vector<std::unique_ptr<KP_DynamicAtlas>> atlases_;
  std::string textureType_;
  bool isPrepared_ = false;
  bool preparing_ = false;
  bool running_ = false;
  bool switchingAtlas_ = false;  // between one atlas's end and the next one's start
  bool runAgain_ = false;
  int totalSprites_ = 0;
  int renderedSprites_ = 0;
  std::size_t atlasIndex_ = 0;
  int brightness_ = 0, contrast_ = 0, saturation_ = 0, hue_ = 0;
  rt::ListenerHandle spriteListener_;
  rt::ListenerHandle completeListener_;
  rt::ListenerHandle resetListener_;
};
