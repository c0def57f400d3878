#pragma once
#include <memory>

#include "game/menus/MenuWindow.hpp"
#include "game/menus/SwitchButton.hpp"

class KP_SpriteView;
class KP_ViewLayoutV;

// The pause menu, "gameMenu", at the top left of the view port: resume, restart, back to the
// level list, and the sound and music switches, stacked.
class GameMenuWindow : public MenuWindow {
  KOVRA_CLASS("game.menus::GameMenuWindow", MenuWindow)
 public:
  static constexpr int TWEEN_TIME = 15;

  GameMenuWindow();
  ~GameMenuWindow() override;

  GameButton* btnResume;
  GameButton* btnRestart;
  GameButton* btnLevels;
  SwitchButton* btnSound;
  SwitchButton* btnMusic;

 protected:
  void showAnimation() override;
  void hideAnimation() override;

 private:
  KP_View* background_;
  std::unique_ptr<KP_ViewLayoutV> layout_;
};
