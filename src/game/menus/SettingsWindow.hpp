#pragma once
#include "game/menus/CloseButton.hpp"
#include "game/menus/MenuWindow.hpp"
#include "game/menus/SwitchButton.hpp"

class KP_SpriteView;

// "settings", opened from the title screen: the sound and music switches and a close button.
class SettingsWindow : public MenuWindow {
  KOVRA_CLASS("game.menus::SettingsWindow", MenuWindow)
 public:
  static constexpr int TWEEN_TIME = 15;

  SettingsWindow();

  SwitchButton* btnSound;
  SwitchButton* btnMusic;
  CloseButton* btnClose;

 protected:
  void showAnimation() override;
  void hideAnimation() override;

 private:
  KP_ViewContainer* container_;
  KP_View* background_;
};
