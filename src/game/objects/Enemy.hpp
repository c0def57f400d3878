#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kovra/platform/objects/KP_PhysicObject.hpp"
#include "runtime/physics/Vec2.hpp"

class KP_ClipView;
class KP_KovraClip;
namespace rt::physics {
class Material;
}

// The rolling ball that hunts the hero. Its colour decides how: orange idles, red chases and
// hops at the hero, green hangs frozen until the hero passes below, yellow keeps jumping after
// the hero, purple waits frozen and leaps sideways. It reads only the hero's shared state.
class Enemy : public KP_PhysicObject {
  KOVRA_CLASS("objects::Enemy", KP_PhysicObject)
 public:
  static constexpr double ROLLING_FRICTION = 2;
  static constexpr double DYNAMIC_FRICTION = 1;
  static constexpr double ACCELERATION = 0.1;
  static constexpr double ANGULAR_SPEED = 2;
  static constexpr double BRAKE_SPEED = 0.1;
  static constexpr double Y_WAKEUP_IMPULSE = 400;
  static constexpr double X_WAKEUP_IMPULSE = 800;
  static constexpr double ATTACK_EDGE = 20;
  static constexpr double Y_WAKEUP_EDGE = 40;
  static constexpr double X_WAKEUP_EDGE = 40;
  static constexpr double CHASE_EDGE = 50;
  static constexpr double MAX_GROUND_ANGLE = 30;
  static constexpr double RADIUS = 24;
  static constexpr std::int32_t JUMPING_TIMEOUT = 5;
  static constexpr double ELASTICITY = 0.35;
  static constexpr double CELL = 52;

  std::int32_t speed = 250;
  bool xSleeping = false;
  bool autoStart = true;
  std::int32_t attackDistance = 20;
  bool deadFlag = false;

  Enemy();

  const std::string& color() const noexcept { return color_; }
  void setColor(std::string_view value);
  std::int32_t jump() const noexcept { return jump_; }
  void setJump(std::int32_t value);

  void createPhysic(rt::physics::Body& groundBody) override;
  void onObjectCreated() override;
  void update() override;
  // Ends the sleep and lets the body move; the body takes the velocity when one is given.
  void wakeUp(std::optional<rt::physics::Vec2> velocity = std::nullopt);
  // Bursts once: the body leaves, the blowing animation plays and ends the enemy.
  void dead();

  rt::physics::Body* body() const noexcept { return body_; }
  bool sleeping() const noexcept { return ySleeping_ || xSleeping; }
  bool onTheGround() const noexcept { return onTheGround_; }
  bool dying() const noexcept { return dying_; }
  std::int32_t colorIndex() const noexcept { return colorIndex_; }
  rt::physics::Vec2 jumpVector() const noexcept { return jumpVector_; }

  const rt::PropertyTable* propertyTable() const noexcept override;
  const KP_TextPropertyTable* textPropertyTable() const noexcept override;
  const rt::ClassInfo* getEditorPreview() const override;

 protected:
  void createView() override;

 private:
  void testWakeUp(double dx, double dy);
  void rollTowardHero();
  void brake();
  void attackTest(double dx);
  void jumpAtHero();
  void groundTest();
  void updateFriction();
  double towardHero() const;

  std::string color_ = "Orange";
  std::int32_t jump_ = 10;
  rt::physics::Vec2 jumpVector_{0, -100};
  std::int32_t colorIndex_ = 1;
  bool ySleeping_ = false;
  bool chasing_ = false;
  bool attacking_ = false;
  bool alwaysJumping_ = false;
  // Frames until the next jump may start; counted in the update, which runs every frame the
  // enemy's tweens would run, without a timeout to allocate per jump.
  std::int32_t jumpLock_ = 0;
  bool onTheGround_ = false;
  bool friction_ = true;
  bool dying_ = false;
  rt::physics::Body* body_ = nullptr;
  std::shared_ptr<rt::physics::Material> material_;
  KP_ClipView* back_ = nullptr;
  KP_ClipView* front_ = nullptr;
};
