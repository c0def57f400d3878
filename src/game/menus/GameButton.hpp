#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/menus/ButtonColor.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"

class KP_ClipView;

// The menu button: a coloured back, and a top with its icon that a press pushes down and lets
// back up. A touch that begins on the back presses it: "buttonPressed" and the click at once,
// "buttonTriggered" when the top is back up, 10 frames later. The buttons of the app share one
// press: while one runs its press animation, touches on every other are ignored, so one touch
// never triggers two of them, nor one of them twice.
class GameButton : public KP_ViewContainer {
  KOVRA_CLASS("game.menus::GameButton", KP_ViewContainer)
 public:
  static constexpr int TWEEN_TIME = 5;
  static constexpr int PUSH_DEEP = 10;
  static constexpr double SMALL_SCALE = 0.57;
  static constexpr double MEDIUM_SCALE = 0.7;
  static constexpr double LARGE_SCALE = 1;

  // Set from a press until its "buttonTriggered".
  static bool isPressed() noexcept { return pressedButton_ != nullptr; }

  // `iconArt` empty: no icon. `size` is "small", "medium" or "large" (anything else: scale 1).
  explicit GameButton(std::string_view iconArt = {}, std::string_view size = "medium",
                      std::uint32_t color = ButtonColor::ORANGE);
  ~GameButton() override;

  // A press as if touched (ignored while disabled or while any button's press runs).
  virtual void pressButton();
  // The view joins the top, untouchable, above what is there.
  void setIcon(KP_View* icon);
  bool selected() const noexcept { return selected_; }
  virtual void setSelected(bool value);
  bool enabled() const noexcept { return enabled_; }
  virtual void setEnabled(bool value);

  const std::string& size() const noexcept { return size_; }
  double scaleFactor() const noexcept { return scaleFactor_; }
  std::uint32_t color() const noexcept { return color_; }
  KP_ClipView* buttonBack() const noexcept { return buttonBack_; }
  KP_ClipView* buttonTop() const noexcept { return buttonTop_; }
  KP_ViewContainer* container() const noexcept { return container_; }

 protected:
  // The art of the back and the top; `sized`: the size scales them and the colour picks their
  // frame.
  struct Look {
    std::string_view back;
    std::string_view top;
    bool sized;
  };
  GameButton(const Look& look, std::string_view size, std::uint32_t color, const rt::ClassInfo& built);
  // Whether a press is taken while the button is in this state.
  virtual bool takesPress() const { return enabled_; }
  void showFrame(std::uint32_t frame);
  void storeEnabled(bool value) noexcept { enabled_ = value; }

 private:
  void init(const Look& look);
  void triggered();

  static inline GameButton* pressedButton_ = nullptr;
  std::string size_;
  double scaleFactor_ = 1;
  std::uint32_t color_;
  bool enabled_ = true;
  bool selected_ = false;
  KP_ClipView* buttonBack_ = nullptr;
  KP_ViewContainer* container_ = nullptr;
  KP_ClipView* buttonTop_ = nullptr;
  rt::ListenerHandle touch_;
};
