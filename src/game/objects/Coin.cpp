/*
 * Draws the coin, gives it a circular sensor, and on collection swaps the physics for a farewell
 * animation that ends the object.
 */
#include "game/objects/Coin.hpp"

#include "game/assets/ArtClasses.hpp"
#include "game/objects/CollectableMotion.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"

Coin::Coin() : KP_PhysicObject(staticClassInfo()) { enableTweener = true; }

const rt::ClassInfo* Coin::getEditorPreview() const { return &ArtClasses::byName("CoinSprite"); }

void Coin::createView() {
  createSpriteView(ArtClasses::byName("ItemLight"));
  createClipView(ArtClasses::byName("CoinSprite"), false, 60);
}

void Coin::createPhysic(rt::physics::Body&) { addBody(CollectableMotion::sensorBody({x(), y()}, RADIUS)); }

void Coin::collect() {
  // The object lives on while it fades, so a second call must not restart the tweens or the sound.
  if (collected_) return;
  collected_ = true;
  removeAllBodies();
  CollectableMotion::riseAndFade(*this, TWEEN_TIME);
  KP_SoundPlayer::classPlay("SndCoin");
}
