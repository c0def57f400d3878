#pragma once
#include <memory>

#include "game/menus/BlackScreen.hpp"
#include "kovra/platform/display/screenManager/KP_ScreenFader.hpp"

// The app's screen fader: the view port goes black in 20 frames, the screens are swapped at
// full black ("middleFade"), and the picture comes back in 20 frames ("stopFade").
class Fader : public KP_ScreenFader {
  KOVRA_CLASS("game.menus::Fader", KP_ScreenFader)
 public:
  Fader();
  ~Fader() override;

  void startFade(KP_Screen* currentScreen, KP_Screen* nextScreen) override;

  BlackScreen& blackScreen() const noexcept { return *blackScreen_; }

 private:
  std::unique_ptr<BlackScreen> blackScreen_;
};
