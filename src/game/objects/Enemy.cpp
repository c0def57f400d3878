/*
 * Drives a ball whose behaviour is a set of flags chosen once from its colour. Each update first
 * settles death and the wait for the hero's start, then tests for waking, jumps, or rolls and
 * brakes, and last reads the ground contacts and copies the body's position to the view. Decisions
 * thus use the ground state found by the previous update. body_ is a borrowed pointer, null before
 * createPhysic and after dead.
 */
#include "game/objects/Enemy.hpp"

#include <cmath>

#include "game/assets/ArtClasses.hpp"
#include "game/constants/CallbackTypes.hpp"
#include "game/constants/Colors.hpp"
#include "game/constants/SortingPriority.hpp"
#include "game/objects/Hero.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_KovraClip.hpp"
#include "kovra/platform/math/KP_Math.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "kovra/platform/tweener/KP_TweenPool.hpp"
#include "runtime/lang/Numbers.hpp"
#include "runtime/physics/Arbiter.hpp"
#include "runtime/physics/Material.hpp"
#include "runtime/physics/Shape.hpp"

Enemy::Enemy() : KP_PhysicObject(staticClassInfo()) {
  enableTweener = true;
  enableUpdate = true;
  sortingPriority = SortingPriority::ENEMIES;
  editorPivot.y = 2;
}

const rt::ClassInfo* Enemy::getEditorPreview() const { return &ArtClasses::byName("EnemyPreview"); }

void Enemy::createView() {
  back_ = createClipView(ArtClasses::byName("EnemyBack"), true);
  front_ = createClipView(ArtClasses::byName("EnemyFront"), true);
  back_->gotoAndStop(static_cast<std::uint32_t>(colorIndex_));
  front_->gotoAndStop(static_cast<std::uint32_t>(colorIndex_));
}

void Enemy::setColor(std::string_view value) {
  color_ = std::string(value);
  colorIndex_ = Colors::indexOf(value);
  if (colorIndex_ > static_cast<std::int32_t>(Colors::SHORT_VECTOR.size())) colorIndex_ = 1;  // no blue enemy
  if (back_) back_->gotoAndStop(static_cast<std::uint32_t>(colorIndex_));
  if (front_) front_->gotoAndStop(static_cast<std::uint32_t>(colorIndex_));
}

void Enemy::setJump(std::int32_t value) {
  jump_ = value;
  // Upward is negative y: a jump of 10 gives (0, -100).
  jumpVector_ = {0, -10.0 * value};
}

void Enemy::createPhysic(rt::physics::Body&) {
  auto made =
      std::make_unique<rt::physics::Body>(rt::physics::BodyType::dynamicBody, rt::physics::Vec2{x(), y()});
  made->addShape(rt::physics::Shape::circle(RADIUS));
  material_ = rt::physics::Material::make();
  material_->setRollingFriction(ROLLING_FRICTION);
  material_->setDynamicFriction(DYNAMIC_FRICTION);
  material_->setElasticity(ELASTICITY);
  made->setMaterial(material_);
  made->setContinuousCollision(true);
  made->addCallbackType(CallbackTypes::CHARACTER());
  body_ = &addBody(std::move(made));
}

// The colour's behaviour; frozen ones may not move, not even fall, until woken.
void Enemy::onObjectCreated() {
  bool frozen = false;
  // Index 1 sets no flag, yet such an enemy still rolls after a living hero while it is on the
  // ground and within 50 pixels of the hero's height.
  switch (colorIndex_) {
    case 2:  // red
      chasing_ = attacking_ = true;
      break;
    case 3:  // green
      frozen = ySleeping_ = attacking_ = true;
      break;
    case 4:  // yellow
      chasing_ = attacking_ = alwaysJumping_ = true;
      break;
    case 5:  // purple
      frozen = xSleeping = chasing_ = attacking_ = true;
      break;
    default:
      break;
  }
  if (frozen && body_) body_->setMovable(false);
}

