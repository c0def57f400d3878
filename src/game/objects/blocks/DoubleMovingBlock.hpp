#pragma once
#include "game/objects/blocks/MovingBlock.hpp"

// A block that slides along one axis (subtype 0: x, 1: y) and turns back whenever the sensor
// ahead meets ground. It starts toward the middle of the playing room.
class DoubleMovingBlock final : public MovingBlock {
  KOVRA_CLASS("objects.blocks::DoubleMovingBlock", MovingBlock)
 public:
  static constexpr std::uint32_t LEFT_RIGHT = 0, UP_DOWN = 1;
  static constexpr double SCREEN_CENTER_X = 1560;
  static constexpr double SCREEN_CENTER_Y = 1170;

  DoubleMovingBlock();
  void createPhysic(rt::physics::Body& groundBody) override;
  void onObjectCreated() override;
  void update() override;
  void collideWithGround(rt::physics::Body& sensor) override;
  bool invertSpeed() const noexcept { return invertSpeed_; }

 protected:
  void createView() override;

 private:
  bool invertSpeed_ = false;
};
