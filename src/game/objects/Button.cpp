/*
 * Turns what stands on a floor sensor into door movement. Each update counts the bodies inside the
 * sensor and compares the result with the remembered pressed state; a change moves the cap, and
 * activate then opens or closes the doors registered under the button's colour. The doors are
 * looked up at that moment, so one registered later is reached by the next change.
 */
#include "game/objects/Button.hpp"

#include <algorithm>
#include <vector>

#include "game/assets/ArtClasses.hpp"
#include "game/constants/FilterGroups.hpp"
#include "game/constants/SortingPriority.hpp"
#include "game/objects/Door.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "kovra/platform/tweener/KP_TweenPool.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Filter.hpp"
#include "runtime/physics/QueryHit.hpp"
#include "runtime/physics/Shape.hpp"
#include "runtime/physics/Space.hpp"

Button::Button() : ColoredObject(staticClassInfo()) {
  enableUpdate = true;
  enableTweener = true;
  sortingPriority = SortingPriority::GEAR_FRONT;
}

const rt::ClassInfo* Button::getEditorPreview() const { return &ArtClasses::byName("ButtonPreview"); }

void Button::createView() {
  buttonTop_ = createClipView(ArtClasses::byName("ButtonTop"));
  buttonTop_->gotoAndStop(1);
  buttonTop_->setY(PUSH_HEIGHT);
  createSpriteView(ArtClasses::byName("ButtonBase"));
}

void Button::updateColor(std::int32_t colorIndex) {
  // Before createView there is no cap to recolour.
  if (buttonTop_) buttonTop_->gotoAndStop(static_cast<std::uint32_t>(colorIndex));
}

void Button::createPhysic(rt::physics::Body&) {
  auto body =
      std::make_unique<rt::physics::Body>(rt::physics::BodyType::staticBody, rt::physics::Vec2{x(), y()});
  auto sensor = rt::physics::Shape::box(SIZE, SIZE);
  sensor->setSensor(true);
  // Neither the block cursor nor an explosion presses a button.
  sensor->setFilter({.sensorMask = FilterGroups::WITHOUT_PROBES_MASK});
  body->addShape(std::move(sensor));
  body_ = &addBody(std::move(body));
}

void Button::update() {
  if (!body_) return;
  const std::size_t touching = standingOn();
  // Acts on the change alone: a count going from 2 to 1 does nothing, from 1 to 0 releases the
  // button.
  if (pressed_ && touching == 0) {
    // The cap takes 16 frames to rise and 8 to sink.
    tweenPool().addTween(buttonTop_, {{"y", PUSH_HEIGHT}}, {.time = 2 * TWEEN_TIME});
    pressed_ = false;
    activate();
  } else if (!pressed_ && touching > 0) {
    KP_SoundPlayer::classPlay("SndButton");
    tweenPool().addTween(buttonTop_, {{"y", 0}}, {.time = TWEEN_TIME});
    // activate reads this flag, so it has to change first.
    pressed_ = true;
    activate();
  }
}

// The space's contacts leave out a static sensor's overlap with kinematic bodies, and placed
// blocks are kinematic; so the button asks the space what stands in it now, ground aside.
std::size_t Button::standingOn() const {
  rt::physics::Space* space = body_->space();
  if (!space) return 0;
  std::vector<const rt::physics::Body*> found;
  // A body hit several times counts once. Static bodies are left out, or a floor touching the
  // sensor would hold the button down for good.
  for (const rt::physics::QueryHit& hit : space->query(*body_))
    if (hit.body->type() != rt::physics::BodyType::staticBody &&
        std::find(found.begin(), found.end(), hit.body) == found.end())
      found.push_back(hit.body);
  return found.size();
}

void Button::activate() {
  // A colour without a list gives an empty one, and nothing happens.
  for (Door* door : Door::getDoorsByColor(color_)) {
    if (pressed_) {
      door->open();
    } else {
      door->close();
    }
  }
}

const rt::PropertyTable* Button::propertyTable() const noexcept {
  using T = Button;
  static const rt::PropertyTable table(
      &KP_PhysicObject::physicObjectProperties(),
      {rt::property<T>(
          "enableHold", rt::PropertyKind::Boolean, [](const T& o) { return o.enableHold ? 1.0 : 0.0; },
          [](T& o, double v) { o.enableHold = v != 0; })});
  return &table;
}
