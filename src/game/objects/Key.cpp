/*
 * Shows a spinning key in its colour's frame and, when collected, opens the matching doors while
 * the key is still fading.
 */
#include "game/objects/Key.hpp"

#include "game/assets/ArtClasses.hpp"
#include "game/objects/CollectableMotion.hpp"
#include "game/objects/Door.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"

Key::Key() : ColoredObject(staticClassInfo()) {
  enableUpdate = true;
  enableTweener = true;
}

const rt::ClassInfo* Key::getEditorPreview() const { return &ArtClasses::byName("KeySprite"); }

void Key::createView() {
  createSpriteView(ArtClasses::byName("ItemLight"));
  key_ = createClipView(ArtClasses::byName("KeySprite"), true);
  key_->gotoAndStop(1);
}

void Key::updateColor(std::int32_t colorIndex) {
  // The colour index is the frame number itself, with no offset.
  if (key_) key_->gotoAndStop(static_cast<std::uint32_t>(colorIndex));
}

void Key::createPhysic(rt::physics::Body&) { addBody(CollectableMotion::sensorBody({x(), y()}, RADIUS)); }

void Key::update() { key_->setRotation(key_->rotation() + ROTATION_SPEED); }

void Key::collect() {
  // The key outlives its collection until the fade ends, so the flag makes sure the sound and the
  // doors are triggered once.
  if (collected_) return;
  collected_ = true;
  // With the body gone, the rising key can no longer be touched.
  removeAllBodies();
  CollectableMotion::riseAndFade(*this, TWEEN_TIME);
  KP_SoundPlayer::classPlay("SndLock");
  for (Door* door : Door::getDoorsByColor(color_)) door->open();
}
