/*
 * Keeps one static count of lives and pushes its changes out to the views. The functions that
 * change the count keep it between 0 and MAX_LIVES and then call update(), which refreshes the
 * registered views. The first instance built takes the icon role and keeps it until it is
 * destroyed.
 */
#include "game/lives/Lives.hpp"

#include <algorithm>

#include "game/assets/ArtClasses.hpp"
#include "game/lives/LivesTimer.hpp"
#include "game/views/BitmapText.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"

Lives::Lives() : KP_ViewContainer(staticClassInfo()) {
  claimIcon();
  init();
}

// Skips init() because a virtual call made here would not reach the subclass's override.
Lives::Lives(const rt::ClassInfo& built, InitLater) : KP_ViewContainer(built) { claimIcon(); }

Lives::~Lives() {
  if (iconInstance == this) iconInstance = nullptr;
  // A pulse may still be running, so its tweens go before the views they point to.
  KP_Tweener::global().remove(icon_);
  if (fldAmount_) KP_Tweener::global().remove(fldAmount_.get());
  removeAll();
  if (icon_) icon_->dispose();
}

void Lives::claimIcon() {
  if (!iconInstance) iconInstance = this;
}

void Lives::init() {
  icon_ = createSpriteView(ArtClasses::byName("LivesTimerIcon"));
  if (gpuMode) icon_->gpuNode().setTouchable(true);
  fldAmount_ = std::make_unique<BitmapText>("", BitmapText::RED_OUTLINE);
  fldAmount_->setAlign("center", "center");
  fldAmount_->setY(-1);
  addView(fldAmount_.get());
  refresh();
}

void Lives::refresh() {
  fldAmount_->setValue(lives);
  for (KP_View* view : {static_cast<KP_View*>(icon_), static_cast<KP_View*>(fldAmount_.get())}) {
    // Dropping the old pulse and restoring scale 1 keeps quick changes from starting at a
    // half-shrunk size.
    KP_Tweener::global().remove(view);
    view->setScale(1);
    KP_Tweener::global().addTween(view, {{"scale", PULSE_SCALE}}, {.time = PULSE_FRAMES, .reverse = true});
  }
}

void Lives::update() {
  if (iconInstance) iconInstance->refresh();
  // A timer built first is also the icon; the comparison avoids refreshing it twice.
  if (timerInstance && static_cast<Lives*>(timerInstance) != iconInstance)
    static_cast<Lives*>(timerInstance)->refresh();
}

void Lives::increment() {
  if (lives >= MAX_LIVES) return;
  ++lives;
  update();
}

void Lives::decrement() {
  if (lives <= 0) return;
  --lives;
  update();
}

void Lives::refill() {
  lives = MAX_LIVES;
  update();
}

void Lives::setLives(std::int32_t value) {
  lives = std::clamp(value, 0, MAX_LIVES);
  update();
}
