/*
 * Shows a blast and, while its sensor body exists, can push other bodies away from its centre. The
 * blast clip is the clock: at frame TIMEOUT the body goes, and at the last frame the whole object
 * ends. createPhysic sets body_, the frame action clears it, and impulseToBody does nothing
 * without it.
 */
#include "game/objects/Explode.hpp"

#include "game/assets/Animations.hpp"
#include "game/assets/ArtClasses.hpp"
#include "game/constants/CallbackTypes.hpp"
#include "game/constants/FilterGroups.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_KovraClip.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Filter.hpp"
#include "runtime/physics/Shape.hpp"

Explode::Explode(double x, double y, bool fromBomb) : KP_PhysicObject(staticClassInfo()), fromBomb(fromBomb) {
  // 26 is half a cell: a corner at (52, 104) gives a centre at (78, 130), and the clip's -26
  // offsets lead back to the corner.
  setX(x + 26);
  setY(y + 26);
}

void Explode::createView() {
  KP_KovraClip* blast = createKovraClip(Animations::BLOCK_EXPLODE, true, -26, -26);
  blast->addFrameAction(TIMEOUT, [this] {
    removeAllBodies();
    body_ = nullptr;
  });
  blast->addFrameAction(blast->totalFrames(), [this] { destructor(); });
  KP_ClipView* sprite = createClipView(ArtClasses::byName("ExplodeSprite"), false, 30);
  sprite->addFrameAction(sprite->totalFrames(), [sprite] { sprite->removeFromParent(true); });
  KP_SoundPlayer::classPlay("SndExplode");
}

void Explode::createPhysic(rt::physics::Body&) {
  auto made =
      std::make_unique<rt::physics::Body>(rt::physics::BodyType::dynamicBody, rt::physics::Vec2{x(), y()});
  made->setMovable(false);
  made->setRotatable(false);
  auto sensor = rt::physics::Shape::circle(RADIUS);
  sensor->setSensor(true);
  sensor->setFilter({.sensorGroup = FilterGroups::PROBE_SENSOR_GROUP});
  made->addShape(std::move(sensor));
  made->addCallbackType(CallbackTypes::EXPLODE());
  body_ = &addBody(std::move(made));
}

void Explode::impulseToBody(rt::physics::Body& contactBody) {
  if (!body_) return;
  // For away = (30, 40) the length is 50, so the impulse is (720, 960), 1200 long, and the spin is
  // 7.2. Distance does not weaken the push.
  const rt::physics::Vec2 away = contactBody.position() - body_->position();
  const double length = away.length();
  // A body right at the centre has no way to go: it is thrown straight up.
  const rt::physics::Vec2 impulse =
      length > 0 ? away * (2 * POWER / length) : rt::physics::Vec2{0, -2 * POWER};
  contactBody.applyImpulse(impulse, contactBody.position());
  contactBody.setAngularVelocity(impulse.x / 100);
}
