/*
 * Drives a block back and forth along one axis by choosing the sign of its velocity. Sensor A sits
 * on the right or bottom side and sensor B opposite it; ground at either one sends the block the
 * other way.
 */
#include "game/objects/blocks/DoubleMovingBlock.hpp"

#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "runtime/physics/Body.hpp"

DoubleMovingBlock::DoubleMovingBlock() : MovingBlock(staticClassInfo()) {}

void DoubleMovingBlock::createView() {
  MovingBlock::createView();
  icon_->gotoAndStop(2);
  icon_->setY(subType == UP_DOWN ? 28 : 26);
  // A block at x = 2000 lies beyond 1560 and starts to the left; one exactly on the centre starts
  // to the right.
  if (subType == LEFT_RIGHT) invertSpeed_ = x() > SCREEN_CENTER_X;
  if (subType == UP_DOWN) invertSpeed_ = y() > SCREEN_CENTER_Y;
}

void DoubleMovingBlock::createPhysic(rt::physics::Body& groundBody) {
  MovingBlock::createPhysic(groundBody);
  // Two sides further is the opposite side: 0 (right) gives 2 (left), 1 (bottom) gives 3 (top).
  sensorB_ = &createSensor(subType + 2);
}

void DoubleMovingBlock::onObjectCreated() { increaseSpeed(); }

void DoubleMovingBlock::collideWithGround(rt::physics::Body& sensor) {
  // The direction is set, not toggled, so repeated reports from one sensor don't make the block
  // jitter.
  if (&sensor == sensorA_) invertSpeed_ = true;
  if (&sensor == sensorB_) invertSpeed_ = false;
}

void DoubleMovingBlock::update() {
  if (!body_) return;
  if (pauseTimer_ > 0) {
    --pauseTimer_;
    return;
  }
  const double velocity = invertSpeed_ ? -speed : speed;
  rt::physics::Vec2 v = body_->velocity();
  if (subType == LEFT_RIGHT) v.x = velocity;
  if (subType == UP_DOWN) v.y = velocity;
  if (subType == LEFT_RIGHT || subType == UP_DOWN) body_->setVelocity(v);
  if (speed == 0) increaseSpeed();
}
