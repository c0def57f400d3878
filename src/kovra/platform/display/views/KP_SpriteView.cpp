/*
 * Shows one still picture through a node of the back end that gpuMode selects. create() pops a
 * view from the free list or builds one, then constructor() looks up the art and binds a new node;
 * dispose() gives the node back and returns a plain view to the list. The node is held twice, as a
 * typed sprite pointer here and as the base pointer in KP_View, and the two must be set and
 * cleared together.
 */
#include "kovra/platform/display/views/KP_SpriteView.hpp"

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/render/KP_BmdAssets.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/lang/NoDestroy.hpp"

rt::FreeList<KP_SpriteView>& KP_SpriteView::spritePool() {
  static rt::NoDestroy<rt::FreeList<KP_SpriteView>> list;
  return *list;
}

// On the display list the lookup is made just for its exception; the null result goes unused, as
// constructor() reads the texture in GPU mode alone.
std::shared_ptr<rt::gpu::Texture> KP_SpriteView::requireArt(const rt::ClassInfo& spriteClass) {
  if (!gpuMode) {
    KP_BmdAssets::getTexturesByClass(spriteClass);  // throws the registry's texts
    return nullptr;
  }
  KP_GpuAssets::TexturePtr texture = KP_GpuAssets::getTextureByClass(spriteClass);
  if (!texture)
    throw KP_Error("KP_SpriteView: no texture is registered under \"" + std::string(spriteClass.shortName()) +
                   "\"");
  return texture;
}

KP_SpriteView* KP_SpriteView::create(const rt::ClassInfo& className, bool smoothing) {
  KP_SpriteView* view = spritePool().pop();
  if (!view) {
    // The permission ends with this block, so it covers building the view and not the binding
    // below.
    FactoryPermission permission;
    view = spritePool().make();
  }
  view->removeAllEventListeners();
  try {
    // It looks the art up before it changes anything; without art the view goes back unused.
    view->constructor(className, smoothing);
  } catch (...) {
    spritePool().push(view);
    throw;
  }
  return view;
}

KP_SpriteView* KP_SpriteView::createByName(std::string_view name, bool smoothing) {
  const rt::ClassInfo* spriteClass = KP_BmdAssets::getDefinition(name);
  if (!spriteClass)
    throw KP_Error("KP_SpriteView.createByName: \"" + std::string(name) + "\" is not a class");
  return create(*spriteClass, smoothing);
}

KP_SpriteView::KP_SpriteView(const rt::ClassInfo& built) : KP_View(built) {
  guardFactory(built, staticClassInfo());
}

// Leaves the container before the parent link is cleared, or the container's list would keep a
// dangling pointer. The base dispose() is named because this class's own one can push the view
// into the free list, which a dying object must not enter.
KP_SpriteView::~KP_SpriteView() {
  KP_View::removeFromParent(false);
  KP_View::dispose();
  releaseNodes();
}

void KP_SpriteView::constructor(const rt::ClassInfo& spriteClass, bool smoothing) {
  KP_GpuAssets::TexturePtr texture = requireArt(spriteClass);
  KP_View::dispose();  // a view bound again gives up its old node first
  releaseNodes();
  name_.assign(spriteClass.shortName());
  if (gpuMode) {
    gpuSprite_ = KP_GpuSprite::take(std::move(texture));
    gpuSprite_->setTouchable(false);
    setGpuView(gpuSprite_);
  } else {
    bmdSprite_ = KP_BmdSprite::take(spriteClass, smoothing);
    setBmdView(bmdSprite_);
  }
}

void KP_SpriteView::releaseNodes() {
  if (KP_GpuSprite* node = std::exchange(gpuSprite_, nullptr)) node->release();
  if (KP_BmdSprite* node = std::exchange(bmdSprite_, nullptr)) node->release();
}

void KP_SpriteView::dispose() {
  // The base takes the filter off and detaches the node while it is still held. The view enters
  // the pool last, since create() may hand it out again from there.
  KP_View::dispose();
  releaseNodes();
  if (isNotExtended(staticClassInfo())) spritePool().push(this);
}

std::string KP_SpriteView::toString() const { return "KP_SpriteView [" + name() + "]"; }

KP_GpuSprite& KP_SpriteView::image() const {
  if (!gpuSprite_) gpuNode();  // throws the view's no-node error
  return *gpuSprite_;
}

KP_BmdShape& KP_SpriteView::canvas() const {
  if (!bmdSprite_ || !bmdSprite_->canvas()) bmdNode();
  return *bmdSprite_->canvas();
}

void KP_SpriteView::setSmoothing(bool value) {
  // Returns before the node check, so a disposed view throws here on the display list but not on
  // the GPU.
  if (gpuMode) return;
  if (!bmdSprite_) bmdNode();
  bmdSprite_->setSmoothing(value);
}

bool KP_SpriteView::smoothing() const {
  if (gpuMode) return false;
  if (!bmdSprite_) bmdNode();
  return bmdSprite_->smoothing();
}

// On the display list the crop belongs to the sprite's inner canvas, not to the sprite itself.
std::int32_t KP_SpriteView::cropBottom() const {
  return gpuMode ? image().cropBottom() : canvas().cropBottom();
}
std::int32_t KP_SpriteView::cropTop() const { return gpuMode ? image().cropTop() : canvas().cropTop(); }
std::int32_t KP_SpriteView::cropLeft() const { return gpuMode ? image().cropLeft() : canvas().cropLeft(); }
std::int32_t KP_SpriteView::cropRight() const { return gpuMode ? image().cropRight() : canvas().cropRight(); }

void KP_SpriteView::setCropBottom(double value) {
  if (gpuMode)
    image().setCropBottom(value);
  else
    canvas().setCropBottom(value);
}

void KP_SpriteView::setCropTop(double value) {
  if (gpuMode)
    image().setCropTop(value);
  else
    canvas().setCropTop(value);
}

void KP_SpriteView::setCropLeft(double value) {
  if (gpuMode)
    image().setCropLeft(value);
  else
    canvas().setCropLeft(value);
}

void KP_SpriteView::setCropRight(double value) {
  if (gpuMode)
    image().setCropRight(value);
  else
    canvas().setCropRight(value);
}
