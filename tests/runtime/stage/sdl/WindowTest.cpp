/*
 * Drives a headless window with made-up SDL events and a hand-moved clock, and checks what reaches
 * the stage and the window's handlers. Pushed events wait in SDL's queue until pumpEvents takes
 * them in order, so a test can push a whole sequence, pump once and compare its log. Frames depend
 * on the manual clock, not on real time. Key codes, device facts and refused sizes have tests of
 * their own.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/lang/Error.hpp"
#include "runtime/stage/KeyboardEvent.hpp"
#include "runtime/stage/sdl/KeyCodes.hpp"
#include "runtime/stage/sdl/Window.hpp"

namespace {

// Members are built in this order and destroyed in reverse, so the window finds its hub, stage and
// clock ready and goes away before them.
struct HeadlessWindow : testing::Test {
  rt::FrameHub hub;
  rt::Stage stage{hub};
  std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>(1000);
  rt::Window window{stage, rt::Window::headlessOptions(320, 200, clock)};

  // SDL copies the event into its queue, so the caller may reuse its variable. The result is 1
  // when queued, 0 when filtered out and negative on failure.
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  void pushKey(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    push(e);
  }
  void pushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    push(e);
  }
};

TEST(KeyCodes, SdlKeysMapToTheRuntimesCodes) {
  // SDL numbers a letter key by its lower-case character, 97 for a, while the runtime's code is
  // the capital's, 65. SDLK_MENU has no code here and gives 0.
  struct Case {
    SDL_Keycode sdl;
    std::uint32_t code;
  } cases[] = {{SDLK_a, 65},      {SDLK_d, 68},    {SDLK_r, 82},     {SDLK_w, 87},      {SDLK_z, 90},
               {SDLK_0, 48},      {SDLK_9, 57},    {SDLK_LEFT, 37},  {SDLK_UP, 38},     {SDLK_RIGHT, 39},
               {SDLK_DOWN, 40},   {SDLK_F1, 112},  {SDLK_F12, 123},  {SDLK_SPACE, 32},  {SDLK_RETURN, 13},
               {SDLK_ESCAPE, 27}, {SDLK_KP_0, 96}, {SDLK_KP_9, 105}, {SDLK_LSHIFT, 16}, {SDLK_MENU, 0}};
  for (const Case& c : cases) EXPECT_EQ(rt::KeyCodes::fromSdl(c.sdl), c.code) << SDL_GetKeyName(c.sdl);
  EXPECT_EQ(rt::KeyCodes::charCodeFromSdl(SDLK_a), std::uint32_t('a'));
  // An arrow key types no character, so its character code is 0 although it has a key code.
  EXPECT_EQ(rt::KeyCodes::charCodeFromSdl(SDLK_LEFT), 0u);
}

TEST_F(HeadlessWindow, KeysReachTheStageAsKeyboardEvents) {
  std::vector<std::string> seen;
  auto record = [&](rt::Event& e) {
    // The cast holds because this listener is added for the two keyboard event types only.
    auto& k = static_cast<rt::KeyboardEvent&>(e);
    seen.push_back(e.type() + " " + std::to_string(k.keyCode()) + (k.repeat() ? " repeat" : ""));
  };
  stage.addEventListener(rt::KeyboardEvent::KEY_DOWN, record);
  stage.addEventListener(rt::KeyboardEvent::KEY_UP, record);
  pushKey(SDL_KEYDOWN, SDLK_LEFT);
  pushKey(SDL_KEYDOWN, SDLK_r, true);
  pushKey(SDL_KEYUP, SDLK_LEFT);
  pushKey(SDL_KEYDOWN, SDLK_F1);
  window.pumpEvents();
  EXPECT_EQ(seen, (std::vector<std::string>{"keyDown 37", "keyDown 82 repeat", "keyUp 37", "keyDown 112"}));
}

TEST_F(HeadlessWindow, FocusChangesSendActivateAndDeactivateOnce) {
  std::string log;
  stage.addEventListener(rt::Stage::ACTIVATE, [&](rt::Event&) { log += "A"; });
  stage.addEventListener(rt::Stage::DEACTIVATE, [&](rt::Event&) { log += "D"; });
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  push(background);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  SDL_Event foreground{};
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  push(foreground);
  window.pumpEvents();
  // Two focus losses and the move to the background make one deactivation; focus gained and the
  // return to the foreground make one activation. Only a change of state is sent.
  EXPECT_EQ(log, "DA");
  EXPECT_TRUE(window.active());
}

TEST_F(HeadlessWindow, MouseAndFingersBecomePointersInOutputPixels) {
  std::vector<std::string> seen;
  window.setPointerHandler([&](const rt::PointerInput& p) {
    const char* kind = p.kind == rt::PointerInput::Kind::Down   ? "down"
                       : p.kind == rt::PointerInput::Kind::Move ? "move"
                                                                : "up";
    seen.push_back(std::string(kind) + " " + std::to_string(p.id) + " " + std::to_string(int(p.x)) + "," +
                   std::to_string(int(p.y)));
  });
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;  // no button held: not a touch
  e.motion.x = 5, e.motion.y = 6;
  push(e);
  // SDL_Event is a union, so it is zeroed before another kind of event is filled in; otherwise old
  // fields would show through in the new one.
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT, e.button.x = 10, e.button.y = 20;
  push(e);
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 15, e.motion.y = 25;
  push(e);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;  // a mouse event made from a finger is not counted twice
  e.button.which = SDL_TOUCH_MOUSEID, e.button.button = SDL_BUTTON_LEFT;
  push(e);
  e = {};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT, e.button.x = 15, e.button.y = 25;
  push(e);
  e = {};
  e.type = SDL_FINGERDOWN;
  // Finger positions are fractions of the window: 0.5 * 320 = 160 and 0.25 * 200 = 50.
  e.tfinger.touchId = 1, e.tfinger.fingerId = 7, e.tfinger.x = 0.5f, e.tfinger.y = 0.25f;
  push(e);
  e.tfinger.fingerId = 8, e.tfinger.x = 0.1f, e.tfinger.y = 0.1f;
  push(e);
  e.type = SDL_FINGERMOTION;
  e.tfinger.fingerId = 7, e.tfinger.x = 0.75f, e.tfinger.y = 0.5f;
  push(e);
  e.type = SDL_FINGERUP;
  // Reuses the event of the last move, so the finger lifts at the same place, 240,100.
  push(e);
  e.type = SDL_FINGERMOTION;  // a finger that is up no longer moves
  push(e);
  window.pumpEvents();
  // The mouse is pointer 0, and SDL's fingers 7 and 8 become pointers 1 and 2 in the order they
  // touch.
  EXPECT_EQ(seen, (std::vector<std::string>{"down 0 10,20", "move 0 15,25", "up 0 15,25", "down 1 160,50",
                                            "down 2 32,20", "move 1 240,100", "up 1 240,100"}));
}

TEST_F(HeadlessWindow, FramesTickAtSixtyHertzOnTheInjectedClock) {
  int frames = 0, draws = 0;
  hub.add("count", [&] { ++frames; });
  window.setDrawHandler([&] { ++draws; });
  // No time has passed on the clock, so no frame is due and nothing is drawn.
  EXPECT_EQ(window.advance(), 0);
  clock->advance(51);  // three frames of 16.7 ms
  EXPECT_EQ(window.advance(), 3);
  EXPECT_EQ(frames, 3);
  // Three frames caught up in one advance are drawn once, after which the draw count is still 1.
  EXPECT_EQ(draws, 1);
  // tick runs one frame and draws it without the clock having moved.
  window.tick();
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(draws, 2);
}

TEST_F(HeadlessWindow, StageSizeStartsAtTheWindowsAndResizeIsSentOnChangeOnly) {
  EXPECT_EQ(stage.stageWidth(), 320);
  EXPECT_EQ(stage.stageHeight(), 200);
  EXPECT_EQ(window.outputWidth(), 320);
  EXPECT_EQ(window.outputHeight(), 200);
  int resizes = 0;
  stage.addEventListener(rt::Stage::RESIZE, [&](rt::Event&) { ++resizes; });
  stage.setStageSize(960, 640);
  stage.setStageSize(960, 640);
  // The second call sets the size already in force and sends nothing.
  EXPECT_EQ(resizes, 1);
}

TEST_F(HeadlessWindow, RendererResetsReachTheResetHandlerAndQuitStopsThePump) {
  int resets = 0;
  window.setDeviceResetHandler([&] { ++resets; });
  SDL_Event e{};
  e.type = SDL_RENDER_DEVICE_RESET;
  push(e);
  e.type = SDL_RENDER_TARGETS_RESET;
  push(e);
  // Resets do not end the pump: it returns false only in the later call, when a quit event is
  // queued.
  EXPECT_TRUE(window.pumpEvents());
  EXPECT_EQ(resets, 2);
  e.type = SDL_QUIT;
  push(e);
  EXPECT_FALSE(window.pumpEvents());
  EXPECT_TRUE(window.quitRequested());
}

TEST(WindowDevice, DeviceFactsComeFromSdl) {
  // The variables removed below can also name a language, and are cleared so that LANG decides.
  setenv("LANG", "de_DE.UTF-8", 1);
  unsetenv("LANGUAGE");
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  rt::FrameHub hub;
  rt::Stage stage{hub};
  rt::Window window{stage, rt::Window::headlessOptions()};
  const rt::Device& device = rt::Device::current();
  EXPECT_EQ(device.manufacturer.rfind("Desktop ", 0), 0u) << device.manufacturer;
  EXPECT_GT(device.fullScreenWidth, 0);
  EXPECT_GT(device.fullScreenHeight, 0);
  EXPECT_GT(device.screenDPI, 0);
  ASSERT_FALSE(device.languages.empty());
  // The encoding is dropped and the underscore becomes a hyphen: de_DE.UTF-8 reads as de-DE.
  EXPECT_EQ(device.languages.front(), "de-DE");
}

TEST(WindowOptions, ABadSizeIsRefused) {
  rt::FrameHub hub;
  rt::Stage stage{hub};
  // A width of 0 is enough to be refused, although the height is 10.
  EXPECT_THROW(rt::Window(stage, rt::Window::headlessOptions(0, 10)), rt::Error);
}

}  // namespace
