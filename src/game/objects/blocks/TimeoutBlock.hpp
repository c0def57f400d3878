#pragma once
#include <cstdint>

#include "game/objects/blocks/Block.hpp"

class KP_ClipView;

// A block that crumbles after a time: its ring steps every `timerTick` updates and the block
// crumbles at the update that finds the ring on its last frame. Its subtype is the time in
// seconds (0 counts as 1).
class TimeoutBlock : public Block {
  KOVRA_CLASS("objects.blocks::TimeoutBlock", Block)
 public:
  TimeoutBlock();
  void onObjectCreated() override;
  void update() override;
  std::int32_t timerTick() const noexcept { return timerTick_; }
  KP_ClipView* timeRing() const noexcept { return timeRing_; }

  const rt::PropertyTable* propertyTable() const noexcept override;
  const rt::ClassInfo* getEditorPreview() const override;

 protected:
  void createView() override;
  void removeBaseSprite() override;

 private:
  KP_ClipView* timeRing_ = nullptr;
  std::int32_t timer_ = 0;
  std::int32_t timerTick_ = 1;
};
