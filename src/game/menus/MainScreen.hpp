#pragma once
#include "game/menus/MenuServices.hpp"
#include "game/menus/ScreenBase.hpp"

class KP_SpriteView;

// The title screen, "Main": the title, the stickman, and the play, settings and more-games
// buttons. Play asks for the level list, settings opens the settings window. The credits,
// social and news buttons are hidden, so they take no touches.
class MainScreen : public ScreenBase {
  KOVRA_CLASS("game.menus::MainScreen", ScreenBase)
 public:
  static constexpr int SHOW_TIME = 30;
  static constexpr int HIDE_TIME = 25;

  explicit MainScreen(const MenuServices& services);

  GameButton* btnMoreGames;
  GameButton* btnSettings;
  GameButton* btnStartGame;
  GameButton* btnCredits;
  GameButton* btnSocial;
  GameButton* btnNews;

 protected:
  void showAnimation() override;
  void hideAnimation() override;

 private:
  const MenuServices& services_;
  KP_View* title_;
  KP_View* stickman_;
};
