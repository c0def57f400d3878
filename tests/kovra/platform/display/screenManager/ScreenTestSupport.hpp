#pragma once
// Fake screens, windows and a fader for the screen framework's tests, with a journal of the
// manager's events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kovra/platform/constatns/KP_GlobalConstants.hpp"
#include "kovra/platform/display/ViewTestSupport.hpp"
#include "kovra/platform/display/screenManager/KP_Screen.hpp"
#include "kovra/platform/display/screenManager/KP_ScreenFader.hpp"
#include "kovra/platform/display/screenManager/KP_ScreenManager.hpp"
#include "kovra/platform/display/screenManager/KP_Window.hpp"
#include "kovra/platform/events/KP_FaderEvent.hpp"
#include "kovra/platform/events/KP_GameEvent.hpp"
#include "kovra/platform/events/KP_ScreenEvent.hpp"
#include "kovra/platform/events/KP_WindowEvent.hpp"

namespace screentest {

// A component whose show and hide animations last a given number of frames (0: none).
template <class Base>
class Fake : public Base {
 public:
  int showFrames = 0;
  int hideFrames = 0;
  void ask(const std::string& screen) { this->changeScreen(screen); }
  void open(const std::string& window) { this->openWindow(window); }
  void command(const std::string& type) { this->dispatchGameEvent(type); }

 protected:
  void showAnimation() override {
    if (showFrames > 0) this->tweener().addTimeout(showFrames, [] {});
  }
  void hideAnimation() override {
    if (hideFrames > 0) this->tweener().addTimeout(hideFrames, [] {});
  }
};
using FakeScreen = Fake<KP_Screen>;
using FakeWindow = Fake<KP_Window>;

// Covers the display for `half` frames, then uncovers it for as many.
class FakeFader : public KP_ScreenFader {
 public:
  int half = 3;
  void startFade(KP_Screen* first, KP_Screen* second) override {
    KP_ScreenFader::startFade(first, second);
    tweenPool()->addTimeout(half, [this] {
      middleFade();
      tweenPool()->addTimeout(half, [this] { stopFade(); });
    });
  }
};

inline std::string describe(rt::Event& event) {
  std::string name = "-";
  if (auto* s = dynamic_cast<KP_ScreenEvent*>(&event); s && s->screen) name = s->screen->name();
  if (auto* w = dynamic_cast<KP_WindowEvent*>(&event); w && w->window) name = w->window->name();
  if (auto* f = dynamic_cast<KP_FaderEvent*>(&event); f && f->fader) name = "F";
  return event.type() + ":" + name;
}

// A manager over the headless GPU stage, with screens A, B and Game, windows W1 and W2 and a
// fader filed for B to Game and Game to Game.
struct ScreensTest : testing::Test {
  viewtest::BackEnd backEnd{true};
  std::unique_ptr<KP_ScreenManager> manager;
  FakeScreen a, b, game;
  FakeWindow w1, w2;
  FakeFader fader;
  std::vector<std::string> journal;

  void SetUp() override {
    KP_GlobalConstants::STAGE = &viewtest::Gpu::get().runtimeStage();
    manager = std::make_unique<KP_ScreenManager>();
    manager->registerScreen("A", &a);
    manager->registerScreen("B", &b);
    manager->registerScreen("Game", &game);
    manager->registerWindow("W1", &w1);
    manager->registerWindow("W2", &w2);
    manager->registerFade(&fader, "B", "Game");
    manager->registerFade(&fader, "Game", "Game");
    for (const char* type :
         {KP_ScreenEvent::SHOW_SCREEN, KP_ScreenEvent::HIDE_SCREEN, KP_ScreenEvent::SCREEN_HIDDEN,
          KP_ScreenEvent::SCREEN_SHOWED, KP_WindowEvent::CLOSE_WINDOW, KP_WindowEvent::SHOW_WINDOW,
          KP_WindowEvent::HIDE_WINDOW, KP_WindowEvent::WINDOW_SHOWED, KP_WindowEvent::WINDOW_HIDDEN,
          KP_FaderEvent::START_FADE, KP_FaderEvent::MIDDLE_FADE, KP_FaderEvent::STOP_FADE})
      manager->addEventListener(type, [this](rt::Event& e) { journal.push_back(describe(e)); });
  }
  void TearDown() override {
    manager.reset();
    KP_GlobalConstants::STAGE = nullptr;
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) KP_GlobalConstants::STAGE->frames().tick();
  }
  std::vector<std::string> take() { return std::exchange(journal, {}); }
};

}  // namespace screentest