void Enemy::update() {
  if (dying_ || !body_) return;
  if (deadFlag) {
    deadFlag = false;
    dead();
    return;
  }
  if (jumpLock_ > 0) --jumpLock_;
  // The update that sees the hero start also returns, so the enemy acts from the next one on.
  if (!autoStart) {
    autoStart = Hero::started;
    return;
  }
  const double dx = std::trunc(std::abs(x() - Hero::pos.x));
  const double dy = std::trunc(std::abs(y() - Hero::pos.y));
  if (sleeping()) {
    testWakeUp(dx, dy);
  } else if (alwaysJumping_) {
    // Comes before the isAlive test, so this kind goes on jumping after the hero's death and does
    // not use the rolling below.
    if (onTheGround_ && jumpLock_ == 0) jumpAtHero();
  } else if (Hero::isAlive) {
    if (chasing_ || (onTheGround_ && dy < CHASE_EDGE)) {
      rollTowardHero();
    } else if (body_->velocity().x != 0) {
      brake();
    }
    if (attacking_ && onTheGround_) attackTest(dx);
  }
  groundTest();
  const rt::physics::Vec2 at = body_->position();
  KP_View::setPosition(at.x, at.y);
  front_->setRotationInRadians(body_->rotation());
}

double Enemy::towardHero() const { return Hero::pos.x < x() ? -1 : 1; }

void Enemy::testWakeUp(double dx, double dy) {
  const double reach = attackDistance * CELL;
  if (ySleeping_) {
    // Needs the hero lower down, less than 40 pixels to the side and within reach, by default 20 *
    // 52 = 1040 pixels; the enemy then drops at 400.
    if (y() < Hero::pos.y && dy < reach && dx < Y_WAKEUP_EDGE) wakeUp(rt::physics::Vec2{0, Y_WAKEUP_IMPULSE});
    return;
  }
  if (dx < reach && dy < X_WAKEUP_EDGE) {
    // Purple leaps at 800 sideways and 20 upward; another colour put to sleep through xSleeping
    // just wakes.
    if (colorIndex_ == 5) {
      KP_SoundPlayer::classPlay("SndEnemyJump");
      wakeUp(rt::physics::Vec2{X_WAKEUP_IMPULSE * (Hero::pos.x > x() ? 1 : -1), -20});
    } else {
      wakeUp();
    }
  }
}

void Enemy::rollTowardHero() {
  const double target = speed * towardHero();
  const double current = body_->velocity().x;
  const double whole = std::trunc(current);
  // Truncation makes a drift below 1 either way count as standing still. A ball rolling away from
  // the hero turns with the smaller factor 0.1 / 4 = 0.025.
  const bool against = (whole < 0 && target > 0) || (whole > 0 && target < 0);
  const double factor = against ? ACCELERATION / 4 : ACCELERATION;
  body_->setVelocity({KP_Math::smoothMove(current, target, factor), body_->velocity().y});
}

void Enemy::brake() {
  const double vx = body_->velocity().x;
  // Zero covers the last step, so braking does not reverse the ball: 0.25, 0.15, 0.05, 0.
  double next = 0;
  if (vx <= -BRAKE_SPEED) {
    next = vx + BRAKE_SPEED;
  } else if (vx >= BRAKE_SPEED) {
    next = vx - BRAKE_SPEED;
  }
  body_->setVelocity({next, body_->velocity().y});
}

void Enemy::attackTest(double dx) {
  const rt::physics::Vec2 v = body_->velocity();
  // A faster ball hops from farther off: at 250 the limit is (4 * 250 + 20) / 10 = 102 pixels, at
  // rest 2. The vertical speed test keeps a rising or falling ball from hopping again.
  if (Hero::pos.y < y() + CHASE_EDGE && std::abs(v.y) < 0.1 && dx < (4 * std::abs(v.x) + ATTACK_EDGE) / 10)
    body_->applyImpulse(jumpVector_);
}

void Enemy::jumpAtHero() {
  const double s = speed / 2.0;
  const double side = towardHero();
  // Replacing the velocity wipes out any falling speed, which would otherwise weaken the jump.
  body_->setVelocity({s * side, 0});
  body_->setAngularVelocity(ANGULAR_SPEED * side);
  body_->applyImpulse(jumpVector_);
  // The ground flag may still be true just after take-off. Set to 5 here, the lock reaches 0 in
  // the fifth update from now, the first that may jump again.
  jumpLock_ = JUMPING_TIMEOUT;
  KP_SoundPlayer::classPlay("SndEnemyJump");
}

