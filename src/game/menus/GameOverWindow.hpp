#pragma once
#include "game/menus/MenuServices.hpp"
#include "game/menus/MenuWindow.hpp"

class KP_SpriteView;

// "gameOver", over the paused game after a death: more games, back to the level list, and
// restart, which needs a life (with none left it leads to the level list).
class GameOverWindow : public MenuWindow {
  KOVRA_CLASS("game.menus::GameOverWindow", MenuWindow)
 public:
  static constexpr int TWEEN_TIME_1 = 30;
  static constexpr int TWEEN_TIME_2 = 25;
  static constexpr int TWEEN_TIME_3 = 15;

  explicit GameOverWindow(const MenuServices& services);

  GameButton* btnMoreGames;
  GameButton* btnLevels;
  GameButton* btnRestart;

 protected:
  void showAnimation() override;
  void hideAnimation() override;

 private:
  const MenuServices& services_;
  KP_View* background_;
  KP_ViewContainer* title_;
};
