#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/app/AppParts.hpp"
#include "program/ProgramOptions.hpp"
#include "runtime/lang/EventDispatcher.hpp"
#include "runtime/stage/FrameHub.hpp"

class GameManager;
class LaunchScreen;
class MobileMain;
class ScreenManager;
namespace rt {
class DisplayStage;
class ManualClock;
class RecordFolder;
class Stage;
class Window;
}  // namespace rt
namespace rt::gpu {
class GpuContext;
class GpuStage;
}  // namespace rt::gpu

// The program's root: prepares the stage for the simulated device (a desktop has no screen of
// its own to match), computes the view port and scales, starts the GPU scene over one window
// (or a headless renderer), shows the launch screen on the display list above it and hands over
// to MobileMain, which bakes the art and makes the level flow. The level given by --level opens
// as soon as the level flow is there; without it the title screen stays.
class Brakmoor {
 public:
  // When the process started; main() sets it first thing, else construction counts as the start.
  static inline std::chrono::steady_clock::time_point processStart{};

  explicit Brakmoor(ProgramOptions options, AppParts parts = AppParts::game());
  ~Brakmoor();
  Brakmoor(const Brakmoor&) = delete;
  Brakmoor& operator=(const Brakmoor&) = delete;

  // Runs until the window is closed, or for --frames frames; writes --screenshot; saves the
  // progress. Returns the program's exit code.
  int run();
  // One frame (headless: the clock moves by one frame first).
  void tick();
  // The picture of the last frame, as the screen shows it.
  void writeScreenshot(const std::string& path);

  rt::Stage& stage() const noexcept { return *stage_; }
  rt::gpu::GpuStage& gpuStage() const noexcept { return *gpuStage_; }
  MobileMain& mobileMain() const noexcept { return *mobileMain_; }
  LaunchScreen& launchScreen() const noexcept { return *launchScreen_; }
  // Null until the art is baked.
  GameManager* gameManager() const;
  // True once a level runs.
  bool playing() const;
  // Frames ticked since the start.
  std::uint64_t frames() const noexcept { return frames_; }
  // Why start-up failed; empty while it has not.
  const std::string& startupError() const noexcept { return startupError_; }
  // From the process's start to the first frame of play; zero until then.
  std::chrono::nanoseconds timeToPlay() const noexcept { return timeToPlay_; }

 private:
  void simulateResolution();
  // With --stats, each screen and window that has finished showing is named in the log: a
  // test driving the window waits for it before the next click.
  void traceScreens(ScreenManager& screens);
  void startLevelWhenReady(GameManager& manager);
  void afterFrame();
  void printStats();
  // A failure during start-up ends the program with the error.
  void fail(const std::string& error);

  ProgramOptions options_;
  std::chrono::steady_clock::time_point started_;
  std::chrono::nanoseconds timeToPlay_{0};
  std::shared_ptr<rt::ManualClock> clock_;
  std::unique_ptr<rt::Stage> stage_;
  std::unique_ptr<rt::Window> window_;
  std::unique_ptr<rt::gpu::GpuContext> context_;
  std::unique_ptr<rt::gpu::GpuStage> gpuStage_;
  std::unique_ptr<rt::DisplayStage> displayStage_;
  std::unique_ptr<rt::RecordFolder> saves_;
  std::unique_ptr<LaunchScreen> launchScreen_;
  std::unique_ptr<MobileMain> mobileMain_;
  rt::FrameHandle rootCreated_;
  rt::FrameHandle launchWatch_;
  std::vector<rt::ListenerHandle> screenTrace_;
  std::string startupError_;
  std::uint64_t frames_ = 0;
  // Frames run with the launch screen up, and its bar at the first and the last of them (counted
  // in the frame itself: a window may run several frames before the program looks).
  unsigned launchFrames_ = 0;
  double firstBar_ = 0, lastBar_ = 0;
  std::uint64_t statsFrom_ = 0;
  std::chrono::steady_clock::time_point statsSince_;
};
