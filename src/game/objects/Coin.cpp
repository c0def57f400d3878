#include "game/objects/Coin.hpp"

#include "game/assets/ArtClasses.hpp"
#include "game/constants/CallbackTypes.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "kovra/platform/tweener/KP_Easing.hpp"
#include "kovra/platform/tweener/KP_TweenPool.hpp"
#include "runtime/physics/Shape.hpp"

Coin::Coin() : KP_PhysicObject(staticClassInfo()) { enableTweener = true; }

const rt::ClassInfo* Coin::getEditorPreview() const { return &ArtClasses::byName("CoinSprite"); }

void Coin::createView() {
  createSpriteView(ArtClasses::byName("ItemLight"));
  createClipView(ArtClasses::byName("CoinSprite"), false, 60);
}

void Coin::createPhysic(rt::physics::Body&) {
  auto body =
      std::make_unique<rt::physics::Body>(rt::physics::BodyType::kinematicBody, rt::physics::Vec2{x(), y()});
  auto sensor = rt::physics::Shape::circle(RADIUS);
  sensor->setSensor(true);
  body->addShape(std::move(sensor));
  body->addCallbackType(CallbackTypes::COLLECTABLE());
  addBody(std::move(body));
}

void Coin::collect() {
  if (collected_) return;
  collected_ = true;
  removeAllBodies();
  KP_TweenPool& pool = tweenPool();
  pool.addTween(this, {{"y", y() - 55}}, {.time = TWEEN_TIME, .ease = &KP_Easing::backOut});
  pool.addTween(this, {{"alpha", 0}}, {.time = 25, .delay = 10, .onComplete = [this] { destructor(); }});
  KP_SoundPlayer::classPlay("SndCoin");
}
