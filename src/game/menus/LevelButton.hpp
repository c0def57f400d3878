#pragma once
#include <cstdint>
#include <memory>

#include "kovra/platform/display/views/KP_ViewContainer.hpp"

class BitmapText;
class KP_ClipView;
class KP_SpriteView;
class KP_TweenerBase;

// One level of the level list: its number and three star slots when open, a lock when not.
// A touch that begins on an open button shrinks it a little and back and sends
// "buttonPressed" at once (no "buttonTriggered").
class LevelButton : public KP_ViewContainer {
  KOVRA_CLASS("game.menus::LevelButton", KP_ViewContainer)
 public:
  static constexpr int TWEEN_TIME = 20;
  static constexpr int PRESS_TIME = 6;
  static constexpr double PRESS_SCALE = 0.85;

  explicit LevelButton(std::uint32_t number);
  ~LevelButton() override;

  std::uint32_t number() const noexcept { return number_; }
  bool enabled() const noexcept { return enabled_; }
  // Open: the number and the slots; locked: the lock alone.
  void setEnabled(bool value);
  bool solved() const noexcept { return solved_; }
  void setSolved(bool value);
  std::uint32_t stars() const noexcept { return stars_; }
  void setStars(std::uint32_t value);
  void setSlotsFrame(std::uint32_t frame);
  void showStars(KP_TweenerBase& tweener);
  void hideStars(KP_TweenerBase& tweener);
  void pressButton();

  KP_ClipView* background() const noexcept { return background_; }
  KP_SpriteView* lockIcon() const noexcept { return lockIcon_; }
  KP_ViewContainer* slots() const noexcept { return slots_; }
  KP_SpriteView* star(int index) const noexcept { return starViews_[index]; }
  BitmapText& digitText() const noexcept { return *digitText_; }

 private:
  std::uint32_t number_;
  bool enabled_ = true;
  bool solved_ = false;
  std::uint32_t stars_ = 0;
  KP_ClipView* background_;
  std::unique_ptr<BitmapText> digitText_;
  KP_SpriteView* lockIcon_;
  KP_ViewContainer* slots_;
  KP_ClipView* slotViews_[3];
  KP_SpriteView* starViews_[3];
  rt::ListenerHandle touch_;
};
