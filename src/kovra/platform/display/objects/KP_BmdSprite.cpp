/*
 * Paints one frame of a named asset through a pooled shape that is the sprite's child. resetSprite
 * provides a fresh canvas, initContentByName then fetches the frames, and redrawFrame hands the
 * current one to that canvas. The reset has to come first, because a redraw without a canvas does
 * nothing. The constructor, take and clone all follow this path, and release undoes it before the
 * sprite goes back on the free list.
 */
#include "kovra/platform/display/objects/KP_BmdSprite.hpp"

#include <string>

#include "kovra/engine/constants/KP_SpriteType.hpp"
#include "kovra/platform/display/objects/KP_NodeReset.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/render/KP_BmdAssets.hpp"
#include "runtime/lang/NoDestroy.hpp"

KP_BmdSprite::KP_BmdSprite(const rt::ClassInfo* spriteClass, bool smoothing) {
  resetSprite(smoothing);
  if (spriteClass) initContent(*spriteClass);
}

KP_BmdSprite::~KP_BmdSprite() { destroy(); }

rt::FreeList<KP_BmdSprite>& KP_BmdSprite::pool() {
  static rt::NoDestroy<rt::FreeList<KP_BmdSprite>> list;
  return *list;
}

KP_BmdSprite* KP_BmdSprite::take(const rt::ClassInfo& spriteClass, bool smoothing) {
  KP_BmdSprite* sprite = pool().pop();
  if (!sprite) return pool().make(&spriteClass, smoothing);
  try {
    sprite->resetContainer();
    sprite->resetSprite(smoothing);
    sprite->initContent(spriteClass);
  } catch (...) {
    // pop has already taken the sprite off the list, so a failed load must give it back before the
    // error travels on.
    sprite->release();
    throw;
  }
  return sprite;
}

void KP_BmdSprite::release() {
  destroy();
  removeAll();
  KP_BmdContainer::removeFromParent(false);
  removeAllEventListeners();
  pool().push(this);
}

void KP_BmdSprite::resetSprite(bool smoothing) {
  type_ = KP_SpriteType::BITMAP_SPRITE;
  smoothing_ = smoothing;
  currentFrame_ = 1;
  frames_.reset();
  flipH_ = flipV_ = false;
  dropCanvas();
  canvas_ = KP_BmdShape::create(nullptr, smoothing);
  KP_NodeReset::bmd(*canvas_);  // a pooled shape keeps its transform
  addChild(*canvas_);
}

void KP_BmdSprite::initContent(const rt::ClassInfo& spriteClass) {
  initContentByName(spriteClass.qualifiedName());
}

void KP_BmdSprite::initContentByName(std::string_view name) {
  name_ = std::string(name);
  frames_ = KP_BmdAssets::getTexturesByName(name);
  redrawFrame();
}

void KP_BmdSprite::destroy() {
  frames_.reset();
  dropCanvas();
}

bool KP_BmdSprite::pixelPerfectClick() const {
  if (!canvas_ || !canvas_->frame()) return false;
  // The shift leaves only the alpha byte: 0x01FFFFFF gives 1 and counts as a hit, 0x00FFFFFF gives
  // 0 and does not.
  return (canvas_->getPixelColor(canvas_->mouseX(), canvas_->mouseY()) >> 24) != 0;
}

KP_BmdSprite* KP_BmdSprite::clone() const {
  return cloneFrom(pool(), [this](KP_BmdSprite& copy) {
    copy.resetContainer();
    copy.resetSprite(smoothing_);
  });
}

void KP_BmdSprite::dropCanvas() {
  if (!canvas_) return;
  KP_BmdShape* canvas = canvas_;
  canvas_ = nullptr;
  // The shape's dispose leaves it in its parent, so it is detached first; otherwise a pooled
  // canvas would still be a child here when another sprite takes it.
  if (canvas->parent() == this) removeChild(*canvas);
  canvas->dispose();
}

void KP_BmdSprite::redrawFrame() {
  if (!canvas_ || !frames_ || frames_->empty()) return;
  // Frames count from 1: of five frames, 3 shows index 2, while 0 and 6 throw.
  if (currentFrame_ < 1 || currentFrame_ > frames_->size())
    throw KP_Error(name_ + ": frame " + std::to_string(currentFrame_) + " does not exist (1 to " +
                   std::to_string(frames_->size()) + ")");
  canvas_->setFrame((*frames_)[currentFrame_ - 1].get());
}

void KP_BmdSprite::setFlipH(bool value) {
  flipH_ = value;
  // The mirroring goes on the canvas, so the sprite's own scaleX keeps its value.
  if (canvas_) canvas_->setScaleX(value ? -1 : 1);
}

void KP_BmdSprite::setFlipV(bool value) {
  flipV_ = value;
  if (canvas_) canvas_->setScaleY(value ? -1 : 1);
}

void KP_BmdSprite::setSmoothing(bool value) {
  smoothing_ = value;
  if (!canvas_) return;
  canvas_->setSmoothing(value);
  redrawFrame();
}

const rt::BitmapData* KP_BmdSprite::bitmapData() {
  if (currentFrame_ == 0) currentFrame_ = 1;
  if (!frames_ || currentFrame_ > frames_->size()) return nullptr;
  return (*frames_)[currentFrame_ - 1]->bitmapData.get();
}
