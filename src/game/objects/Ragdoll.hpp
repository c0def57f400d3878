#pragma once
#include <array>
#include <cstdint>

#include "kovra/platform/objects/KP_PhysicObject.hpp"
#include "runtime/physics/Vec2.hpp"

class Hero;

// The dead hero: eleven rigid parts joined by limited pivots, wearing the bone views of the
// hero's clip in the pose they had. Its head stands in for the hero's position afterwards.
class Ragdoll : public KP_PhysicObject {
  KOVRA_CLASS("objects::Ragdoll", KP_PhysicObject)
 public:
  static constexpr std::size_t HAND_LEFT_UP = 0;
  static constexpr std::size_t HAND_LEFT_LOW = 1;
  static constexpr std::size_t LEG_LEFT_UP = 2;
  static constexpr std::size_t LEG_LEFT_LOW = 3;
  static constexpr std::size_t HEAD = 4;
  static constexpr std::size_t BODY_UP = 5;
  static constexpr std::size_t BODY_LOW = 6;
  static constexpr std::size_t LEG_RIGHT_UP = 7;
  static constexpr std::size_t LEG_RIGHT_LOW = 8;
  static constexpr std::size_t HAND_RIGHT_UP = 9;
  static constexpr std::size_t HAND_RIGHT_LOW = 10;
  static constexpr std::size_t PARTS = 11;
  static constexpr double HEAD_RADIUS = 9;
  static constexpr double EXPLODE_IMPULSE = 600;

  std::int32_t posX = 0;
  std::int32_t posY = 0;
  bool flip = false;
  Hero* hero = nullptr;

  explicit Ragdoll(Hero& hero);

  void createPhysic(rt::physics::Body& groundBody) override;
  void update() override;
  void destructor() override;
  // The head takes the killing body's velocity as an impulse.
  void addImpulse(const rt::physics::Body& contactBody);
  // The upper body is pushed away from the explosion's centre.
  void addExplodeImpulse(rt::physics::Vec2 position);

  rt::physics::Body* part(std::size_t index) const;

 protected:
  void createView() override;

 private:
  void addJoints();
  void placeBodiesOnViews();
};
