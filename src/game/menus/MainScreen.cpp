/*
 * Places a title, a figure and six buttons, wires each button to a screen, a window or an outside
 * service, and slides or scales them in and out. Three of the buttons are hidden after creation
 * but stay wired and animated, so showing one takes only a visibility change. The services are
 * held by reference and must outlive the screen.
 */
#include "game/menus/MainScreen.hpp"

#include "game/menus/ButtonColor.hpp"
#include "game/menus/MenuViews.hpp"
#include "game/menus/Screens.hpp"
#include "game/menus/Windows.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/tweener/KP_Easing.hpp"

using menuviews::tweenFrom;
using menuviews::tweenTo;

MainScreen::MainScreen(const MenuServices& services) : ScreenBase(staticClassInfo()), services_(services) {
  title_ = menuviews::addPicture(*this, "GameTitle", 190, -300);
  stickman_ = menuviews::addPicture(*this, "MenuStickman", -365, 35);
  btnMoreGames = createButton("medium", "IconGamepad", 25, 20);
  btnSettings = createButton("medium", "IconSettings", 385, 20);
  btnStartGame = createButton("large", "IconPlayBig", 205, 20);
  btnCredits = createButton("small", "IconInfo", 192, 305);
  btnSocial = createButton("small", "IconSocial", 315, 305, ButtonColor::BLUE);
  btnNews = createButton("small", "IconNews", 438, 305, ButtonColor::CYAN);
  for (GameButton* hidden : {btnCredits, btnSocial, btnNews}) hidden->setVisible(false);

  onTriggered(*btnStartGame, [this] { changeScreen(Screens::LEVELS); });
  onTriggered(*btnSettings, [this] { openWindow(Windows::SETTINGS); });
  // The service is read from services_ at the press, so one that is set after this constructor has
  // run is still picked up.
  onTriggered(*btnMoreGames, [this] { services_.call(services_.showMoreGames); });
  onTriggered(*btnCredits, [this] { openWindow(Windows::VIDEO_ADS); });
  onTriggered(*btnNews, [this] { services_.call(services_.gotoNewsPage); });
  onTriggered(*btnSocial, [this] { services_.call(services_.gotoSocialPage); });
}

// The end values repeat the constructor's positions, so a moved view needs both changed. Start
// values are set explicitly, which brings the views back after hideAnimation() has left them off
// their places or at scale 0.
void MainScreen::showAnimation() {
  KP_Tweener& t = tweener();
  tweenFrom(t, *title_, "y", -500, -300, 0, SHOW_TIME, &KP_Easing::backOut);
  tweenFrom(t, *stickman_, "x", -840, -365, 0, SHOW_TIME, &KP_Easing::backOut);
  tweenFrom(t, *btnMoreGames, "scale", 0, 1, 15, SHOW_TIME, &KP_Easing::backOut);
  tweenFrom(t, *btnStartGame, "scale", 0, 1, 20, SHOW_TIME, &KP_Easing::backOut);
  tweenFrom(t, *btnSettings, "scale", 0, 1, 25, SHOW_TIME, &KP_Easing::backOut);
  // The bottom row takes the shorter HIDE_TIME even on entry: it starts at 26, 30 and 34, and the
  // last button arrives at 59.
  tweenFrom(t, *btnCredits, "y", 450, 305, 26, HIDE_TIME, &KP_Easing::backOut);
  tweenFrom(t, *btnSocial, "y", 450, 305, 30, HIDE_TIME, &KP_Easing::backOut);
  tweenFrom(t, *btnNews, "y", 450, 305, 34, HIDE_TIME, &KP_Easing::backOut);
}

// The title and figure go at once, and the middle buttons follow in the order they came, with
// btnSettings the last to finish, at 35.
void MainScreen::hideAnimation() {
  KP_Tweener& t = tweener();
  tweenTo(t, *title_, "y", -500, 0, HIDE_TIME, &KP_Easing::slowBackIn);
  tweenTo(t, *stickman_, "x", -840, 0, HIDE_TIME, &KP_Easing::slowBackIn);
  tweenTo(t, *btnMoreGames, "scale", 0, 0, HIDE_TIME, &KP_Easing::backIn);
  tweenTo(t, *btnStartGame, "scale", 0, 5, HIDE_TIME, &KP_Easing::backIn);
  tweenTo(t, *btnSettings, "scale", 0, 10, HIDE_TIME, &KP_Easing::backIn);
  tweenTo(t, *btnCredits, "y", 450, 0, HIDE_TIME, &KP_Easing::backIn);
  tweenTo(t, *btnSocial, "y", 450, 4, HIDE_TIME, &KP_Easing::backIn);
  tweenTo(t, *btnNews, "y", 450, 8, HIDE_TIME, &KP_Easing::backIn);
}
