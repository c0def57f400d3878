#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/lives/Lives.hpp"
#include "runtime/stage/FrameHub.hpp"
#include "runtime/storage/LocalStore.hpp"

namespace rt {
class Clock;
class RecordFolder;
}  // namespace rt

// The lives widget of the level selection: the count, the countdown to the next life and, at
// zero lives, the watch-video button (a touch anywhere on it then sends "buttonTriggered").
// Owns the refill clock: one life every 15 minutes, counted on the millisecond clock while the
// app runs, and stored as the wall-clock start of the running period in the record
// "config"/"config" {lives, startTime}, so periods that passed while the app was closed are
// credited when it starts.
//
// The wall clock is the truth: a start time in the future counts as now, and when the frame
// clock and the wall clock part (the app was suspended, or the device clock was changed), the
// periods are credited again from the wall clock instead of one life per expiry.
class LivesTimer : public Lives {
  KOVRA_CLASS("game.lives::LivesTimer", Lives)
 public:
  static constexpr const char* CONFIG = "config";
  static constexpr const char* BUTTON_TRIGGERED = "buttonTriggered";
  static constexpr std::uintmax_t MIN_DISK_SPACE = 1024;
  // A gap between two frames, or between the two clocks' steps, longer than this is a suspend
  // or a clock change.
  static constexpr std::int64_t CLOCK_GAP_MS = 2000;

  // The record lives in `folder` (the program's folder when null).
  explicit LivesTimer(rt::RecordFolder* folder = nullptr);
  ~LivesTimer() override;

  void refresh() override;

  double startTime = 0;
  double currentTime = 0;
  double lastTimeStamp = 0;
  bool enableTimer = false;

  BitmapText* fldTimer() const noexcept { return fldTimer_.get(); }
  KP_SpriteView* background() const noexcept { return background_; }
  KP_SpriteView* text() const noexcept { return text_; }
  KP_SpriteView* button() const noexcept { return button_; }
  // The countdown step; the stage's frame handler calls it.
  void onEnterFrame();
  // The touch handler: a touch that begins while the count is 0.
  void onTouchBegan();

  // "mm:ss" of a time left in milliseconds.
  static std::string clockText(double milliseconds);

 protected:
  void init() override;

 private:
  const rt::Clock& clock() const;
  void loadConfig();
  void saveConfig();
  void creditFromClock(std::int64_t now, std::int64_t wall);
  void startPeriodPartWay(double start, double elapsed, std::int64_t now, std::int64_t wall);
  void showTime();

  rt::RecordFolder& folder_;
  std::optional<rt::LocalStore> settings_;
  double lastWallStamp_ = 0;
  KP_SpriteView* background_ = nullptr;
  std::unique_ptr<BitmapText> fldTimer_;
  KP_SpriteView* text_ = nullptr;
  KP_SpriteView* button_ = nullptr;
  rt::FrameHandle frame_;
  rt::ListenerHandle touch_;
};
