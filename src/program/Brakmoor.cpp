/*
 * Builds the stage, window, GPU scene and launch screen in the constructor, then drives them frame
 * by frame and reports the outcome as an exit code. A one-time frame handler starts MobileMain on
 * a later frame; MobileMain answers through onReady, which may open the requested level, or
 * through onFailure, which stores the error and asks the window to quit. Windowed and headless
 * runs meet in afterFrame, where frames are counted and timed. Objects hold references and
 * pointers to one another, so they are torn down in nearly the reverse of the order in which they
 * were made.
 */
#include "program/Brakmoor.hpp"

#include <cstdio>
#include <filesystem>
#include <thread>

#include "game/app/GameManager.hpp"
#include "game/app/LaunchScreen.hpp"
#include "game/app/MobileMain.hpp"
#include "game/app/Settings.hpp"
#include "game/menus/ScreenManager.hpp"
#include "kovra/platform/constatns/KP_GlobalConstants.hpp"
#include "kovra/platform/display/screenManager/KP_Screen.hpp"
#include "kovra/platform/display/screenManager/KP_Window.hpp"
#include "kovra/platform/display/views/KP_View.hpp"
#include "kovra/platform/events/KP_ScreenEvent.hpp"
#include "kovra/platform/events/KP_WindowEvent.hpp"
#include "kovra/platform/objects/KP_WorldStore.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "kovra/platform/utils/KP_ViewPortUtil.hpp"
#include "kovra/platform/utils/global/isMobileMode.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/display/DisplayStage.hpp"
#include "runtime/gpu/GpuContext.hpp"
#include "runtime/gpu/GpuStage.hpp"
#include "runtime/gpu/PngFile.hpp"
#include "runtime/lang/DebugLog.hpp"
#include "runtime/stage/Clock.hpp"
#include "runtime/stage/Stage.hpp"
#include "runtime/stage/sdl/Window.hpp"
#include "runtime/storage/RecordFolder.hpp"

// Copies the options into Settings first, because the steps below read them from there. Anything
// thrown in this body leaves the constructor as an exception, while an error from MobileMain's
// init goes to fail() and shows up in run().
Brakmoor::Brakmoor(ProgramOptions options, AppParts parts)
    : options_(std::move(options)),
      started_(processStart.time_since_epoch().count() ? processStart : std::chrono::steady_clock::now()) {
  Settings::START_FROM_LEVEL = options_.startLevel;
  Settings::CLEAR_SCORE = options_.clearScore;
  Settings::SHOW_STATS = options_.showStats;
  Settings::RECORD_CONTROL = options_.recordControl;
  Settings::SIMULATE_CONTROL = !options_.replayFile.empty();
  Settings::SIMULATE_RESOLUTION = options_.screen;

  rt::ArtLibrary::setMain(rt::ArtLibrary::load(options_.assetsDir + "/art/library.xml"));
  saves_ = std::make_unique<rt::RecordFolder>(
      options_.saveDir.empty() ? rt::RecordFolder::userFolder() : std::filesystem::path(options_.saveDir));

  stage_ = std::make_unique<rt::Stage>(rt::FrameHub::main());
  rt::Window::Options windowOptions;
  windowOptions.headless = options_.headless;
  windowOptions.width = options_.screen.width;
  windowOptions.height = options_.screen.height;
  if (options_.headless) {
    // The clock is shared with the window and moved only by tick(), so headless time follows the
    // frame count, not the wall clock. In a windowed run clock_ stays null.
    clock_ = std::make_shared<rt::ManualClock>();
    windowOptions.clock = clock_;
  }
  window_ = std::make_unique<rt::Window>(*stage_, windowOptions);

  // The stage: no scaling, top-left, landscape, best quality; a desktop simulates the device.
  stage_->setQuality("best");
  // Must come before the display rectangle is taken, since it may resize the stage; the view port,
  // GPU stage and launch screen all use that rectangle.
  simulateResolution();
  const rt::Rectangle display = KP_ViewPortUtil::getDisplayRect(*stage_);
  Settings::initViewPort(display);
  KP_View::gpuMode = true;
  KP_GlobalConstants::STAGE = stage_.get();

  context_ = std::make_unique<rt::gpu::GpuContext>(*window_);
  KP_GpuAssets::setContext(context_.get());
  gpuStage_ = std::make_unique<rt::gpu::GpuStage>(*context_, static_cast<int>(display.width),
                                                  static_cast<int>(display.height));
  gpuStage_->setViewPort(display);
  gpuStage_->attachTo(*window_);
  displayStage_ = std::make_unique<rt::DisplayStage>(*stage_);
  // The display list lies above the scene; it holds only the launch screen, so it is drawn
  // only while something is on it.
  gpuStage_->setOverlaySource([this]() -> const rt::ArgbImage* {
    // Returning null while the list is empty also skips render(), so the overlay costs nothing
    // once the launch screen is gone.
    return displayStage_->numChildren() > 0 ? &displayStage_->render() : nullptr;
  });

  launchScreen_ = std::make_unique<LaunchScreen>(display);
  // The parts are moved away here, so later code reads them through mobileMain_->parts().
  // MobileMain gets plain pointers and references; this object keeps their targets alive until it
  // is reset.
  mobileMain_ = std::make_unique<MobileMain>(*gpuStage_, std::move(parts), options_.assetsDir, saves_.get());
  // Both callbacks are set before the frame handler that calls init is registered, so an early
  // result finds them in place.
  mobileMain_->onReady = [this](GameManager& manager) {
    if (options_.showStats) traceScreens(manager.screenManager());
    startLevelWhenReady(manager);
  };
  displayStage_->addChild(*launchScreen_);
  // The scene's root is there from the first frame on: the baking starts in it.
  mobileMain_->onFailure = [this](const std::string& error) { fail(error); };
  rootCreated_ = rt::FrameHub::main().add("Brakmoor.rootCreated", [this] {
    // Removing the handle first makes this run once, even when init throws.
    rootCreated_.remove();
    try {
      mobileMain_->init(*stage_, *displayStage_, *launchScreen_);
    } catch (const std::exception& e) {
      fail(e.what());
    }
  });
  launchWatch_ = rt::FrameHub::main().add(
      "Brakmoor.launchWatch",
      [this] {
        // Once the launch screen is off the display list, the count and the last bar value stay
        // frozen for the report in run().
        if (!launchScreen_->parent()) return;
        if (launchFrames_++ == 0) firstBar_ = launchScreen_->progress();
        lastBar_ = launchScreen_->progress();
      },
      rt::FramePriority::Normal - 1);
}

