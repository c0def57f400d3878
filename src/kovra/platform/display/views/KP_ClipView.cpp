/*
 * Plays an art class's frames through one back-end clip: gpuClip_ when gpuMode is set, otherwise
 * bmdClip_. create() checks the frames, takes a view from the free list or makes one, and bind()
 * gives it its clip. From then on the playback calls go through clip(), which picks the back end.
 * dispose() releases that clip and puts a plain view back in the list, so a pointer kept after
 * dispose() may later refer to a view in use elsewhere.
 */
#include "kovra/platform/display/views/KP_ClipView.hpp"

#include <string>

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/render/KP_BmdAssets.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/lang/NoDestroy.hpp"

rt::FreeList<KP_ClipView>& KP_ClipView::clipPool() {
  static rt::NoDestroy<rt::FreeList<KP_ClipView>> list;
  return *list;
}

// On the display list the lookup is made only for its throw. The empty result is fine there, since
// bind() then works from the class and ignores the textures.
KP_GpuMovieClip::Textures KP_ClipView::requireFrames(const rt::ClassInfo& clipClass) {
  if (!gpuMode) {
    KP_BmdAssets::getTexturesByClass(clipClass);  // throws the registry's texts
    return {};
  }
  KP_GpuMovieClip::Textures textures = KP_GpuAssets::getTexturesByClass({}, clipClass);
  if (textures.empty())
    throw KP_Error("Empty texture array: no frames are registered for \"" +
                   std::string(clipClass.shortName()) + "\"");
  return textures;
}

KP_ClipView* KP_ClipView::create(const rt::ClassInfo& className, bool smoothing, double fps) {
  // Done before the pool is touched, so a class without frames throws while no view is held.
  KP_GpuMovieClip::Textures textures = requireFrames(className);
  KP_ClipView* view = clipPool().pop();
  if (!view) {
    // Has to be in scope while make() runs the constructor, which calls guardFactory().
    FactoryPermission permission;
    view = clipPool().make();
  }
  // A reused view may still carry listeners from its earlier user, and they must not fire for the
  // new one.
  view->removeAllEventListeners();
  try {
    view->bind(className, smoothing, fps, std::move(textures));
  } catch (...) {
    // Nobody else holds the view yet, so without this push a failed bind() would lose it to the
    // pool.
    clipPool().push(view);
    throw;
  }
  return view;
}

KP_ClipView* KP_ClipView::createByName(std::string_view name, bool smoothing, double fps) {
  const rt::ClassInfo* clipClass = KP_BmdAssets::getDefinition(name);
  if (!clipClass) throw KP_Error("KP_ClipView.createByName: \"" + std::string(name) + "\" is not a class");
  return create(*clipClass, smoothing, fps);
}

KP_ClipView::KP_ClipView(const rt::ClassInfo& built) : KP_View(built) {
  guardFactory(built, staticClassInfo());
}

// Repeats the steps of dispose() instead of calling it, because dispose() could push this dying
// object into the free list.
KP_ClipView::~KP_ClipView() {
  KP_View::removeFromParent(false);
  if (bmdClip_) bmdClip_->destroy();
  KP_View::dispose();
  releaseClip();
}

// Sets exactly one of the two clip pointers. `smoothing` matters only on the display list.
void KP_ClipView::bind(const rt::ClassInfo& clipClass, bool smoothing, double fps,
                       KP_GpuMovieClip::Textures textures) {
  if (gpuMode) {
    gpuClip_ = KP_GpuMovieClip::take(textures, fps);
    gpuClip_->setTouchable(false);
    setGpuView(gpuClip_);
  } else {
    bmdClip_ = KP_BmdMovieClip::take(clipClass, smoothing, fps);
    setBmdView(bmdClip_);
  }
}

void KP_ClipView::releaseClip() {
  // The field is nulled before release() runs, so a repeated call finds nothing to release.
  if (KP_GpuMovieClip* node = std::exchange(gpuClip_, nullptr)) node->release();
  if (KP_BmdMovieClip* node = std::exchange(bmdClip_, nullptr)) node->release();
}

void KP_ClipView::dispose() {
  if (bmdClip_) bmdClip_->destroy();
  KP_View::dispose();
  releaseClip();
  // Comes last, since a view in the list can be handed out by the next create(). Subclass
  // instances are left out because create() must return plain clip views.
  if (isNotExtended(staticClassInfo())) clipPool().push(this);
}

KP_ClipState* KP_ClipView::addState(const rt::ClassInfo& stateClass, double fps) {
  if (gpuMode) {
    if (!gpuClip_) gpuNode();
    return &gpuClip_->addState(requireFrames(stateClass), fps);
  }
  if (!bmdClip_) bmdNode();
  return &bmdClip_->addState(stateClass, fps);
}

// After releaseClip() both pointers are null, so a playback call on a disposed view ends in the
// node getter's error and not in a null dereference.
KP_IMovieClip& KP_ClipView::clip() const {
  if (gpuMode) {
    if (!gpuClip_) gpuNode();  // throws the view's no-node error
    return *gpuClip_;
  }
  if (!bmdClip_) bmdNode();
  return *bmdClip_;
}

void KP_ClipView::addFrameAction(std::uint32_t frame, FrameAction callback) {
  clip().addFrameAction(frame, std::move(callback));
}
void KP_ClipView::onEnterFrame() { clip().onEnterFrame(); }
void KP_ClipView::nextFrame() { clip().nextFrame(); }
void KP_ClipView::prevFrame() { clip().prevFrame(); }
void KP_ClipView::play() { clip().play(); }
void KP_ClipView::pause() { clip().pause(); }
void KP_ClipView::stop() { clip().stop(); }
void KP_ClipView::gotoAndStop(std::uint32_t frame) { clip().gotoAndStop(frame); }
void KP_ClipView::gotoAndPlay(std::uint32_t frame) { clip().gotoAndPlay(frame); }
std::uint32_t KP_ClipView::currentState() const { return clip().currentState(); }
void KP_ClipView::setCurrentState(std::uint32_t value) { clip().setCurrentState(value); }
std::uint32_t KP_ClipView::currentFrame() const { return clip().currentFrame(); }
void KP_ClipView::setCurrentFrame(std::uint32_t value) { clip().setCurrentFrame(value); }
std::uint32_t KP_ClipView::totalFrames() const { return clip().totalFrames(); }
bool KP_ClipView::reverse() const { return clip().reverse(); }
void KP_ClipView::setReverse(bool value) { clip().setReverse(value); }
bool KP_ClipView::loop() const { return clip().loop(); }
void KP_ClipView::setLoop(bool value) { clip().setLoop(value); }
double KP_ClipView::fps() const { return clip().fps(); }
void KP_ClipView::setFps(double value) { clip().setFps(value); }
