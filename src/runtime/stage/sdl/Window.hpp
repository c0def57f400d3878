#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "runtime/lang/EventDispatcher.hpp"
#include "runtime/stage/Clock.hpp"
#include "runtime/stage/Device.hpp"
#include "runtime/stage/Stage.hpp"
#include "runtime/stage/sdl/PointerInput.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace rt {

// The program's one SDL window and its renderer, driving an rt::Stage: frame ticks at a fixed
// 60 Hz from the stage's FrameHub, keys and activation as stage events, mouse and fingers as
// pointer input for the GPU stage, the stage size following the window and back.
//
// Headless (tests and tools): SDL's dummy video and audio drivers, no window, and a software
// renderer drawing into a surface of the given size, which keeps that size. tick() runs one
// frame by hand.
//
// SDL is started by the constructor and shut down by the destructor, so one Window exists at a
// time.
class Window {
 public:
  struct Options {
    bool headless = false;
    int width = 960;
    int height = 640;
    std::string title = "Brakmoor";
    // Replaces the FrameHub's clock when set (a ManualClock for tests).
    std::shared_ptr<Clock> clock;
  };
  static Options headlessOptions(int width = 960, int height = 640, std::shared_ptr<Clock> clock = nullptr) {
    Options o;
    o.headless = true;
    o.width = width;
    o.height = height;
    o.clock = std::move(clock);
    return o;
  }

  Window(Stage& stage, Options options);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  Stage& stage() noexcept { return stage_; }
  bool headless() const noexcept { return options_.headless; }
  SDL_Renderer* renderer() const noexcept { return renderer_; }
  // Size of the picture the renderer draws, in pixels.
  int outputWidth() const noexcept;
  int outputHeight() const noexcept;

  // One slot each; an empty function clears it.
  void setPointerHandler(std::function<void(const PointerInput&)> handler) {
    pointerHandler_ = std::move(handler);
  }
  // Draws the picture of a frame into the renderer; the window presents it.
  void setDrawHandler(std::function<void()> handler) { drawHandler_ = std::move(handler); }
  // Called when the renderer lost its textures (device or render targets reset).
  void setDeviceResetHandler(std::function<void()> handler) { resetHandler_ = std::move(handler); }

  // Delivers every pending SDL event. False once the user asked to quit.
  bool pumpEvents();
  // Pumps, runs exactly one frame, draws and presents.
  void tick();
  // Pumps, runs the frames due on the clock, and draws and presents when one ran. Returns them.
  int advance();
  // advance() until the user quits or requestQuit() is called.
  void run();
  void requestQuit() noexcept { quit_ = true; }
  bool quitRequested() const noexcept { return quit_; }
  bool active() const noexcept { return active_; }

  // Device facts from SDL: platform, DPI of the first display, its desktop size, the user's
  // preferred languages.
  static void readDeviceFacts(Device& device);

 private:
  void createHeadless();
  void createWindowed();
  void handleEvent(const SDL_Event& event);
  void handleWindowEvent(const SDL_Event& event);
  void handleKey(const SDL_Event& event);
  void handleMouse(const SDL_Event& event);
  void handleFinger(const SDL_Event& event);
  void setActive(bool active);
  void followStageSize();
  void present();
  void sendPointer(PointerInput::Kind kind, int id, double x, double y);
  // Window coordinates to drawing-surface pixels.
  double toOutputX(double x) const;
  double toOutputY(double y) const;

  Stage& stage_;
  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  ListenerHandle resizeListener_;
  std::function<void(const PointerInput&)> pointerHandler_;
  std::function<void()> drawHandler_;
  std::function<void()> resetHandler_;
  std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;
  int nextFinger_ = 1;
  bool mouseDown_ = false;
  bool quit_ = false;
  bool active_ = true;
};

}  // namespace rt
