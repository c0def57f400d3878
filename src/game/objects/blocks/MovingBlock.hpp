#pragma once
#include <cstdint>

#include "game/objects/blocks/Block.hpp"

class KP_ClipView;

// A block that slides one way (subtype: 0 right, 1 down, 2 left, 3 up), speeding up from rest,
// and holds still while its edge sensor meets ground or it presses into a box.
class MovingBlock : public Block {
  KOVRA_CLASS("objects.blocks::MovingBlock", Block)
 public:
  static constexpr std::uint32_t RIGHT = 0, DOWN = 1, LEFT = 2, UP = 3;
  static constexpr double SENSOR_SIZE = 4;
  static constexpr std::int32_t PAUSE_DELAY = 5;
  static constexpr double INCREASE_TIME = 90;
  static constexpr double BLOCK_SPEED = 100;

  double speed = 0;
  // Cleared by the collision rules when the block crushes the hero.
  bool isAlive = true;

  MovingBlock();
  void createPhysic(rt::physics::Body& groundBody) override;
  void update() override;
  // A box it presses into by 1 pixel or more pauses it.
  void collideWithBox(rt::physics::Body& box, double penetration);
  // One of its sensors overlaps ground.
  virtual void collideWithGround(rt::physics::Body& sensor);

  std::int32_t pauseTimer() const noexcept { return pauseTimer_; }
  rt::physics::Body* sensorA() const noexcept { return sensorA_; }
  rt::physics::Body* sensorB() const noexcept { return sensorB_; }
  KP_ClipView* icon() const noexcept { return icon_; }

  const rt::PropertyTable* propertyTable() const noexcept override;

 protected:
  explicit MovingBlock(const rt::ClassInfo& built);
  void createView() override;
  void removeBaseSprite() override;
  void increaseSpeed();
  void pause();
  // A thin sensor on one side (0 right, 1 bottom, 2 left, 3 top), pinned to the block.
  rt::physics::Body& createSensor(std::uint32_t side);

  std::int32_t pauseTimer_ = 0;
  KP_ClipView* icon_ = nullptr;
  rt::physics::Body* sensorA_ = nullptr;
  rt::physics::Body* sensorB_ = nullptr;
};
