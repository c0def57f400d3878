#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "kovra/platform/objects/KP_PhysicObject.hpp"
#include "runtime/geom/Point.hpp"

class Exit;
class KP_KovraClip;
namespace rt {
class SoundChannel;
}
namespace rt::physics {
class Material;
}

// The player's character: one upright body and a bone-animated clip. The game drives it once
// per running frame with the three direction flags; the contacts of the previous physics step
// tell it where the ground, the walls and the boxes are. Its shared state (the statics) is
// what enemies, the ragdoll, the collision rules and the game read.
class Hero : public KP_PhysicObject {
  KOVRA_CLASS("objects::Hero", KP_PhysicObject)
 public:
  static constexpr std::int32_t STAND_STATE = 1;
  static constexpr std::int32_t RUN_STATE = 2;
  static constexpr std::int32_t JUMP_STATE = 3;
  static constexpr std::int32_t EXIT_STATE = 4;
  static constexpr std::int32_t PUSH_STATE = 5;
  static constexpr double RUN_SPEED = 200;
  static constexpr double PUSH_SPEED = 90;
  static constexpr double MAX_PUHSING_SPEED = 61;
  static constexpr double JUMP_VELOCITY = -510;
  static constexpr double JUMP_GROUND_ANGLE = 15;
  static constexpr std::array<double, 12> SHAPE{-8, -52, 0, -65, 8, -52, 8, -12, 0, 0, -8, -12};
  static constexpr double GRIP_FRICTION = 7;

  // Reset by every hero made, so each level starts fresh.
  static inline bool started = false;
  static inline bool isAlive = false;
  static inline bool deadFlag = false;
  static inline rt::Point pos{};

  rt::physics::Body* body = nullptr;
  KP_KovraClip* clip = nullptr;
  bool onTheGround = false;
  bool exitMode = false;

  Hero();
  ~Hero() override;

  void createPhysic(rt::physics::Body& groundBody) override;
  void onObjectCreated() override;
  void update() override;
  void destructor() override;

  // The control step: run, push, jump and fall by the flags and the last contact scan.
  void moveHero(bool leftKey, bool rightKey, bool upKey);
  // Starts the walk into the exit.
  void exit(Exit& exitDoor);
  // Ends a living hero (the game has built its ragdoll first).
  void dead();

  std::int32_t state() const noexcept { return state_; }
  bool isPushing() const noexcept { return isPushing_; }
  bool wallLeft() const noexcept { return wallLeft_; }
  bool wallRight() const noexcept { return wallRight_; }
  bool gripping() const noexcept { return friction_; }
  const rt::physics::Material& material() const { return *material_; }

  const rt::ClassInfo* getEditorPreview() const override;

 protected:
  void createView() override;

 private:
  void setState(std::int32_t state);
  bool moveSideways(bool leftKey, bool rightKey);
  void runOrPush(bool rightKey);
  void holdPushedBox();
  void landOrFall();
  void scanContacts();
  void updateFriction();
  void exitStep();
  void arriveAtExit();
  void playExitFrames();
  rt::physics::Body* pushedBodyInContact() const;

  std::int32_t state_ = 0;
  double groundSpeedX_ = 0;  // of the ground the hero stood on in the last scan
  bool isPushing_ = false;
  rt::physics::Body* pushedBody_ = nullptr;
  bool wallLeft_ = false;
  bool wallRight_ = false;
  bool friction_ = false;
  std::shared_ptr<rt::physics::Material> material_;
  std::shared_ptr<rt::SoundChannel> jumpSound_;
  Exit* exitDoor_ = nullptr;
  double lastExitDistance_ = 0;
};
