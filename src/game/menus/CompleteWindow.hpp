#pragma once
#include <cstdint>

#include "game/menus/MenuWindow.hpp"

class KP_SpriteView;

// "complete", over the paused game when a level is done: the ribbon, three star slots and the
// stars earned, revealed one by one with a shine, and the level list, restart and next buttons.
class CompleteWindow : public MenuWindow {
  KOVRA_CLASS("game.menus::CompleteWindow", MenuWindow)
 public:
  static constexpr int TWEEN_TIME_1 = 30;
  static constexpr int TWEEN_TIME_2 = 25;
  static constexpr int TWEEN_TIME_3 = 15;
  // Frames from the start of the show to the reveal of the first star, and between stars.
  static constexpr int FIRST_STAR = 40;
  static constexpr int STAR_STEP = 30;

  CompleteWindow();
  ~CompleteWindow() override;

  // The stars of this completion, 0 to 3; set before the window shows.
  std::int32_t starsEarned = 0;

  GameButton* btnLevels;
  GameButton* btnRestart;
  GameButton* btnNext;
  KP_SpriteView* star(int index) const noexcept { return stars_[index]; }
  KP_SpriteView* effect() const noexcept { return effect_; }

 protected:
  void showAnimation() override;
  void hideAnimation() override;

 private:
  void revealStar(int index);

  KP_View* background_;
  KP_ViewContainer* title_;
  KP_ViewContainer* slots_;
  KP_ViewContainer* starsBox_;
  KP_SpriteView* slotViews_[3];
  KP_SpriteView* stars_[3];
  KP_SpriteView* effect_;
};
