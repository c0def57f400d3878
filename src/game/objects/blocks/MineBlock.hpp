#pragma once
#include <cstdint>

#include "game/objects/blocks/Block.hpp"

class KP_ClipView;

// A block that a character's touch arms; 30 updates later it asks its layer for an explosion
// at its cell and ends. Idle, it blinks every 20 updates.
class MineBlock : public Block {
  KOVRA_CLASS("objects.blocks::MineBlock", Block)
 public:
  static constexpr std::int32_t MINE_TICK = 20;
  static constexpr std::int32_t MINE_TIMEOUT = 30;

  MineBlock();
  void createPhysic(rt::physics::Body& groundBody) override;
  void update() override;
  // Arms the mine; an armed mine keeps its first countdown.
  void detonate();
  KP_ClipView* mine() const noexcept { return mine_; }

 protected:
  void createView() override;
  void removeBaseSprite() override;

 private:
  void explode();

  KP_ClipView* mine_ = nullptr;
  std::int32_t timer_ = 0;
};