// The frame handlers go first because they capture this object, and the screen listeners go while
// their ScreenManager still exists. Progress is saved before MobileMain, through which the manager
// is reached, is destroyed. The saves_ folder is not reset here: as a member it outlives this
// body, and so outlives MobileMain, which was given its pointer.
Brakmoor::~Brakmoor() {
  rootCreated_.remove();
  launchWatch_.remove();
  for (rt::ListenerHandle& handle : screenTrace_) handle.remove();
  if (GameManager* manager = gameManager()) manager->saveProgress();
  mobileMain_.reset();
  KP_WorldStore::releaseParked();
  launchScreen_.reset();
  if (gpuStage_) {
    // The overlay callback dereferences displayStage_, so it is cleared before that object is
    // destroyed.
    gpuStage_->setOverlaySource(nullptr);
    gpuStage_->detach();
  }
  displayStage_.reset();
  gpuStage_.reset();
  // The shared pointers, here and for STAGE below, are cleared just before their targets are
  // destroyed, so neither is left dangling.
  KP_GpuAssets::setContext(nullptr);
  context_.reset();
  KP_GlobalConstants::STAGE = nullptr;
  window_.reset();
  stage_.reset();
}

void Brakmoor::simulateResolution() {
  const KP_ResolutionRecord& record = Settings::SIMULATE_RESOLUTION;
  // A zero width means no simulated device. Then, as on a real mobile device, the stage keeps its
  // size and the DPI comes from the device itself.
  if (record.width > 0 && !isMobileMode()) {
    stage_->setStageSize(record.width, record.height);
    Settings::screenDPI = record.dpi;
  } else {
    Settings::screenDPI = stage_->device().screenDPI;
  }
}

void Brakmoor::traceScreens(ScreenManager& screens) {
  screenTrace_.push_back(screens.addEventListener(KP_ScreenEvent::SCREEN_SHOWED, [](rt::Event& e) {
    if (KP_Screen* screen = static_cast<KP_ScreenEvent&>(e).screen)
      std::fprintf(stderr, "brakmoor: the screen %s showed\n", screen->name().c_str());
  }));
  screenTrace_.push_back(screens.addEventListener(KP_WindowEvent::WINDOW_SHOWED, [](rt::Event& e) {
    if (KP_Window* window = static_cast<KP_WindowEvent&>(e).window)
      std::fprintf(stderr, "brakmoor: the window %s showed\n", window->name().c_str());
  }));
}

