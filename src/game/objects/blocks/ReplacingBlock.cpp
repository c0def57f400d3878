/*
 * Keeps one block standing through a shared pointer: each new block makes the previous one crumble
 * and takes over the pointer.
 */
#include "game/objects/blocks/ReplacingBlock.hpp"

#include "game/assets/ArtClasses.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"

ReplacingBlock::ReplacingBlock() : Block(staticClassInfo()) {}

void ReplacingBlock::createView() {
  Block::createView();
  icon_ = createSpriteView(ArtClasses::byName("BlockDoubleArrow"), false, 26, 26);
}

void ReplacingBlock::removeBaseSprite() {
  Block::removeBaseSprite();
  if (!icon_) return;
  icon_->removeFromParent(true);
  icon_ = nullptr;
}

void ReplacingBlock::onObjectCreated() {
  if (instance && instance != this) instance->disperse();
  instance = this;
}

void ReplacingBlock::destructor() {
  if (destroyed()) return;
  Block::destructor();
  // A replaced block ends only after its animation, when the pointer already names its successor
  // and must stay.
  if (instance == this) instance = nullptr;
}
