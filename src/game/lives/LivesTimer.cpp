/*
 * Runs the refill countdown and keeps it in step with a stored record. Construction builds the
 * views, then loadConfig() credits the periods that have passed; after that onEnterFrame() counts
 * down and calls increment() on expiry. Every count change comes back through update() to
 * refresh(), which starts or stops the countdown and saves. The flag enableTimer carries the state
 * between these steps: refresh() begins a full period only when it is false and lives are missing,
 * so code that has already set up a partial period must raise it first.
 */
#include "game/lives/LivesTimer.hpp"

#include <algorithm>
#include <cmath>

#include "game/assets/ArtClasses.hpp"
#include "game/menus/MenuViews.hpp"
#include "game/views/BitmapText.hpp"
#include "kovra/platform/constatns/KP_GlobalConstants.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "runtime/lang/DebugLog.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/storage/RecordFolder.hpp"

namespace {

rt::RecordFolder& folderOr(rt::RecordFolder* folder) { return folder ? *folder : rt::RecordFolder::main(); }

std::string number(double value) { return std::to_string(static_cast<long long>(value)); }

}  // namespace

// The comma expression registers this timer before anything else runs, since loadConfig() may call
// setLives(), whose update() finds the views through the static pointers.
LivesTimer::LivesTimer(rt::RecordFolder* folder)
    : Lives((timerInstance = this, staticClassInfo()), InitLater{}), folder_(folderOr(folder)) {
  init();
}

LivesTimer::~LivesTimer() {
  // A timer built later may have taken the pointer, which then has to stay.
  if (timerInstance == this) timerInstance = nullptr;
  frame_.remove();
  touch_.remove();
  for (KP_SpriteView* view : {background_, text_, button_})
    if (view) view->dispose();
}

// Falls back to the main hub's clock while there is no stage.
const rt::Clock& LivesTimer::clock() const {
  return KP_GlobalConstants::STAGE ? KP_GlobalConstants::STAGE->frames().clock()
                                   : rt::FrameHub::main().clock();
}

void LivesTimer::init() {
  startTime = 0;
  background_ = createSpriteView(ArtClasses::byName("LivesTimerBack"), false, 14);
  fldTimer_ = std::make_unique<BitmapText>("20:00", BitmapText::GREEN_SMALL, -1);
  fldTimer_->setAlign("left", "center");
  fldTimer_->setX(48);
  addView(fldTimer_.get());
  text_ = createSpriteView(ArtClasses::byName("LivesTimerText"), false, 80);
  button_ = createSpriteView(ArtClasses::byName("LivesTimerButton"), false, 134);
  if (gpuMode) button_->gpuNode().setTouchable(true);
  touch_ = menuviews::onTouchBegan(*this, *background_, [this] { onTouchBegan(); });
  frame_ = addEnterFrame([this] { onEnterFrame(); });
  // The base init() calls the overridden refresh(), which touches the views made above, so it must
  // follow them. Its saveConfig() does nothing yet because settings_ is still empty, which keeps
  // the stored record intact until loadConfig() has read it.
  Lives::init();
  loadConfig();
}

void LivesTimer::onTouchBegan() {
  if (lives != 0) return;
  KP_SoundPlayer::classPlay("SndMenuButtonClick");
  dispatchEvent(rt::Event(BUTTON_TRIGGERED));
}

void LivesTimer::refresh() {
  Lives::refresh();
  const bool full = lives >= MAX_LIVES;
  text_->setVisible(full);
  fldTimer_->setVisible(!full);
  button_->setVisible(lives == 0);
  background_->setX(full ? -10 : 14);
  // A full count stops the clock. Otherwise a stopped clock starts a whole period now, while a
  // running one is left alone, so losing a second life does not lengthen the wait for the first.
  if (full) {
    currentTime = 0;
    startTime = 0;
  } else if (!enableTimer) {
    startTime = static_cast<double>(clock().wallMs());
    lastWallStamp_ = startTime;
    lastTimeStamp = static_cast<double>(clock().nowMs());
    currentTime = REFILL_MS;
  }
  enableTimer = !full;
  saveConfig();
}

