#pragma once
#include <string_view>

#include "game/menus/GameButton.hpp"

class KP_SpriteView;

// An on/off switch for sound or music: a medium orange button whose `enabled` is the switch's
// state. Off shows the gray look, the icon's second frame and a crossing line that fades in.
// It takes presses in both states; its owner flips it on "buttonTriggered".
class SwitchButton : public GameButton {
  KOVRA_CLASS("game.menus::SwitchButton", GameButton)
 public:
  static constexpr int ALPHA_TIME = 5;

  // `iconArt`: a clip with the "on" picture as frame 1 and the "off" one as frame 2.
  explicit SwitchButton(std::string_view iconArt);
  ~SwitchButton() override;

  void setEnabled(bool value) override;

  KP_ClipView* icon() const noexcept { return icon_; }
  KP_SpriteView* disableLine() const noexcept { return disableLine_; }

 protected:
  bool takesPress() const override { return true; }

 private:
  KP_ClipView* icon_ = nullptr;
  KP_SpriteView* disableLine_ = nullptr;
};
