#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/menus/ButtonColor.hpp"
#include "game/menus/GameButton.hpp"
#include "kovra/platform/display/screenManager/KP_Screen.hpp"

// The base of the two menu screens: makes their buttons.
class ScreenBase : public KP_Screen {
  KOVRA_CLASS("game.menus::ScreenBase", KP_Screen)
 public:
  explicit ScreenBase(const rt::ClassInfo& built = staticClassInfo()) : KP_Screen(built) {}
  ~ScreenBase() override;

  // The screen's buttons, in the order they were made.
  const std::vector<std::unique_ptr<GameButton>>& buttons() const noexcept { return buttons_; }

 protected:
  // A button of that size and icon at (x, y), on top of the screen.
  GameButton* createButton(std::string_view size, std::string_view iconArt, double x, double y,
                           std::uint32_t color = ButtonColor::ORANGE);
  // Runs `action` on the button's "buttonTriggered".
  void onTriggered(KP_View& button, std::function<void()> action);
  std::vector<rt::ListenerHandle> listeners;

 private:
  std::vector<std::unique_ptr<GameButton>> buttons_;
};
