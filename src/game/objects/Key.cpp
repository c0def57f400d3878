#include "game/objects/Key.hpp"

#include "game/assets/ArtClasses.hpp"
#include "game/gameplay/CallbackTypes.hpp"
#include "game/objects/Door.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "kovra/platform/tweener/KP_Easing.hpp"
#include "kovra/platform/tweener/KP_TweenPool.hpp"
#include "runtime/physics/Shape.hpp"

Key::Key() : ColoredObject(staticClassInfo()) {
  enableUpdate = true;
  enableTweener = true;
}

const rt::ClassInfo* Key::getEditorPreview() const { return &ArtClasses::byName("KeySprite"); }

void Key::createView() {
  createSpriteView(ArtClasses::byName("ItemLight"));
  key_ = createClipView(ArtClasses::byName("KeySprite"), true);
  key_->gotoAndStop(1);
}

void Key::updateColor(std::int32_t colorIndex) {
  if (key_) key_->gotoAndStop(static_cast<std::uint32_t>(colorIndex));
}

void Key::createPhysic(rt::physics::Body&) {
  auto body =
      std::make_unique<rt::physics::Body>(rt::physics::BodyType::kinematicBody, rt::physics::Vec2{x(), y()});
  auto sensor = rt::physics::Shape::circle(RADIUS);
  sensor->setSensor(true);
  body->addShape(std::move(sensor));
  body->addCallbackType(CallbackTypes::COLLECTABLE);
  addBody(std::move(body));
}

void Key::update() { key_->setRotation(key_->rotation() + ROTATION_SPEED); }

void Key::collect() {
  if (collected_) return;
  collected_ = true;
  removeAllBodies();
  KP_TweenPool& pool = tweenPool();
  pool.addTween(this, {{"y", y() - 55}}, {.time = TWEEN_TIME, .ease = &KP_Easing::backOut});
  pool.addTween(this, {{"alpha", 0}}, {.time = 25, .delay = 10, .onComplete = [this] { destructor(); }});
  KP_SoundPlayer::classPlay("SndLock");
  for (Door* door : Door::getDoorsByColor(color_)) door->open();
}
