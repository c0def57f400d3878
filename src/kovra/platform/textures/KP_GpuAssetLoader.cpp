/*
 * Bakes the declared atlases in a chain driven by their events. load() prepares the layout once,
 * startRun() resets the counters, renderNextAtlas() listens to one atlas and starts it, and
 * completeLoading() uploads it and starts the next, until finishRun() sends "complete". The flags
 * running_, switchingAtlas_ and runAgain_ decide whether a load() arriving during this chain
 * starts a run or is put off.
 */
#include "kovra/platform/textures/KP_GpuAssetLoader.hpp"

#include <utility>

#include "kovra/platform/constatns/KP_TextureType.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/render/KP_RenderEvent.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/gpu/GpuContext.hpp"

KP_GpuAssetLoader::KP_GpuAssetLoader() = default;

KP_GpuAssetLoader::~KP_GpuAssetLoader() {
  spriteListener_.remove();
  completeListener_.remove();
  resetListener_.remove();
}

void KP_GpuAssetLoader::prepareAtlases() {}

KP_DynamicAtlas& KP_GpuAssetLoader::addDynamicAtlas(const std::string& name, double scale,
                                                    std::uint32_t spacing, std::uint32_t padding) {
  if (!preparing_)
    throw KP_Error("KP_GpuAssetLoader.addDynamicAtlas: atlas \"" + name +
                   "\" is declared outside prepareAtlases()");
  atlases_.push_back(std::make_unique<KP_DynamicAtlas>(name, textureType_, scale, spacing, padding));
  return *atlases_.back();
}

// While switchingAtlas_ is set, atlasIndex_ already points at an atlas that has not started, or
// past the end, so an idle atlas is then no sign of failure. However many calls arrive during a
// run, they leave one runAgain_ and so one further run.
void KP_GpuAssetLoader::load() {
  // A run whose atlas failed mid-way is over: start afresh instead of waiting for it.
  if (running_ && !switchingAtlas_ &&
      (atlasIndex_ >= atlases_.size() || !atlases_[atlasIndex_]->isRendering())) {
    spriteListener_.remove();
    completeListener_.remove();
    running_ = false;
  }
  if (running_) {
    runAgain_ = true;
    return;
  }
  if (!isPrepared_) prepare();
  startRun();
}

void KP_GpuAssetLoader::setColorFilter(int brightness, int contrast, int saturation, int hue) {
  brightness_ = brightness;
  contrast_ = contrast;
  saturation_ = saturation;
  hue_ = hue;
}

void KP_GpuAssetLoader::prepare() {
  rt::gpu::GpuContext* context = KP_GpuAssets::context();
  if (!context) throw KP_Error("KP_GpuAssetLoader.load: no GPU context is set (KP_GpuAssets::setContext)");
  // Set before prepareAtlases(), because addDynamicAtlas() hands the type to each atlas it makes.
  textureType_ = std::string(KP_TextureType::getTypeByProfile(context->profile()));
  atlases_.clear();
  preparing_ = true;
  try {
    prepareAtlases();
  } catch (...) {
    // Nothing half-declared stays behind; a later load() prepares again.
    preparing_ = false;
    atlases_.clear();
    throw;
  }
  preparing_ = false;
  isPrepared_ = true;
  // A lost device leaves every page transparent: draw the same layout again and refill.
  resetListener_ =
      context->addEventListener(rt::gpu::GpuContext::CONTEXT_RESTORED, [this](rt::Event&) { load(); });
}

void KP_GpuAssetLoader::startRun() {
  running_ = true;
  totalSprites_ = 0;
  renderedSprites_ = 0;
  atlasIndex_ = 0;
  for (const auto& atlas : atlases_) totalSprites_ += static_cast<int>(atlas->length());
  // Without an atlas no RENDER_COMPLETE would ever arrive, and renderNextAtlas() would index an
  // empty list.
  if (atlases_.empty()) {
    finishRun();
    return;
  }
  renderNextAtlas();
}

void KP_GpuAssetLoader::renderNextAtlas() {
  KP_DynamicAtlas& atlas = *atlases_[atlasIndex_];
  spriteListener_ =
      atlas.addEventListener(KP_RenderEvent::SPRITE_RENDERED, [this](rt::Event&) { renderProcess(); });
  completeListener_ =
      atlas.addEventListener(KP_RenderEvent::RENDER_COMPLETE, [this](rt::Event&) { completeLoading(); });
  try {
    atlas.startRendering();
  } catch (...) {
    spriteListener_.remove();
    completeListener_.remove();
    running_ = false;
    runAgain_ = false;
    throw;
  }
}

void KP_GpuAssetLoader::renderProcess() {
  // The count runs on across atlases: with two of 3 and 5 clips, the first clip of the second
  // reports 4 / 8 = 0.5.
  ++renderedSprites_;
  dispatchEvent(KP_RenderEvent(KP_RenderEvent::RENDER_PROGRESS, double(renderedSprites_) / totalSprites_));
}

void KP_GpuAssetLoader::completeLoading() {
  // Clears the flag on every way out, also when the upload or the next atlas throws.
  struct Switching {
    bool& flag;
    explicit Switching(bool& f) : flag(f) { flag = true; }
    ~Switching() { flag = false; }
  } switching(switchingAtlas_);
  KP_DynamicAtlas& atlas = *atlases_[atlasIndex_++];
  spriteListener_.remove();
  completeListener_.remove();
  // The colours must be adjusted before the upload, which releases the page bitmaps.
  atlas.setColorFilter(brightness_, contrast_, saturation_, hue_);
  KP_GpuAssets::createDynamicAtlas(atlas);
  if (atlasIndex_ == atlases_.size())
    finishRun();
  else
    renderNextAtlas();
}

void KP_GpuAssetLoader::finishRun() {
  // Cleared before "complete" goes out, so a listener may call load() and start a run at once. If
  // that run is still under way afterwards, it also serves the request held in `again`.
  running_ = false;
  bool again = std::exchange(runAgain_, false);
  dispatchEvent(rt::Event(COMPLETE));
  if (again && !running_) load();
}
