/*
 * Builds a vertical stack of five buttons over a background picture and staggers their entry and
 * exit tweens. The constructor makes the views, stacks them, then wires the three plain buttons to
 * game events or a screen change, while the two switches go to bindSwitches(). The stack itself
 * belongs to this class, not to the base, which is why the destructor has to detach it.
 */
#include "game/menus/GameMenuWindow.hpp"

#include "game/menus/MenuViews.hpp"
#include "game/menus/Screens.hpp"
#include "kovra/platform/display/layouts/KP_ViewLayoutV.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/events/KP_GameEvent.hpp"
#include "kovra/platform/tweener/KP_Easing.hpp"

using menuviews::tweenFrom;
using menuviews::tweenTo;

GameMenuWindow::GameMenuWindow() : MenuWindow(staticClassInfo()) {
  background_ = menuviews::addPicture(*this, "BcgGameMenu");
  layout_ = std::make_unique<KP_ViewLayoutV>(0, "left");
  layout_->setPosition(6, 4);
  addView(layout_.get());
  btnResume = createButton(*layout_, "IconPlay");
  btnRestart = createButton(*layout_, "IconRestart");
  btnLevels = createButton(*layout_, "IconMenu");
  btnSound = own<SwitchButton>("IconSound");
  btnMusic = own<SwitchButton>("IconMusic");
  layout_->addView(btnSound);
  layout_->addView(btnMusic);
  layout_->update();
  bindSwitches(*btnSound, *btnMusic);

  // The window starts closing before the resume event goes out. Restart, below, only sends its
  // event and leaves the window as it is.
  onTriggered(*btnResume, [this] {
    closeWindow();
    dispatchGameEvent(KP_GameEvent::RESUME_GAME);
  });
  onTriggered(*btnRestart, [this] { dispatchGameEvent(KP_GameEvent::RESTART_LEVEL); });
  onTriggered(*btnLevels, [this] { closeThenChangeScreen(Screens::LEVELS); });
}

// layout_ is destroyed with this class's members, before the MenuWindow base. It is emptied and
// taken out of the window here, while the window and the views in it still exist.
GameMenuWindow::~GameMenuWindow() {
  layout_->removeAll();
  layout_->removeFromParent();
}

void GameMenuWindow::showAnimation() {
  KP_Tweener& t = tweener();
  tweenFrom(t, *background_, "x", -170, 0, 0, TWEEN_TIME, &KP_Easing::slowBackOut);
  // Delays run 4, 8, 12, 16, 20 from the top button down, so the last one settles at 20 + 15 = 35.
  int delay = 4;
  for (KP_View* button :
       {static_cast<KP_View*>(btnResume), static_cast<KP_View*>(btnRestart), static_cast<KP_View*>(btnLevels),
        static_cast<KP_View*>(btnSound), static_cast<KP_View*>(btnMusic)}) {
    tweenFrom(t, *button, "scale", 0, 1, delay, TWEEN_TIME, &KP_Easing::slowBackOut);
    delay += 4;
  }
}

void GameMenuWindow::hideAnimation() {
  KP_Tweener& t = tweener();
  int delay = 0;
  for (KP_View* button :
       {static_cast<KP_View*>(btnMusic), static_cast<KP_View*>(btnSound), static_cast<KP_View*>(btnLevels),
        static_cast<KP_View*>(btnRestart), static_cast<KP_View*>(btnResume)}) {
    tweenTo(t, *button, "scale", 0, delay, TWEEN_TIME, &KP_Easing::slowBackIn);
    delay += 2;
  }
  // The background waits 8, the delay that btnResume gets as the last of the five, so both leave
  // together and end at 23.
  tweenTo(t, *background_, "x", -170, 8, TWEEN_TIME, &KP_Easing::slowBackIn);
}
