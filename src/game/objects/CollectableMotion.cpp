/*
 * Supplies the sensor body for collectables and the exit animation they run once taken.
 */
#include "game/objects/CollectableMotion.hpp"

#include "game/constants/CallbackTypes.hpp"
#include "kovra/platform/objects/KP_GameObject.hpp"
#include "kovra/platform/tweener/KP_Easing.hpp"
#include "kovra/platform/tweener/KP_TweenPool.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Shape.hpp"

std::unique_ptr<rt::physics::Body> CollectableMotion::sensorBody(rt::physics::Vec2 at, double radius) {
  auto body = std::make_unique<rt::physics::Body>(rt::physics::BodyType::kinematicBody, at);
  auto sensor = rt::physics::Shape::circle(radius);
  sensor->setSensor(true);
  body->addShape(std::move(sensor));
  body->addCallbackType(CallbackTypes::COLLECTABLE());
  return body;
}

void CollectableMotion::riseAndFade(KP_GameObject& item, double time) {
  KP_TweenPool& pool = item.tweenPool();
  pool.addTween(&item, {{"y", item.y() - 55}}, {.time = time, .ease = &KP_Easing::backOut});
  // The fade ends at frame 10 + 25 = 35 and destroys the item, so a longer rise would be cut
  // short; a coin's takes 30. The callback holds a reference, so the item must live until then.
  pool.addTween(&item, {{"alpha", 0}},
                {.time = 25, .delay = 10, .onComplete = [&item] { item.destructor(); }});
}
