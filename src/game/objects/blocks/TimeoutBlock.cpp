/*
 * Uses the ring's frames as the countdown: update() moves it on by one frame per tick and calls
 * disperse() once the last frame is up. onObjectCreated() turns the subtype into the tick length,
 * so the subtype has to be set before it runs.
 */
#include "game/objects/blocks/TimeoutBlock.hpp"

#include "game/assets/ArtClasses.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "runtime/lang/Numbers.hpp"

TimeoutBlock::TimeoutBlock() : Block(staticClassInfo()) { enableUpdate = true; }

const rt::ClassInfo* TimeoutBlock::getEditorPreview() const {
  return &ArtClasses::byName("TimeoutBlockPreview");
}

void TimeoutBlock::createView() {
  Block::createView();
  timeRing_ = createClipView(ArtClasses::byName("BlockTimer"), false, 60, 26, 26);
  timeRing_->gotoAndStop(1);
}

void TimeoutBlock::removeBaseSprite() {
  Block::removeBaseSprite();
  if (!timeRing_) return;
  timeRing_->removeFromParent(true);
  timeRing_ = nullptr;
}

void TimeoutBlock::onObjectCreated() {
  // A subtype of 0 would make the tick 0, and update() takes a remainder by it.
  if (subType == 0) subType = 1;
  timer_ = 0;
  // The division drops the remainder: 1 second gives 60 / 11 = 5 updates per step, 3 seconds give
  // 180 / 11 = 16.
  timerTick_ = static_cast<std::int32_t>(60 * subType / 11);
}

void TimeoutBlock::update() {
  if (isDetonated || !timeRing_) return;
  // The timer starts at 0, so the ring already steps on the first update; with a tick of 5 it
  // steps on updates 1, 6, 11 and so on.
  if (timer_ % timerTick_ == 0) {
    if (timeRing_->isLastFrame()) {
      disperse();
    } else {
      timeRing_->gotoAndStop(timeRing_->currentFrame() + 1);
    }
  }
  ++timer_;
}

const rt::PropertyTable* TimeoutBlock::propertyTable() const noexcept {
  using T = TimeoutBlock;
  static const rt::PropertyTable table(
      &KP_PhysicObject::physicObjectProperties(),
      {rt::property<T>(
          "subType", rt::PropertyKind::Number, [](const T& o) { return double(o.subType); },
          [](T& o, double v) { o.subType = rt::toUint32(v); })});
  return &table;
}
