/*
 * Uses one timer for two jobs: the blink of the idle mine and the countdown of the armed one.
 * detonate() switches from the first to the second, and update() calls explode() when the
 * countdown is full. explode() reports the blast to the layer and then ends the object.
 */
#include "game/objects/blocks/MineBlock.hpp"

#include "game/assets/ArtClasses.hpp"
#include "game/constants/CallbackTypes.hpp"
#include "game/gameplay/GameEvent.hpp"
#include "kovra/platform/display/KP_Layer.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "runtime/physics/Body.hpp"

MineBlock::MineBlock() : Block(staticClassInfo()) { enableUpdate = true; }

void MineBlock::createView() {
  Block::createView();
  mine_ = createClipView(ArtClasses::byName("BlockMine"), false, 60, 26, 26);
  mine_->gotoAndStop(1);
}

void MineBlock::removeBaseSprite() {
  Block::removeBaseSprite();
  if (!mine_) return;
  mine_->removeFromParent(true);
  mine_ = nullptr;
}

void MineBlock::createPhysic(rt::physics::Body&) { makeBlockBody().addCallbackType(CallbackTypes::MINE()); }

void MineBlock::update() {
  if (destroyed()) return;
  ++timer_;
  if (isDetonated) {
    // Armed, it only counts down: the blink belongs to the idle mine.
    if (timer_ == MINE_TIMEOUT) explode();
    return;
  }
  if (timer_ % MINE_TICK == 0) {
    if (mine_) mine_->gotoAndStop(mine_->currentFrame() == 1 ? 2 : 1);
    timer_ = 0;
  }
}

void MineBlock::detonate() {
  if (isDetonated) return;
  isDetonated = true;
  KP_SoundPlayer::classPlay("SndBeep");
  if (mine_) mine_->gotoAndStop(3);
  // The countdown starts afresh: a mine armed 12 updates into a blink still waits the full 30.
  timer_ = 0;
}

void MineBlock::explode() {
  // Sent before the teardown, while the body and picture are still there. The position is the
  // cell's top-left corner, not its centre.
  GameEvent event(GameEvent::EXPLODE, GameEventArgs{.pos = {x(), y()}, .fromBomb = false});
  if (layer) layer->dispatchEvent(event);
  removeBaseSprite();
  removeAllBodies();
  body_ = nullptr;
  destructor();
}
