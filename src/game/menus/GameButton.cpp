/*
 * Builds a push button from a fixed back clip and a container, holding the top and icon, that
 * moves when pressed. A press claims pressedButton_, shared by all game buttons, and the claim
 * lasts until the container has gone down and come back up. triggered() then frees it and reports.
 */
#include "game/menus/GameButton.hpp"

#include "game/menus/ButtonEvent.hpp"
#include "game/menus/MenuViews.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"

namespace {

// An empty or unknown size gives 1.
double scaleOfSize(std::string_view size) {
  if (size == "small") return GameButton::SMALL_SCALE;
  if (size == "medium") return GameButton::MEDIUM_SCALE;
  if (size == "large") return GameButton::LARGE_SCALE;
  return 1;
}

}  // namespace

GameButton::GameButton(std::string_view iconArt, std::string_view size, std::uint32_t color)
    : GameButton(Look{"GameButtonBack", "GameButtonTop", true}, size, color, staticClassInfo()) {
  // The delegated constructor has already run init(), so container_ exists here.
  if (!iconArt.empty()) setIcon(menuviews::addSprite(*container_, iconArt));
}

GameButton::GameButton(const Look& look, std::string_view size, std::uint32_t color,
                       const rt::ClassInfo& built)
    : KP_ViewContainer(built), size_(size), color_(color) {
  init(look);
}

GameButton::~GameButton() {
  touch_.remove();
  KP_Tweener::global().remove(container_);
  // A press cut short by the button's end must not block every other button.
  if (pressedButton_ == this) pressedButton_ = nullptr;
  menuviews::releaseViews(*this);
}

void GameButton::init(const Look& look) {
  buttonBack_ = menuviews::addStoppedClip(*this, look.back);
  container_ = createViewContainer();
  buttonTop_ = menuviews::addStoppedClip(*container_, look.top);
  if (look.sized) {
    showFrame(color_);
    scaleFactor_ = scaleOfSize(size_);
    // Only the two clips are scaled, not the container, so an icon keeps its own size.
    buttonBack_->setScale(scaleFactor_);
    buttonTop_->setScale(scaleFactor_);
  }
  touch_ = menuviews::onTouchBegan(*this, *buttonBack_, [this] { pressButton(); });
}

void GameButton::setIcon(KP_View* icon) {
  // Touches are listened for on the back clip, so the icon above it must not take them.
  if (icon->hasView() && gpuMode) icon->gpuNode().setTouchable(false);
  container_->addView(icon);
}

void GameButton::pressButton() {
  // While one button is pressed, presses on all the others are dropped.
  if (!takesPress() || pressedButton_) return;
  pressedButton_ = this;
  container_->setY(0);
  // The push depth follows the button's scale, so small buttons sink less.
  KP_Tweener::global().addTween(
      container_, {{"y", PUSH_DEEP * scaleFactor_}},
      {.time = TWEEN_TIME, .reverse = true, .onReverseComplete = [this] { triggered(); }});
  dispatchEvent(ButtonEvent(ButtonEvent::PRESSED));
  KP_SoundPlayer::classPlay("SndMenuButtonClick");
}

void GameButton::triggered() {
  // Freed before the event goes out, so a handler can already press another button.
  if (pressedButton_ == this) pressedButton_ = nullptr;
  dispatchEvent(ButtonEvent(ButtonEvent::TRIGGERED));
}

void GameButton::showFrame(std::uint32_t frame) {
  buttonBack_->gotoAndStop(frame);
  buttonTop_->gotoAndStop(frame);
}

void GameButton::setEnabled(bool value) {
  enabled_ = value;
  // Gray is only shown, not stored; color_ stays and returns on enabling.
  showFrame(value ? color_ : ButtonColor::GRAY);
}

void GameButton::setSelected(bool value) {
  selected_ = value;
  showFrame(value ? ButtonColor::ORANGE : color_);
}
