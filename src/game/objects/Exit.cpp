/*
 * Builds the exit's entrance and door sprites and its sensor body; playAnimation later drops that
 * body and swings the door sprite that createView stored.
 */
#include "game/objects/Exit.hpp"

#include "game/assets/ArtClasses.hpp"
#include "game/constants/CallbackTypes.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/tweener/KP_TweenPool.hpp"
#include "runtime/physics/Shape.hpp"

Exit::Exit() : KP_PhysicObject(staticClassInfo()) { enableTweener = true; }

const rt::ClassInfo* Exit::getEditorPreview() const { return &ArtClasses::byName("ExitPreview"); }

void Exit::createView() {
  createSpriteView(ArtClasses::byName("ExitEntrace"));
  door = createSpriteView(ArtClasses::byName("ExitDoor"), true, 21, -14);
}

void Exit::createPhysic(rt::physics::Body&) {
  auto body =
      std::make_unique<rt::physics::Body>(rt::physics::BodyType::staticBody, rt::physics::Vec2{x(), y()});
  // The centre sits RADIUS above the object's origin (y grows downwards), so the circle's lowest
  // point is at the exit's own y.
  auto sensor = rt::physics::Shape::circle(RADIUS, {0, -RADIUS});
  sensor->setSensor(true);
  body->addShape(std::move(sensor));
  body->addCallbackType(CallbackTypes::EXIT());
  addBody(std::move(body));
}

void Exit::playAnimation() {
  removeAllBodies();
  KP_TweenPool& pool = tweenPool();
  // Each delay is the end time of the tween before it: 0 to 15, 15 to 31, then 31 to 43 to close
  // again.
  pool.addTween(door, {{"skewY", -18.9}, {"scaleX", 0.6}}, {.time = 15});
  pool.addTween(door, {{"skewY", -51.1}, {"scaleX", 0.4}}, {.time = 16, .delay = 15});
  pool.addTween(door, {{"skewY", 0}, {"scaleX", 1}}, {.time = 12, .delay = 31});
}
