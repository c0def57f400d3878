/*
 * Connects a textured node to a timeline that decides which texture it shows. init resets the
 * timeline, adds the stage listeners and appends the first state, whose selection calls back into
 * redrawFrame. On reaching the stage the clip starts its frame time and registers with a
 * controller, whose calls to onEnterFrame drive the steps. Each use adds its listeners anew,
 * because dispose removes them.
 */
#include "kovra/platform/display/objects/KP_GpuMovieClip.hpp"

#include "kovra/platform/display/objects/KP_NodeReset.hpp"
#include "kovra/platform/display/views/KP_ClipController.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/lang/NoDestroy.hpp"

namespace {

const std::shared_ptr<rt::gpu::Texture>& firstTexture(const KP_GpuMovieClip::Textures& textures) {
  if (textures.empty()) throw KP_Error("Empty texture array");
  return textures.front();
}

}  // namespace

KP_GpuMovieClip::KP_GpuMovieClip(const Textures& textures, double fps)
    : KP_GpuSprite(firstTexture(textures)) {
  init(textures, fps);
}

KP_GpuMovieClip::~KP_GpuMovieClip() { leaveController(); }

rt::FreeList<KP_GpuMovieClip>& KP_GpuMovieClip::pool() {
  static rt::NoDestroy<rt::FreeList<KP_GpuMovieClip>> list;
  return *list;
}

KP_GpuMovieClip* KP_GpuMovieClip::take(const Textures& textures, double fps) {
  KP_GpuMovieClip* clip = pool().pop();
  if (!clip) return pool().make(textures, fps);
  try {
    clip->resetTo(firstTexture(textures), true);
    clip->init(textures, fps);
  } catch (...) {
    KP_NodeReset::returnGpu(pool(), *clip);
    throw;
  }
  return clip;
}

void KP_GpuMovieClip::release() {
  dispose();
  KP_NodeReset::returnGpu(pool(), *this);
}

void KP_GpuMovieClip::init(const Textures& textures, double fps) {
  timeline_.reset(fps, STEPS_PER_SECOND);
  listenToStage();
  addState(textures, fps);
}

void KP_GpuMovieClip::listenToStage() {
  addEventListener(ADDED_TO_STAGE, [this](rt::Event&) {
    timeline_.arrive();
    // Any earlier registration ends first, so the clip is never left registered with two
    // controllers.
    leaveController();
    if (KP_ClipController* controller = KP_ClipController::getGpuController(parent())) {
      controller->addClip(this);
      // The clip keeps the lifeline instead of a plain pointer: once the pointer inside is null,
      // leaveController skips removeClip and clipController returns nullptr.
      controller_ = controller->lifeline();
    }
  });
  addEventListener(REMOVED_FROM_STAGE, [this](rt::Event&) { leaveController(); });
}

void KP_GpuMovieClip::leaveController() noexcept {
  if (controller_ && *controller_) (*controller_)->removeClip(this);
  controller_.reset();
}

KP_ClipController* KP_GpuMovieClip::clipController() const noexcept {
  return controller_ ? *controller_ : nullptr;
}

KP_GpuClipState& KP_GpuMovieClip::addState(const Textures& textures, double fps) {
  // Called only for its check: an empty list throws before the timeline is touched.
  firstTexture(textures);
  return static_cast<KP_GpuClipState&>(timeline_.addState(std::make_unique<KP_GpuClipState>(textures, fps)));
}

void KP_GpuMovieClip::dispose() {
  // Ending the timeline first makes a step stop after its action if that action disposed the clip.
  timeline_.dispose();
  leaveController();
  KP_GpuSprite::dispose();  // drops the stage listeners with every other one
}

void KP_GpuMovieClip::addFrameAction(std::uint32_t frame, FrameAction callback) {
  timeline_.addFrameAction(frame, std::move(callback));
}

const KP_GpuClipState& KP_GpuMovieClip::currentGpuState() const {
  // The cast holds because addState puts only KP_GpuClipState objects into this timeline, and show
  // asks for no redraw before one is selected.
  return static_cast<const KP_GpuClipState&>(*timeline_.state());
}

void KP_GpuMovieClip::redrawFrame() {
  setTexture(currentGpuState().textures[timeline_.currentFrame() - 1]);
  // Frames may differ in size and pivot, so the quad is fitted again after each texture change.
  updateSizeAndPivot();
}

void KP_GpuMovieClip::updateSizeAndPivot() {
  const rt::gpu::Texture& t = *texture();
  const double w = t.frameWidth(), h = t.frameHeight();
  setVertexPosition(TopLeft, 0, 0);
  setVertexPosition(TopRight, w, 0);
  setVertexPosition(BottomLeft, 0, h);
  setVertexPosition(BottomRight, w, h);
  setPivotX(t.pivotX());
  setPivotY(t.pivotY());
}
