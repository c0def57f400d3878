/*
 * Plays bitmap frames by joining a sprite, which draws, to a timeline, which holds the frame
 * position and the playback flags. Reaching the stage gives the timeline its step rate and
 * registers the clip with a controller, whose steps arrive through onEnterFrame(); leaving the
 * stage undoes both. A recycled clip is reset before it loads its content and gets its first
 * state.
 */
#include "kovra/platform/display/objects/KP_BmdMovieClip.hpp"

#include "kovra/engine/constants/KP_SpriteType.hpp"
#include "kovra/platform/display/views/KP_ClipController.hpp"
#include "kovra/platform/render/KP_BmdAssets.hpp"
#include "runtime/display/DisplayStage.hpp"
#include "runtime/lang/NoDestroy.hpp"

KP_BmdMovieClip::KP_BmdMovieClip(const rt::ClassInfo* clipClass, bool smoothing, double fps)
    : KP_BmdSprite(clipClass, smoothing) {
  type_ = KP_SpriteType::BITMAP_CLIP;
  timeline_.reset(fps, NAN);
  listenToStage();
  if (clipClass) addState(*clipClass, fps);
}

KP_BmdMovieClip::~KP_BmdMovieClip() { leaveController(); }

rt::FreeList<KP_BmdMovieClip>& KP_BmdMovieClip::pool() {
  static rt::NoDestroy<rt::FreeList<KP_BmdMovieClip>> list;
  return *list;
}

KP_BmdMovieClip* KP_BmdMovieClip::take(const rt::ClassInfo& clipClass, bool smoothing, double fps) {
  KP_BmdMovieClip* clip = pool().pop();
  if (!clip) return pool().make(&clipClass, smoothing, fps);
  try {
    clip->init(clipClass, smoothing, fps);
  } catch (...) {
    // The clip has already left the free list, so a failed load has to put it back before the
    // exception goes on.
    clip->release();
    throw;
  }
  return clip;
}

void KP_BmdMovieClip::init(const rt::ClassInfo& clipClass, bool smoothing, double fps) {
  resetClip(smoothing, fps);
  initContent(clipClass);
  addState(clipClass, fps);
}

void KP_BmdMovieClip::resetClip(bool smoothing, double fps) {
  resetContainer();
  resetSprite(smoothing);
  // resetContainer() has cleared the type and destroy() removed the stage listeners, so both are
  // set up again here.
  type_ = KP_SpriteType::BITMAP_CLIP;
  timeline_.reset(fps, NAN);
  listenToStage();
}

void KP_BmdMovieClip::initContentByName(std::string_view name) {
  KP_BmdSprite::initContentByName(name);
  timeline_.setTotalFrames(frames_ ? static_cast<std::uint32_t>(frames_->size()) : 0);
}

KP_BmdMovieClip* KP_BmdMovieClip::clone() const {
  // The copy starts at 60 fps, whatever the fps of this clip.
  return cloneFrom(pool(), [this](KP_BmdMovieClip& copy) { copy.resetClip(smoothing_, 60); });
}

void KP_BmdMovieClip::release() {
  // Runs first so that the controller and the stage listeners are gone before the clip leaves its
  // parent. The parent is then left with false, as destroy() must not run twice.
  destroy();
  removeAll();
  KP_BmdContainer::removeFromParent(false);
  removeAllEventListeners();
  pool().push(this);
}

void KP_BmdMovieClip::listenToStage() {
  addedHandle_ = addEventListener(kAddedToStage, [this](rt::Event&) {
    timeline_.arrive();
    if (rt::DisplayStage* s = stage()) timeline_.setStepRate(s->frameRate());
    // A clip added again under another parent first leaves its former controller, so it is
    // registered with one at most.
    leaveController();
    if (KP_ClipController* controller = KP_ClipController::getBmdController(parent())) {
      controller->addClip(this);
      controller_ = controller->lifeline();
    }
  });
  removedHandle_ = addEventListener(kRemovedFromStage, [this](rt::Event&) {
    timeline_.setStepRate(NAN);
    leaveController();
  });
}

void KP_BmdMovieClip::leaveController() noexcept {
  // The shared slot can outlive the controller, so both the slot and the pointer in it are tested
  // before use.
  if (controller_ && *controller_) (*controller_)->removeClip(this);
  controller_.reset();
}

KP_ClipController* KP_BmdMovieClip::clipController() const noexcept {
  return controller_ ? *controller_ : nullptr;
}

KP_BmdClipState& KP_BmdMovieClip::addState(const rt::ClassInfo& stateClass, double fps) {
  auto state =
      std::make_unique<KP_BmdClipState>(KP_BmdAssets::getTexturesByName(stateClass.qualifiedName()), fps);
  return static_cast<KP_BmdClipState&>(timeline_.addState(std::move(state)));
}

void KP_BmdMovieClip::destroy() {
  timeline_.dispose();
  leaveController();
  // With its listeners still in place, a destroyed clip put on the stage would register with a
  // controller again.
  addedHandle_.remove();
  removedHandle_.remove();
  KP_BmdSprite::destroy();
}

void KP_BmdMovieClip::addFrameAction(std::uint32_t frame, FrameAction callback) {
  timeline_.addFrameAction(frame, std::move(callback));
}

void KP_BmdMovieClip::redrawFrame() {
  // A clip without states (a clone) shows the frames of its asset.
  if (const auto* state = static_cast<const KP_BmdClipState*>(timeline_.state())) frames_ = state->frames;
  // The frame list and the index are both set before the sprite draws, so a change of state and
  // its frame show together.
  currentFrame_ = timeline_.currentFrame();
  KP_BmdSprite::redrawFrame();
}
