#pragma once
#include <array>

#include "game/objects/blocks/Block.hpp"
#include "runtime/physics/Vec2.hpp"

// A block whose plate throws a character 665 pixels per second in its direction (subtype: 0 up,
// 1 right, 2 down, 3 left); it fires again once its animation has run through. It stands on the
// centre of its cell.
class SpringBlock : public Block {
  KOVRA_CLASS("objects.blocks::SpringBlock", Block)
 public:
  static constexpr std::uint32_t UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3;
  static constexpr double POWER = 665;
  static constexpr std::array<rt::physics::Vec2, 4> TOP_SHAPE{{{-22, -26}, {22, -26}, {22, -21}, {-22, -21}}};
  static constexpr std::array<rt::physics::Vec2, 6> CENTER_SHAPE{
      {{-22, -21}, {22, -21}, {26, -13}, {11, 12}, {-11, 12}, {-26, -13}}};
  static constexpr std::array<rt::physics::Vec2, 6> BASE_SHAPE{
      {{-20, 16}, {-11, 12}, {11, 12}, {20, 16}, {20, 26}, {-20, 26}}};

  bool horisontal = false;

  SpringBlock();
  void setOptions(double x, double y, std::uint32_t subType);
  void createPhysic(rt::physics::Body& groundBody) override;
  // One push per run of the animation.
  void collide(rt::physics::Body& body);
  KP_KovraClip* clip() const noexcept { return clip_; }
  rt::physics::Body* topBody() const noexcept { return topBody_; }
  rt::physics::Body* baseBody() const noexcept { return baseBody_; }

 protected:
  void createView() override;

 private:
  KP_KovraClip* clip_ = nullptr;
  rt::physics::Body* topBody_ = nullptr;
  rt::physics::Body* baseBody_ = nullptr;
};
