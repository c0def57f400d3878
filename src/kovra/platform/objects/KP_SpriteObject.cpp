/*
 * Builds one picture from the object's class name and disposes it when the object ends. The
 * constructor stores just the name and flags; the picture exists from createView until destructor,
 * and outside that span spriteView_ is null.
 */
#include "kovra/platform/objects/KP_SpriteObject.hpp"

#include <utility>

#include "kovra/platform/display/views/KP_SpriteView.hpp"

KP_SpriteObject::KP_SpriteObject(std::string_view spriteName) : KP_GameObject(staticClassInfo()) {
  setClassName(spriteName);
  type = "sprite_object";
  staticBounds = true;
}

void KP_SpriteObject::destructor() {
  if (destroyed()) return;
  KP_GameObject::destructor();
  // The container let go of the picture's node; the picture itself goes back to its pool.
  if (KP_SpriteView* picture = std::exchange(spriteView_, nullptr)) picture->dispose();
}

std::string KP_SpriteObject::toString() const { return "KP_SpriteObject [" + className() + "]"; }

void KP_SpriteObject::createView() {
  spriteView_ = KP_SpriteView::createByName(className(), smoothing_);
  addView(spriteView_);
}

// Before the picture exists the stored flag answers: a stored true reads false in gpuMode and true
// otherwise.
bool KP_SpriteObject::smoothing() const {
  return spriteView_ ? spriteView_->smoothing() : smoothing_ && !gpuMode;
}

void KP_SpriteObject::setSmoothing(bool value) {
  // Kept even without a picture, because createView passes it to the new one.
  smoothing_ = value;
  if (spriteView_) spriteView_->setSmoothing(value);
}

const rt::PropertyTable& KP_SpriteObject::spriteObjectProperties() {
  using T = KP_SpriteObject;
  static const rt::PropertyTable table(
      &KP_GameObject::gameObjectProperties(),
      {
          rt::property<T>(
              "smoothing", rt::PropertyKind::Boolean, [](const T& o) { return o.smoothing(); },
              [](T& o, double v) { o.setSmoothing(v != 0); }),
      });
  return table;
}

const rt::PropertyTable* KP_SpriteObject::propertyTable() const noexcept { return &spriteObjectProperties(); }
