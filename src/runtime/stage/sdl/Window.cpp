/*
 * Starts SDL with either a real window or an off-screen surface, then translates between SDL and
 * the Stage. A loop step keeps one order: pending SDL events are handled, the stage's FrameHub
 * runs frames, and present() draws the result. Keys and activation become stage events, while
 * mouse and finger changes go to the pointer handler in output pixels. Window size and stage size
 * follow each other in both directions. SDL expects events to be pumped on the thread that
 * initialised video, so construct and run the window on one thread.
 */
#include "runtime/stage/sdl/Window.hpp"

#include <SDL.h>

#include <algorithm>

#include "runtime/lang/Error.hpp"
#include "runtime/stage/KeyboardEvent.hpp"
#include "runtime/stage/sdl/KeyCodes.hpp"

namespace rt {
namespace {

// The same mask starts, rolls back and shuts down SDL, which keeps its per-subsystem reference
// counts balanced.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

[[noreturn]] void failSdl(const std::string& what) { throw Error(what + ": " + SDL_GetError()); }

}  // namespace

Window::Window(Stage& stage, Options options) : stage_(stage), options_(std::move(options)) {
  if (options_.width <= 0 || options_.height <= 0)
    throw Error("Window: size must be positive, not " + std::to_string(options_.width) + " by " +
                std::to_string(options_.height));
  if (options_.headless) {
    // SDL chooses its driver during initialisation, so the hints must come before
    // SDL_InitSubSystem. Override priority makes them win over environment variables.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  }
  // Fingers and the mouse are separate pointers; neither is turned into the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(kSubsystems) != 0) failSdl("SDL could not start");
  try {
    if (options_.headless)
      createHeadless();
    else
      createWindowed();
  } catch (...) {
    // The destructor does not run when a constructor throws, so whatever was created so far is
    // released here.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
    throw;
  }
  readDeviceFacts(Device::current());
  if (options_.clock) stage_.frames().setClock(options_.clock);
  // The first size is set before the RESIZE listener exists, so it cannot call back into
  // followStageSize().
  stage_.setStageSize(options_.width, options_.height);
  resizeListener_ = stage_.addEventListener(Stage::RESIZE, [this](Event&) { followStageSize(); });
}

Window::~Window() {
  // The listener captures `this`, so it must be gone before the members it uses are torn down.
  resizeListener_.remove();
  // The renderer goes before the surface or window it draws into.
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(kSubsystems);
}

void Window::createHeadless() {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) failSdl("Window: no surface for the headless renderer");
  // The software renderer only borrows the surface; the Window keeps ownership and frees it later.
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) failSdl("Window: no software renderer");
}

void Window::createWindowed() {
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options_.width, options_.height, SDL_WINDOW_RESIZABLE);
  if (!window_) failSdl("Window: SDL could not open a window");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  // A machine without a usable accelerated driver still gets a picture through SDL's software
  // renderer.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) failSdl("Window: no renderer");
}

int Window::outputWidth() const noexcept {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Window::outputHeight() const noexcept {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

bool Window::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
  return !quit_;
}

void Window::tick() {
  // The result is ignored: a frame runs and is presented even after a quit request.
  pumpEvents();
  stage_.frames().tick();
  present();
}

int Window::advance() {
  pumpEvents();
  int frames = stage_.frames().advance();
  // Several due frames share one picture: with 3 due, 3 run and present() is called once.
  if (frames > 0) present();
  return frames;
}

void Window::run() {
  while (!quit_) {
    // With no frame due, a 1 ms sleep keeps the loop from spinning a whole core.
    if (advance() == 0) SDL_Delay(1);
  }
}

void Window::present() {
  if (drawHandler_) {
    drawHandler_();
  } else {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  if (window_) SDL_RenderPresent(renderer_);
}

void Window::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setActive(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setActive(true);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handleKey(event);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      handleMouse(event);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      handleFinger(event);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      if (resetHandler_) resetHandler_();
      break;
    default:
      break;
  }
}

void Window::handleWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      setActive(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      setActive(false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The event carries the new width and height in window coordinates, not output pixels.
      if (window_) stage_.setStageSize(event.window.data1, event.window.data2);
      break;
    default:
      break;
  }
}

// Focus and app lifecycle events both end here, so losing focus and then entering the background
// sends one DEACTIVATE. Since active_ starts true, a first focus gain sends nothing. The flag
// changes before the dispatch, so listeners calling active() see the new state.
void Window::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  stage_.dispatchEvent(Event(active ? Stage::ACTIVATE : Stage::DEACTIVATE));
}

