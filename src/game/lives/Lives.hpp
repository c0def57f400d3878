#pragma once
#include <cstdint>
#include <memory>

#include "kovra/platform/display/views/KP_ViewContainer.hpp"

class BitmapText;
class KP_SpriteView;
class LivesTimer;

// The player's lives: the count (static, 0 to 5) with the operations that change it, and the
// small counter view of the game screen's heads-up display. Every change refreshes both views
// (the first counter ever built and the lives timer) and, through the timer, writes the record.
//
// The static refresh is `update()`; a view's own refresh is `refresh()` (C++ cannot give a
// static and a member function one name).
class Lives : public KP_ViewContainer {
  KOVRA_CLASS("game.lives::Lives", KP_ViewContainer)
 public:
  static constexpr std::int32_t MAX_LIVES = 5;
  static constexpr std::int32_t REFILL_TIME = 15;  // minutes per life
  static constexpr double REFILL_MS = REFILL_TIME * 60 * 1000.0;
  static constexpr int PULSE_FRAMES = 7;
  static constexpr double PULSE_SCALE = 0.8;

  static inline std::int32_t lives = MAX_LIVES;
  static inline Lives* iconInstance = nullptr;
  static inline LivesTimer* timerInstance = nullptr;

  Lives();
  ~Lives() override;

  static void increment();
  static void decrement();
  static void refill();
  static void setLives(std::int32_t value);
  static void update();
  static bool isFull() noexcept { return lives >= MAX_LIVES; }
  static bool isEmpty() noexcept { return lives == 0; }

  // The digits show the count, and the icon and digits pulse.
  virtual void refresh();

  KP_SpriteView* icon() const noexcept { return icon_; }
  BitmapText* fldAmount() const noexcept { return fldAmount_.get(); }

 protected:
  // For a subclass, which runs init() itself once it is built.
  struct InitLater {};
  Lives(const rt::ClassInfo& built, InitLater);
  virtual void init();

 private:
  void claimIcon();

  KP_SpriteView* icon_ = nullptr;
  std::unique_ptr<BitmapText> fldAmount_;
};
