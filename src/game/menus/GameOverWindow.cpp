/*
 * Lays out a background, a title ribbon and three buttons, and decides at the press whether a
 * restart is possible. The constructor builds and wires everything once, and the two animation
 * methods only move or scale those same views. The services are held by reference, so they must
 * outlive the window.
 */
#include "game/menus/GameOverWindow.hpp"

#include "game/menus/MenuViews.hpp"
#include "game/menus/Screens.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/events/KP_GameEvent.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "kovra/platform/tweener/KP_Easing.hpp"
#include "runtime/gpu/Node.hpp"

using menuviews::tweenFrom;
using menuviews::tweenTo;

GameOverWindow::GameOverWindow(const MenuServices& services)
    : MenuWindow(staticClassInfo()), services_(services) {
  background_ = menuviews::addPicture(*this, "BcgWindowGameOver");
  title_ = createViewContainer(0, -150);
  menuviews::addSprite(*title_, "WindowRibbon");
  menuviews::addSprite(*title_, "TextGameOver", 0, -20);
  btnMoreGames = createButton(*this, "IconGamepad", -152, -25);
  btnLevels = createButton(*this, "IconMenu", 0, -25);
  btnRestart = createButton(*this, "IconRestart", 152, -25);

  // The sound hangs on the stage event and not on construction, so it plays each time the window
  // is put on the stage.
  listeners.push_back(addEventCallback(rt::gpu::Node::ADDED_TO_STAGE,
                                       [](rt::Event&) { KP_SoundPlayer::classPlay("SndGameOver"); }));
  onTriggered(*btnMoreGames, [this] { services_.call(services_.showMoreGames); });
  onTriggered(*btnLevels, [this] { closeThenChangeScreen(Screens::LEVELS); });
  // Lives are asked for at the press, so the answer is current even if the count changed while the
  // window was open.
  onTriggered(*btnRestart, [this] {
    if (services_.noLivesLeft())
      closeThenChangeScreen(Screens::LEVELS);
    else
      dispatchGameEvent(KP_GameEvent::RESTART_LEVEL);
  });
}

// End values repeat the resting places and full scale set up in the constructor, such as -150 for
// the title, so a moved view needs both changed. The last button starts at 25 and settles at 50,
// after the background at 30 and the title at 45.
void GameOverWindow::showAnimation() {
  KP_Tweener& t = tweener();
  tweenFrom(t, *background_, "y", 700, -40, 0, TWEEN_TIME_1, &KP_Easing::slowBackOut);
  tweenFrom(t, *title_, "y", -500, -150, 15, TWEEN_TIME_1, &KP_Easing::quintOut);
  tweenFrom(t, *btnMoreGames, "scale", 0, 1, 15, TWEEN_TIME_2, &KP_Easing::slowBackOut);
  tweenFrom(t, *btnLevels, "scale", 0, 1, 20, TWEEN_TIME_2, &KP_Easing::slowBackOut);
  tweenFrom(t, *btnRestart, "scale", 0, 1, 25, TWEEN_TIME_2, &KP_Easing::slowBackOut);
}

void GameOverWindow::hideAnimation() {
  KP_Tweener& t = tweener();
  tweenTo(t, *background_, "y", 700, 6, TWEEN_TIME_2, &KP_Easing::slowBackIn);
  tweenTo(t, *title_, "y", -500, 6, TWEEN_TIME_2, &KP_Easing::slowBackIn);
  // The buttons shrink first, at 0, 3 and 6, and are gone by 21; the background and title start at
  // 6 and end at 31.
  tweenTo(t, *btnMoreGames, "scale", 0, 0, TWEEN_TIME_3, &KP_Easing::slowBackIn);
  tweenTo(t, *btnLevels, "scale", 0, 3, TWEEN_TIME_3, &KP_Easing::slowBackIn);
  tweenTo(t, *btnRestart, "scale", 0, 6, TWEEN_TIME_3, &KP_Easing::slowBackIn);
}
