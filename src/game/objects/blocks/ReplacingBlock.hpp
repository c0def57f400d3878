#pragma once
#include "game/objects/blocks/Block.hpp"

// A block of which only one stands: placing another makes the standing one crumble.
class ReplacingBlock : public Block {
  KOVRA_CLASS("objects.blocks::ReplacingBlock", Block)
 public:
  // The replacing block that stands now.
  static inline ReplacingBlock* instance = nullptr;

  ReplacingBlock();
  void onObjectCreated() override;
  void destructor() override;

 protected:
  void createView() override;
  void removeBaseSprite() override;

 private:
  KP_SpriteView* icon_ = nullptr;
};