void LivesTimer::loadConfig() {
  settings_.emplace(folder_, CONFIG);
  auto found = settings_->data.find(CONFIG);
  if (found != settings_->data.end() && found->second.isRecord()) {
    const rt::StoreValue::Record& record = found->second.asRecord();
    // A field that is absent, not a number or not finite reads as empty, so the arithmetic below
    // works on finite values.
    auto read = [&](const char* name) -> std::optional<double> {
      auto value = record.find(name);
      if (value == record.end() || !value->second.isNumber() || !std::isfinite(value->second.asNumber()))
        return std::nullopt;
      return value->second.asNumber();
    };
    std::optional<double> storedLives = read("lives");
    std::optional<double> storedStart = read("startTime");
    // A missing count becomes MAX_LIVES, a fraction is cut off, and a value out of range is
    // clamped.
    double count = storedLives ? std::trunc(*storedLives) : MAX_LIVES;
    if (!storedLives || count < 0 || count > MAX_LIVES) {
      rt::DebugLog::write("lives: the stored count is repaired");
      count = std::clamp(count, 0.0, double(MAX_LIVES));
    }
    if (count < MAX_LIVES) {
      const std::int64_t now = clock().nowMs(), wall = clock().wallMs();
      double start = storedStart.value_or(double(wall));
      if (start > double(wall)) start = double(wall);  // a start in the future counts as now
      const double elapsed = double(wall) - start;
      // With 1 life stored and 40 minutes gone, 2,400,000 / 900,000 gives 2 whole periods, so the
      // count becomes 3 and 10 minutes carry over into the running period.
      const double credit = std::floor(elapsed / REFILL_MS);
      rt::DebugLog::write("lives: " + number(elapsed) + " ms since the period began, " + number(credit) +
                          " periods credited");
      count += credit;
      // This comes before setLives(), whose refresh() would otherwise find the timer stopped and
      // start a full period, losing the carried time.
      if (count < MAX_LIVES) startPeriodPartWay(start, elapsed, now, wall);
      // Capping before the cast keeps the huge credit of a long absence within the integer's
      // range.
      setLives(static_cast<std::int32_t>(std::min(count, double(MAX_LIVES))));
    } else {
      lives = MAX_LIVES;
    }
  }
  saveConfig();
}

// Moves the start forward by the whole periods and keeps the rest. For 40 minutes elapsed, the
// start advances 30 minutes and currentTime is 900,000 - 600,000 = 300,000 ms, 5 minutes left.
void LivesTimer::startPeriodPartWay(double start, double elapsed, std::int64_t now, std::int64_t wall) {
  const double credit = std::floor(elapsed / REFILL_MS);
  enableTimer = true;
  startTime = start + credit * REFILL_MS;
  currentTime = REFILL_MS - (elapsed - credit * REFILL_MS);
  lastTimeStamp = double(now);
  lastWallStamp_ = double(wall);
}

void LivesTimer::saveConfig() {
  if (!settings_) return;
  rt::StoreValue::Record record;
  auto found = settings_->data.find(CONFIG);
  // Starting from the existing record preserves any other fields it holds.
  if (found != settings_->data.end() && found->second.isRecord()) record = found->second.asRecord();
  record["lives"] = lives;
  record["startTime"] = startTime;
  settings_->data[CONFIG] = std::move(record);
  try {
    settings_->flush(MIN_DISK_SPACE);
  } catch (const rt::Error& error) {
    // The old record stays whole; the next change writes again.
    rt::DebugLog::write(std::string("lives: ") + error.what());
  }
}

void LivesTimer::onEnterFrame() {
  if (!enableTimer) return;
  const std::int64_t now = clock().nowMs(), wall = clock().wallMs();
  const double step = double(now) - lastTimeStamp;
  const double wallStep = double(wall) - lastWallStamp_;
  // If the wall clock moves 60 s while the frame clock moves 20 ms, the steps differ by more than
  // 2000 ms, and the countdown is worked out from the wall clock instead of this step.
  if (step > CLOCK_GAP_MS || std::abs(wallStep - step) > CLOCK_GAP_MS) {
    creditFromClock(now, wall);
    // The credit may have filled the count, in which case refresh() has stopped the timer.
    if (!enableTimer) return;
  } else {
    currentTime -= step;
    lastTimeStamp = double(now);
    lastWallStamp_ = double(wall);
  }
  if (currentTime >= 0) {
    showTime();
    return;
  }
  // Cleared first so that refresh(), reached through increment(), starts the next period if lives
  // are still missing.
  enableTimer = false;
  increment();
}

void LivesTimer::creditFromClock(std::int64_t now, std::int64_t wall) {
  // With 4 minutes left, the start is placed 11 minutes before the new wall time.
  if (double(wall) < startTime) {
    // The clock went back: the period keeps the time it had left.
    startTime = double(wall) - (REFILL_MS - currentTime);
    lastTimeStamp = double(now);
    lastWallStamp_ = double(wall);
    saveConfig();
    return;
  }
  const double elapsed = double(wall) - startTime;
  const double credit = std::floor(elapsed / REFILL_MS);
  const double count = std::min(double(lives) + credit, double(MAX_LIVES));
  // As in loadConfig(), the partial period must be set before setLives() triggers refresh().
  if (count < MAX_LIVES) startPeriodPartWay(startTime, elapsed, now, wall);
  if (credit > 0)
    setLives(static_cast<std::int32_t>(count));
  else
    saveConfig();
}

void LivesTimer::showTime() { fldTimer_->setText(clockText(currentTime)); }

// Rounds down to whole seconds and treats negative time as zero: 899,999 ms gives 899 s, shown as
// "14:59".
std::string LivesTimer::clockText(double milliseconds) {
  const long long seconds = static_cast<long long>(std::max(0.0, milliseconds) / 1000);
  auto twoDigits = [](long long value) { return (value < 10 ? "0" : "") + std::to_string(value); };
  return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}
