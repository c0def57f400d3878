#pragma once
#include "kovra/platform/objects/KP_PhysicObject.hpp"

// A blast centred on one cell: for its first 20 frames a circular sensor of radius 60 reaches
// what it throws or kills (the collision rules decide); it ends with its animation.
class Explode : public KP_PhysicObject {
  KOVRA_CLASS("objects::Explode", KP_PhysicObject)
 public:
  static constexpr double POWER = 600;
  static constexpr double RADIUS = 60;
  static constexpr std::uint32_t TIMEOUT = 20;

  // True for the player's bomb, false for a mine.
  bool fromBomb = false;

  // (x, y) is the top-left corner of the cell; the blast stands on its centre.
  Explode(double x, double y, bool fromBomb);
  void createPhysic(rt::physics::Body& groundBody) override;
  // Hurls the body away from the blast, at twice POWER, spinning by the push's x.
  void impulseToBody(rt::physics::Body& contactBody);
  rt::physics::Body* body() const noexcept { return body_; }

 protected:
  void createView() override;

 private:
  rt::physics::Body* body_ = nullptr;
};