// Runs from onReady. An empty replay or record hook only prints a notice and play goes on. The
// hooks are called after startLevel because they act on the game with that level started; a start
// level of 0 means none was asked for, and the method returns before them.
void Brakmoor::startLevelWhenReady(GameManager& manager) {
  const AppParts& parts = mobileMain_->parts();
  if (!options_.replayFile.empty() && !parts.replayWalk)
    std::fprintf(stderr, "brakmoor: replaying a walk is not built yet; playing normally\n");
  if (options_.recordControl && !parts.recordWalk)
    std::fprintf(stderr, "brakmoor: recording a walk is not built yet; playing normally\n");
  // The title screen is up; --level goes straight to that level.
  if (options_.startLevel == 0) return;
  manager.startLevel(options_.startLevel);
  if (!options_.replayFile.empty() && parts.replayWalk) parts.replayWalk(manager.game(), options_.replayFile);
  if (options_.recordControl && parts.recordWalk) parts.recordWalk(manager.game());
  if (!manager.levelError().empty())
    std::fprintf(stderr, "brakmoor: level %u did not open: %s\n", manager.levelNumber(),
                 manager.levelError().c_str());
}

void Brakmoor::fail(const std::string& error) {
  // Only the first error is kept, so a follow-up failure cannot hide the cause. The quit request
  // ends the loop in run(), which then returns 2.
  if (startupError_.empty()) startupError_ = error;
  window_->requestQuit();
}

GameManager* Brakmoor::gameManager() const { return mobileMain_ ? mobileMain_->gameManager() : nullptr; }

bool Brakmoor::playing() const {
  GameManager* manager = gameManager();
  return manager && manager->game().levelLoaded();
}

void Brakmoor::tick() {
  // The clock moves before the window ticks, so the frame sees its own time.
  if (clock_) clock_->advance(static_cast<std::int64_t>(rt::FrameHub::kFrameMs));
  window_->tick();
  afterFrame();
}

void Brakmoor::afterFrame() {
  ++frames_;
  // Zero means not yet measured, so the time is taken once, on the first frame that ends with a
  // level loaded.
  if (timeToPlay_.count() == 0 && playing()) timeToPlay_ = std::chrono::steady_clock::now() - started_;
  if (options_.showStats) printStats();
}

void Brakmoor::printStats() {
  auto now = std::chrono::steady_clock::now();
  // The first call only opens the measuring span. Zero can mark "not begun" because afterFrame has
  // already raised frames_ to at least 1.
  if (statsFrom_ == 0) {
    statsFrom_ = frames_;
    statsSince_ = now;
    return;
  }
  double seconds = std::chrono::duration<double>(now - statsSince_).count();
  if (seconds < 1) return;
  // At least one frame has passed since the span opened, so the divisions hold. For example, 60
  // frames in 1.2 seconds print 50.0 frames/s and 20.00 ms a frame.
  double frames = static_cast<double>(frames_ - statsFrom_);
  std::fprintf(stderr, "brakmoor: %.1f frames/s, %.2f ms a frame, %d draw calls\n", frames / seconds,
               seconds * 1000 / frames, gpuStage_->lastDrawCalls());
  statsFrom_ = frames_;
  statsSince_ = now;
}

// Returns 2 when start-up failed, 1 when a start level was asked for but no level is loaded at the
// end, and 0 otherwise. Closing the window before the requested level has loaded therefore also
// gives 1.
int Brakmoor::run() {
  const bool counted = options_.frames > 0;
  while (!window_->quitRequested() && !(counted && frames_ >= options_.frames)) {
    if (options_.headless) {
      tick();
      continue;
    }
    // One call may run no frame or several, so the bookkeeping is repeated for each one. When none
    // was due, the short sleep keeps the loop from spinning a processor core.
    int ran = window_->advance();
    for (int i = 0; i < ran; ++i) afterFrame();
    if (ran == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Returns before the screenshot and the reports, which would describe a game that never started.
  if (!startupError_.empty()) {
    std::fprintf(stderr, "brakmoor: the game could not start: %s\n", startupError_.c_str());
    return 2;
  }
  if (!options_.screenshot.empty()) writeScreenshot(options_.screenshot);
  if (GameManager* manager = gameManager()) manager->saveProgress();
  if (options_.showStats)
    std::fprintf(stderr, "brakmoor: the launch screen showed for %u frames, its bar from %.0f%% to %.0f%%\n",
                 launchFrames_, firstBar_ * 100, lastBar_ * 100);
  if (options_.showStats && timeToPlay_.count() > 0)
    std::fprintf(
        stderr, "brakmoor: %.1f ms from start to the first frame of play, %.1f ms of it baking the atlases\n",
        std::chrono::duration<double, std::milli>(timeToPlay_).count(),
        std::chrono::duration<double, std::milli>(mobileMain_->bakeTime()).count());
  // A level asked for on the command line that did not open is a failure.
  return options_.startLevel != 0 && !playing() ? 1 : 0;
}

// Renders the scene into an image anew instead of reading the window, so it serves headless runs
// too.
void Brakmoor::writeScreenshot(const std::string& path) {
  rt::gpu::PngFile::write(gpuStage_->renderToImage(), path);
}
