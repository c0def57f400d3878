/*
 * Builds a button with a two-frame icon and a crossing line, and keeps both in step with the
 * enabled state. The line fades only when the state really changes, while the icon frame is set on
 * every call.
 */
#include "game/menus/SwitchButton.hpp"

#include "game/menus/MenuViews.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"

namespace {
constexpr std::uint32_t ICON_ON = 1;
constexpr std::uint32_t ICON_OFF = 2;
}  // namespace

SwitchButton::SwitchButton(std::string_view iconArt)
    : GameButton(Look{"GameButtonBack", "GameButtonTop", true}, "medium", ButtonColor::ORANGE,
                 staticClassInfo()) {
  icon_ = menuviews::addStoppedClip(*container(), iconArt);
  icon_->gotoAndStop(ICON_ON);
  setIcon(icon_);
  // On the switch itself, above the top: the press does not move it.
  disableLine_ = menuviews::addSprite(*this, "DisableLine");
  disableLine_->setVisible(false);
}

// The global tweener works on the line by pointer, so a running fade is dropped before the line
// goes.
SwitchButton::~SwitchButton() { KP_Tweener::global().remove(disableLine_); }

void SwitchButton::setEnabled(bool value) {
  // Read before the base call below overwrites it; setting the same value again therefore starts
  // no fade.
  const bool was = enabled();
  if (!value && was) {
    disableLine_->setVisible(true);
    KP_Tweener::global().addTween(disableLine_, {{"init_alpha", 0}, {"alpha", 1}}, {.time = ALPHA_TIME});
  } else if (value && !was) {
    // The line fades to alpha 0 but stays visible, as a hidden line could not show the fade.
    KP_Tweener::global().addTween(disableLine_, {{"init_alpha", 1}, {"alpha", 0}}, {.time = ALPHA_TIME});
  }
  GameButton::setEnabled(value);
  icon_->gotoAndStop(value ? ICON_ON : ICON_OFF);
}
