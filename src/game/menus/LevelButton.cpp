/*
 * Draws a level's state by switching the visibility and frames of views that are all made in the
 * constructor. The setters for enabled, solved and stars are independent: each stores its value
 * and updates its own views, so the owner has to keep them consistent. Star animations run on a
 * tweener given by the caller, while the press animation runs on the global one.
 */
#include "game/menus/LevelButton.hpp"

#include <string>

#include "game/menus/ButtonEvent.hpp"
#include "game/menus/MenuViews.hpp"
#include "game/views/BitmapText.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "kovra/platform/tweener/KP_Easing.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"

namespace {
// Slot i and star i share these offsets inside slots_, so a star covers its slot exactly.
constexpr int kSlotX[3] = {-31, 0, 31};
constexpr int kSlotY[3] = {0, 6, 0};
}  // namespace

LevelButton::LevelButton(std::uint32_t number) : KP_ViewContainer(staticClassInfo()), number_(number) {
  background_ = menuviews::addStoppedClip(*this, "LevelButtonBack");
  digitText_ = std::make_unique<BitmapText>(std::to_string(number), BitmapText::GREEN_OUTILNE, 0, true);
  digitText_->setAlign("center", "center");
  digitText_->setY(-18);
  addView(digitText_.get());
  lockIcon_ = menuviews::addSprite(*this, "IconLock");
  lockIcon_->setVisible(false);
  slots_ = createViewContainer(0, 32);
  for (int i = 0; i < 3; ++i)
    slotViews_[i] = menuviews::addStoppedClip(*slots_, "StarSlot", kSlotX[i], kSlotY[i]);
  // A second loop, so that all the stars are added after, and lie above, all the slots.
  for (int i = 0; i < 3; ++i) {
    starViews_[i] = menuviews::addSprite(*slots_, "ButtonStar", kSlotX[i], kSlotY[i]);
    starViews_[i]->setVisible(false);
  }
  setSlotsFrame(1);
  touch_ = menuviews::onTouchBegan(*this, *background_, [this] { pressButton(); });
}

// pressButton() leaves a tween on the global tweener that targets this button, so it is removed
// before the button goes.
LevelButton::~LevelButton() {
  touch_.remove();
  KP_Tweener::global().remove(this);
  for (KP_SpriteView* star : starViews_) KP_Tweener::global().remove(star);
  menuviews::releaseViews(*this);
}

void LevelButton::setEnabled(bool value) {
  enabled_ = value;
  digitText_->setVisible(value);
  // Hiding the container hides the stars with it, whatever setStars() made visible.
  slots_->setVisible(value);
  lockIcon_->setVisible(!value);
}

void LevelButton::setSolved(bool value) {
  solved_ = value;
  background_->gotoAndStop(value ? 2 : 1);
  setSlotsFrame(value ? 2 : 1);
}

// With 2, stars 0 and 1 show and star 2 does not. A value above 3 shows all three, but stars()
// still returns it unclamped.
void LevelButton::setStars(std::uint32_t value) {
  stars_ = value;
  for (std::uint32_t i = 0; i < 3; ++i) {
    starViews_[i]->setVisible(value > i);
    // hideStars() ends at scale 0, so a star would stay invisible without this reset.
    starViews_[i]->setScale(1);
  }
}

void LevelButton::setSlotsFrame(std::uint32_t frame) {
  for (KP_ClipView* slot : slotViews_) slot->gotoAndStop(frame);
}

// Only stars already made visible are animated, so setStars() must come first. With two stars the
// second starts at 15 and ends at 35.
void LevelButton::showStars(KP_TweenerBase& tweener) {
  const int delays[3] = {10, 15, 20};
  for (int i = 0; i < 3; ++i)
    if (starViews_[i]->visible())
      menuviews::tweenFrom(tweener, *starViews_[i], "scale", 0, 1, delays[i], TWEEN_TIME,
                           &KP_Easing::backOut);
}

void LevelButton::hideStars(KP_TweenerBase& tweener) {
  const int delays[3] = {8, 4, 0};
  for (int i = 0; i < 3; ++i)
    if (starViews_[i]->visible())
      menuviews::tweenTo(tweener, *starViews_[i], "scale", 0, delays[i], TWEEN_TIME, &KP_Easing::backIn);
}

void LevelButton::pressButton() {
  if (!enabled_) return;
  // Back to full size first, so a press that comes midway through an earlier shrink does not start
  // from a smaller scale.
  setScale(1);
  KP_Tweener::global().addTween(this, {{"scale", PRESS_SCALE}}, {.time = PRESS_TIME, .reverse = true});
  dispatchEvent(ButtonEvent(ButtonEvent::PRESSED));
  KP_SoundPlayer::classPlay("SndMenuButtonClick");
}