void Window::followStageSize() {
  if (!window_) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // The comparison ends the loop between the two sizes. After the user drags the window to 800 by
  // 600 the stage already matches and nothing happens; only a size set by the program reaches
  // SDL_SetWindowSize.
  if (w != stage_.stageWidth() || h != stage_.stageHeight())
    SDL_SetWindowSize(window_, stage_.stageWidth(), stage_.stageHeight());
}

void Window::handleKey(const SDL_Event& event) {
  const SDL_KeyboardEvent& key = event.key;
  // A held key arrives as further KEY_DOWN events with the repeat argument true. The character
  // code ignores modifiers, so listeners must combine it with the flags set below.
  KeyboardEvent e(event.type == SDL_KEYDOWN ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP,
                  KeyCodes::fromSdl(key.keysym.sym), KeyCodes::charCodeFromSdl(key.keysym.sym),
                  key.repeat != 0);
  e.shiftKey = (key.keysym.mod & KMOD_SHIFT) != 0;
  e.ctrlKey = (key.keysym.mod & KMOD_CTRL) != 0;
  e.altKey = (key.keysym.mod & KMOD_ALT) != 0;
  stage_.dispatchEvent(e);
}

void Window::handleMouse(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) {
    // Motion counts only during a left-button drag, and mouse events SDL made from touches are
    // dropped.
    if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
    sendPointer(PointerInput::Kind::Move, 0, toOutputX(event.motion.x), toOutputY(event.motion.y));
    return;
  }
  const SDL_MouseButtonEvent& button = event.button;
  if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
  bool down = event.type == SDL_MOUSEBUTTONDOWN;
  // A second press without a release, or a release without a press, is ignored, so Down and Up for
  // pointer 0 strictly alternate.
  if (down == mouseDown_) return;
  mouseDown_ = down;
  sendPointer(down ? PointerInput::Kind::Down : PointerInput::Kind::Up, 0, toOutputX(button.x),
              toOutputY(button.y));
}

void Window::handleFinger(const SDL_Event& event) {
  const SDL_TouchFingerEvent& finger = event.tfinger;
  // Finger ids are unique only within one touch device, so the device id is part of the key.
  auto key =
      std::make_pair(static_cast<std::int64_t>(finger.touchId), static_cast<std::int64_t>(finger.fingerId));
  // SDL gives finger positions as fractions of the window: 0.5 on an output 960 pixels wide
  // becomes 480.
  double x = finger.x * outputWidth(), y = finger.y * outputHeight();
  auto found = fingers_.find(key);
  if (event.type == SDL_FINGERDOWN) {
    if (found != fingers_.end()) return;
    // Ids are not reused: if fingers 1 and 2 touch and 1 lifts and touches again, it becomes 3.
    int id = nextFinger_++;
    fingers_.emplace(key, id);
    sendPointer(PointerInput::Kind::Down, id, x, y);
    return;
  }
  if (found == fingers_.end()) return;
  // The id is copied first because erasing the entry invalidates `found`.
  int id = found->second;
  if (event.type == SDL_FINGERUP) {
    fingers_.erase(found);
    sendPointer(PointerInput::Kind::Up, id, x, y);
  } else {
    sendPointer(PointerInput::Kind::Move, id, x, y);
  }
}

void Window::sendPointer(PointerInput::Kind kind, int id, double x, double y) {
  if (pointerHandler_) pointerHandler_(PointerInput{kind, id, x, y});
}

// Scales by output size over window size: x = 100 in a window 960 wide with 1920 output pixels
// gives 200. Headless coordinates are already pixels, and a zero width returns x unchanged instead
// of dividing by it.
double Window::toOutputX(double x) const {
  if (!window_) return x;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w > 0 ? x * outputWidth() / w : x;
}

double Window::toOutputY(double y) const {
  if (!window_) return y;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h > 0 ? y * outputHeight() / h : y;
}

// A failed DPI or display query leaves that field of `device` as it was, but the language list is
// always rebuilt.
void Window::readDeviceFacts(Device& device) {
  std::string platform = SDL_GetPlatform();
  device.manufacturer =
      platform == "Android" || platform == "iOS" ? platform + " SDL" : "Desktop " + platform;
  float ddpi = 0, hdpi = 0, vdpi = 0;
  if (SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) == 0 && hdpi > 0) device.screenDPI = hdpi;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    device.fullScreenWidth = mode.w;
    device.fullScreenHeight = mode.h;
  }
  device.languages.clear();
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // The array ends at an entry with a null language and is released by one SDL_free. Language
    // "en" with country "US" becomes "en-US"; without a country the tag stays "en".
    for (SDL_Locale* l = locales; l->language; ++l) {
      std::string tag = l->language;
      if (l->country) tag += std::string("-") + l->country;
      device.languages.push_back(tag);
    }
    SDL_free(locales);
  }
}

}  // namespace rt
