/*
 * Builds an unsized GameButton whose frame tells enabled from disabled, in place of a colour.
 */
#include "game/menus/ArrowButton.hpp"

ArrowButton::ArrowButton()
    : GameButton(Look{"ArrowButtonBack", "ArrowButtonTop", false}, "", ButtonColor::ORANGE,
                 staticClassInfo()) {}

void ArrowButton::setEnabled(bool value) {
  storeEnabled(value);
  showFrame(value ? 1 : 2);
}
