/*
 * Builds a spring from a clip and two static bodies, all turned about the cell's centre by quarter
 * turns of the subtype. Only the plate's body carries the spring callback type; the base is plain
 * ground. collide() throws the body it is given and starts the clip, which also serves as the
 * reload gate: no further push is given until it has stopped again.
 */
#include "game/objects/blocks/SpringBlock.hpp"

#include <numbers>

#include "game/assets/Animations.hpp"
#include "game/constants/CallbackTypes.hpp"
#include "game/objects/Enemy.hpp"
#include "kovra/platform/display/views/KP_KovraClip.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Material.hpp"
#include "runtime/physics/Shape.hpp"

SpringBlock::SpringBlock() : Block(staticClassInfo()) {}

void SpringBlock::setOptions(double x, double y, std::uint32_t value) {
  subType = value;
  horisontal = value == RIGHT || value == LEFT;
  // The shapes are laid out around the origin, so the object moves to the cell's centre: a cell at
  // (104, 52) gives (130, 78).
  setX(x + SIZE / 2);
  setY(y + SIZE / 2);
}

void SpringBlock::createView() {
  clip_ = createKovraClip(Animations::SPRING);
  clip_->setRotation(double(subType) * 90);
  clip_->gotoAndStop(1);
  // Returning to a stopped frame 1 is what lets collide() fire again.
  clip_->addFrameAction(clip_->totalFrames(), [this] { clip_->gotoAndStop(1); });
}

void SpringBlock::createPhysic(rt::physics::Body&) {
  material = rt::physics::Material::make();
  material->setStaticFriction(FRICTION);
  material->setDynamicFriction(FRICTION);
  // Subtype 1 gives a quarter turn, which takes the plate from the top edge (y -26 to -21) to the
  // right edge (x 21 to 26).
  const double angle = double(subType) * std::numbers::pi / 2;
  const auto makeBody = [&] {
    auto made =
        std::make_unique<rt::physics::Body>(rt::physics::BodyType::staticBody, rt::physics::Vec2{x(), y()});
    made->setRotation(angle);
    made->record().isGround = true;
    return made;
  };
  auto top = makeBody();
  top->addShape(rt::physics::Shape::polygon(TOP_SHAPE));
  top->setMaterial(material);
  top->addCallbackType(CallbackTypes::SPRING());
  topBody_ = &addBody(std::move(top));
  auto base = makeBody();
  base->addShape(rt::physics::Shape::polygon(CENTER_SHAPE));
  base->addShape(rt::physics::Shape::polygon(BASE_SHAPE));
  base->setMaterial(material);
  baseBody_ = &addBody(std::move(base));
}

void SpringBlock::collide(rt::physics::Body& body) {
  if (!clip_ || !clip_->stopped) return;
  clip_->play();
  KP_SoundPlayer::classPlay("SndSpring");
  // Scaling by mass makes the change of speed the same for every body: mass 2 gets 1330, which is
  // again 665.
  const double m = body.mass() * POWER;
  const rt::physics::Vec2 impulse = subType == UP      ? rt::physics::Vec2{0, -m}
                                    : subType == RIGHT ? rt::physics::Vec2{m, 0}
                                    : subType == DOWN  ? rt::physics::Vec2{0, m}
                                                       : rt::physics::Vec2{-m, 0};
  rt::physics::Vec2 v = body.velocity();
  if (dynamic_cast<Enemy*>(body.record().object)) v.x = 0;
  // Without this a fall would eat into the throw: a body falling at 300 would leave an upward
  // spring at 365 instead of 665.
  v.y = 0;
  body.setVelocity(v);
  body.applyImpulse(impulse);
}
