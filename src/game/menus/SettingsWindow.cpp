/*
 * Lays out the settings window and staggers the scaling of its parts on show and hide. The
 * switches' behaviour comes from bindSwitches in the base; only the close button is wired here.
 */
#include "game/menus/SettingsWindow.hpp"

#include "game/menus/MenuViews.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "kovra/platform/tweener/KP_Easing.hpp"

using menuviews::tweenFrom;
using menuviews::tweenTo;

SettingsWindow::SettingsWindow() : MenuWindow(staticClassInfo()) {
  container_ = createViewContainer(0, 10);
  background_ = menuviews::addPicture(*container_, "BcgSettingsWindow");
  btnSound = own<SwitchButton>("IconSound");
  btnMusic = own<SwitchButton>("IconMusic");
  btnSound->setX(-78);
  btnMusic->setX(72);
  // Added after the background so that the switches lie on top of it. They share the container's
  // offset of 10 down, which the close button, added to the window itself, does not.
  container_->addView(btnSound);
  container_->addView(btnMusic);
  btnClose = own<CloseButton>();
  btnClose->setPosition(150, -80);
  addView(btnClose);
  bindSwitches(*btnSound, *btnMusic);
  onTriggered(*btnClose, [this] {
    KP_SoundPlayer::classPlay("SndMenuButtonClick");
    closeWindow();
  });
}

void SettingsWindow::showAnimation() {
  KP_Tweener& t = tweener();
  tweenFrom(t, *background_, "scale", 0.05, 1, 0, TWEEN_TIME, &KP_Easing::backOut);
  tweenFrom(t, *btnSound, "scale", 0, 1, 4, TWEEN_TIME, &KP_Easing::backOut);
  tweenFrom(t, *btnMusic, "scale", 0, 1, 8, TWEEN_TIME, &KP_Easing::backOut);
  // The last part to start: it begins at frame 16 and runs 15, so the window is complete after 31
  // frames.
  tweenFrom(t, *btnClose, "scale", 0, 1, 16, TWEEN_TIME, &KP_Easing::backOut);
}

void SettingsWindow::hideAnimation() {
  KP_Tweener& t = tweener();
  tweenTo(t, *btnSound, "scale", 0, 0, TWEEN_TIME, &KP_Easing::backIn);
  tweenTo(t, *btnMusic, "scale", 0, 4, TWEEN_TIME, &KP_Easing::backIn);
  tweenTo(t, *btnClose, "scale", 0, 12, TWEEN_TIME, &KP_Easing::backIn);
  // The background goes last, so that the parts do not outlast it: it ends at 14 + 15 = 29, the
  // close button at 12 + 15 = 27.
  tweenTo(t, *background_, "scale", 0, 14, TWEEN_TIME, &KP_Easing::slowBackIn);
}
