/*
 * Slides a block one way by rewriting its velocity from update(), with the speed raised gradually
 * by a tween. createPhysic() pins a thin sensor to the leading edge; ground at that sensor, or a
 * firm press into a box, leads to pause(), which stops the block for a few updates. Once the pause
 * has run out, update() drives the block again and starts a new ramp if the speed is zero.
 * DoubleMovingBlock shares the sensors and the ramp but steers for itself.
 */
#include "game/objects/blocks/MovingBlock.hpp"

#include "game/assets/ArtClasses.hpp"
#include "game/constants/CallbackTypes.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/tweener/KP_Easing.hpp"
#include "kovra/platform/tweener/KP_TweenPool.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/PivotJoint.hpp"
#include "runtime/physics/Shape.hpp"

MovingBlock::MovingBlock() : MovingBlock(staticClassInfo()) {}

MovingBlock::MovingBlock(const rt::ClassInfo& built) : Block(built) {
  subType = 0;
  enableUpdate = true;
  enableTweener = true;
}

void MovingBlock::createView() {
  Block::createView();
  icon_ = createClipView(ArtClasses::byName("BlockArrow"), false, 0, 26, subType == UP ? 28 : 26);
  icon_->gotoAndStop(1);
  icon_->setRotation(double(subType) * 90);
}

void MovingBlock::removeBaseSprite() {
  Block::removeBaseSprite();
  if (!icon_) return;
  icon_->removeFromParent(true);
  icon_ = nullptr;
}

void MovingBlock::createPhysic(rt::physics::Body&) {
  // The block's body has to come first, because createSensor() joins the sensor to body_.
  makeBlockBody().addCallbackType(CallbackTypes::MOVING_BLOCK());
  sensorA_ = &createSensor(subType);
}

rt::physics::Body& MovingBlock::createSensor(std::uint32_t side) {
  constexpr double half = SIZE / 2;
  const bool across = subType % 2 == 0;  // arrow at 0 or 180 degrees
  // The length is 52 - 8 = 44, which leaves 4 pixels free at each end, so ground the block merely
  // slides along doesn't reach the sensor. For side 0 the sensor spans x 50 to 54 and y 4 to 48,
  // sticking out 2 pixels.
  const double length = SIZE - 2 * SENSOR_SIZE;
  rt::physics::Vec2 centre{half, half};
  if (side == 0) centre.x += half;
  if (side == 1) centre.y += half;
  if (side == 2) centre.x -= half;
  if (side == 3) centre.y -= half;
  auto sensor =
      std::make_unique<rt::physics::Body>(rt::physics::BodyType::dynamicBody, rt::physics::Vec2{x(), y()});
  sensor->setRotatable(false);
  auto shape = across ? rt::physics::Shape::box(SENSOR_SIZE, length, centre)
                      : rt::physics::Shape::box(length, SENSOR_SIZE, centre);
  shape->setSensor(true);
  sensor->addShape(std::move(shape));
  sensor->addCallbackType(CallbackTypes::MOVING_BLOCK());
  rt::physics::Body& made = addBody(std::move(sensor));
  // Both bodies have the same origin, so equal anchors at the block's middle keep the sensor in
  // place as the block moves. It overlaps the block by 2 pixels, hence the two ignore each other.
  auto joint = std::make_unique<rt::physics::PivotJoint>(made, *body_, rt::physics::Vec2{half, half},
                                                         rt::physics::Vec2{half, half});
  joint->setBodiesIgnoreEachOther(true);
  addJoint(std::move(joint));
  return made;
}

void MovingBlock::increaseSpeed() {
  KP_TweenPool& pool = tweenPool();
  // Old tweens go first, so that two ramps never write the speed at once. With the quadratic ease,
  // a ramp from 0 has reached only 25 of 100 at half time.
  pool.clear();
  pool.addTween(this, {{"speed", BLOCK_SPEED}}, {.time = INCREASE_TIME, .ease = &KP_Easing::quadIn});
}

void MovingBlock::pause() {
  // Reports during a pause don't lengthen it; ground still touched afterwards starts a new one.
  if (pauseTimer_ != 0) return;
  pauseTimer_ = PAUSE_DELAY;
  speed = 0;
  if (body_) body_->setVelocity({0, 0});
}

void MovingBlock::collideWithBox(rt::physics::Body&, double penetration) {
  if (penetration >= 1) pause();
}

void MovingBlock::collideWithGround(rt::physics::Body&) { pause(); }

void MovingBlock::update() {
  if (!body_) return;
  if (pauseTimer_ > 0) {
    --pauseTimer_;
    return;
  }
  if (!body_->sleeping()) {
    // Only the driven axis is overwritten; the other component stays as the physics left it.
    rt::physics::Vec2 v = body_->velocity();
    if (subType == RIGHT) v.x = speed;
    if (subType == DOWN) v.y = speed;
    if (subType == LEFT) v.x = -speed;
    if (subType == UP) v.y = -speed;
    body_->setVelocity(v);
  }
  if (speed == 0) increaseSpeed();
}

const rt::PropertyTable* MovingBlock::propertyTable() const noexcept {
  using T = MovingBlock;
  static const rt::PropertyTable table(
      &KP_PhysicObject::physicObjectProperties(),
      {rt::property<T>(
          "speed", rt::PropertyKind::Number, [](const T& o) { return o.speed; },
          [](T& o, double v) { o.speed = v; })});
  return &table;
}
