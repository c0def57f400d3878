#pragma once
#include <chrono>
#include <cstdint>

namespace rt {

// The millisecond clock (time since start) and the wall clock (epoch milliseconds).
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t nowMs() const = 0;
  virtual std::int64_t wallMs() const = 0;
};

class SteadyClock final : public Clock {
 public:
  SteadyClock() : start_(std::chrono::steady_clock::now()) {}
  std::int64_t nowMs() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
        .count();
  }
  std::int64_t wallMs() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

// A clock moved by hand, for headless runs and tests.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::int64_t nowMs = 0, std::int64_t wallMs = 0) : now_(nowMs), wall_(wallMs) {}
  std::int64_t nowMs() const override { return now_; }
  std::int64_t wallMs() const override { return wall_; }
  void advance(std::int64_t ms) {
    now_ += ms;
    wall_ += ms;
  }
  void setWallMs(std::int64_t ms) { wall_ = ms; }

 private:
  std::int64_t now_;
  std::int64_t wall_;
};

}  // namespace rt
