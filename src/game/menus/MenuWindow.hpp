#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/menus/GameButton.hpp"
#include "kovra/platform/display/screenManager/KP_Window.hpp"

class SwitchButton;

// The base of the menu windows: their buttons, their listeners, the way back to a screen
// once the window has gone, and the sound and music switches.
class MenuWindow : public KP_Window {
  KOVRA_CLASS("game.menus::MenuWindow", KP_Window)
 public:
  explicit MenuWindow(const rt::ClassInfo& built = staticClassInfo()) : KP_Window(built) {}
  ~MenuWindow() override;

  // Called after a switch has changed a player's state (the level flow saves it).
  std::function<void()> switched;

 protected:
  // A medium orange button with that icon at (x, y), on top of `parent`.
  GameButton* createButton(KP_ViewContainer& parent, const char* iconArt, double x = 0, double y = 0);
  void onTriggered(KP_View& button, std::function<void()> action);
  // Closes the window and asks for the screen once it is hidden: the request is made before
  // the screen manager lets go of the hidden window, so it still hears it.
  void closeThenChangeScreen(const std::string& screen);
  // The switches show the players' states each time the window goes on the stage, and a
  // trigger flips the switch and its player.
  void bindSwitches(SwitchButton& sound, SwitchButton& music);
  // Reads the players into the switches.
  void refreshSwitches();

  std::vector<rt::ListenerHandle> listeners;

 private:
  std::vector<std::unique_ptr<KP_View>> owned_;
  SwitchButton* sound_ = nullptr;
  SwitchButton* music_ = nullptr;
  rt::ListenerHandle hiddenOnce_;

 protected:
  template <class View, class... Args>
  View* own(Args&&... args) {
    auto view = std::make_unique<View>(std::forward<Args>(args)...);
    View* raw = view.get();
    owned_.push_back(std::move(view));
    return raw;
  }
};