void Enemy::groundTest() {
  onTheGround_ = false;
  for (const rt::physics::Arbiter* arbiter : body_->arbiters()) {
    if (!arbiter->live() || arbiter->kind() != rt::physics::ContactKind::solid) continue;
    if (!arbiter->other(*body_).record().isGround) continue;
    const rt::physics::Vec2 n = arbiter->normalFrom(*body_);
    // The angle is measured from straight down: a floor's normal (0, 1) gives 0, a wall's (1, 0)
    // gives 90, and slopes count up to 30. One such contact is enough.
    if (std::abs(std::atan2(n.x, n.y) * 180 / M_PI) <= MAX_GROUND_ANGLE) {
      onTheGround_ = true;
      break;
    }
  }
  updateFriction();
}

void Enemy::updateFriction() {
  // friction_ starts true to match the values createPhysic set, so the material is written only on
  // landing or leaving the ground.
  if (onTheGround_ == friction_) return;
  friction_ = onTheGround_;
  material_->setRollingFriction(friction_ ? ROLLING_FRICTION : 0);
  material_->setDynamicFriction(friction_ ? DYNAMIC_FRICTION : 0);
}

void Enemy::wakeUp(std::optional<rt::physics::Vec2> velocity) {
  if (dying_ || !body_) return;
  ySleeping_ = false;
  xSleeping = false;
  body_->setMovable(true);
  if (velocity) body_->setVelocity(*velocity);
}

void Enemy::dead() {
  if (dying_ || destroyed()) return;
  // Set first, so that update and wakeUp leave the dying enemy alone and a second call returns.
  dying_ = true;
  removeAllBodies();
  body_ = nullptr;
  back_->removeFromParent(true);
  front_->removeFromParent(true);
  back_ = front_ = nullptr;
  KP_KovraClip* blowing = createKovraClip("enemyBlowing", true);
  // The object has to outlive its own burst, so it ends on the animation's last frame.
  blowing->addFrameAction(blowing->totalFrames(), [this] { destructor(); });
  createClipView(ArtClasses::byName("BlowEffect"), false, 20);
  for (KP_View* bone : blowing->bones())
    if (auto* part = dynamic_cast<KP_ClipView*>(bone))
      part->gotoAndStop(static_cast<std::uint32_t>(colorIndex_));
  KP_SoundPlayer::classPlay("SndBlowing");
}

const rt::PropertyTable* Enemy::propertyTable() const noexcept {
  using T = Enemy;
  // jump goes through setJump so that jumpVector_ follows it; the other values are written
  // straight to their fields.
  static const rt::PropertyTable table(
      &KP_PhysicObject::physicObjectProperties(),
      {
          rt::property<T>(
              "speed", rt::PropertyKind::Number, [](const T& o) { return double(o.speed); },
              [](T& o, double v) { o.speed = rt::toInt32(v); }),
          rt::property<T>(
              "jump", rt::PropertyKind::Number, [](const T& o) { return double(o.jump()); },
              [](T& o, double v) { o.setJump(rt::toInt32(v)); }),
          rt::property<T>(
              "xSleeping", rt::PropertyKind::Boolean, [](const T& o) { return o.xSleeping ? 1.0 : 0.0; },
              [](T& o, double v) { o.xSleeping = v != 0; }),
          rt::property<T>(
              "autoStart", rt::PropertyKind::Boolean, [](const T& o) { return o.autoStart ? 1.0 : 0.0; },
              [](T& o, double v) { o.autoStart = v != 0; }),
          rt::property<T>(
              "attackDistance", rt::PropertyKind::Number, [](const T& o) { return double(o.attackDistance); },
              [](T& o, double v) { o.attackDistance = rt::toInt32(v); }),
      });
  return &table;
}

const KP_TextPropertyTable* Enemy::textPropertyTable() const noexcept {
  using T = Enemy;
  // Enemy is no ColoredObject, so it adds the colour property itself.
  static const KP_TextPropertyTable table(
      &KP_GameObject::gameObjectTextProperties(),
      {textProperty<T>(
          "color", [](const T& o) { return o.color(); }, [](T& o, std::string_view v) { o.setColor(v); })});
  return &table;
}
