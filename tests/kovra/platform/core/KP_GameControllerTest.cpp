/*
 * Tests the controller's binding and start against a bare view container, without a whole game.
 * connect() runs the binding sequence, and the counters show when the hooks were called: at once
 * if the game's view is on a stage, otherwise when it first arrives there. The test parameter
 * picks the back end, and the fixture's helpers turn it into the matching stage, counter and stage
 * pointer, so each test body serves both.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kovra/platform/core/KP_GameController.hpp"
#include "kovra/platform/display/ViewTestSupport.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"
#include "runtime/display/DisplayStage.hpp"

namespace {

using viewtest::errorOf;

class FakeGame : public KP_ViewContainer {
  KOVRA_CLASS("game.gameplay::FakeGame", KP_ViewContainer)
 public:
  FakeGame() : KP_ViewContainer(staticClassInfo()) {}
};

class CountingController : public KP_GameController {
  KOVRA_CLASS("game.controls::CountingController", KP_GameController)
 public:
  int connected = 0, mobile = 0, standard = 0;
  void onConnected() override { ++connected; }
  void addMobileEvents() override { ++mobile; }
  void addStandardEvents() override { ++standard; }
};

// Binds the controller as the game does: game, hook, then the start of the active back end.
void connect(CountingController& controller, FakeGame& game) {
  // Binding comes first because both start methods throw when no game is bound.
  controller.setGameObject(&game);
  controller.onConnected();
  if (KP_View::gpuMode)
    controller.startMobileController();
  else
    controller.startStandardController();
}

class GameController : public testing::TestWithParam<bool> {
 protected:
  viewtest::BackEnd backEnd{GetParam()};
  rt::DisplayStage displayStage{viewtest::gpuEnvironment.runtimeStage()};

  void putOnStage(FakeGame& game) {
    if (GetParam())
      viewtest::Gpu::get().stage().addChild(game.gpuView());
    else
      displayStage.addChild(*game.bmdView());
  }
  void takeOffStage(FakeGame& game) {
    if (GetParam())
      viewtest::Gpu::get().stage().removeChild(game.gpuView());
    else
      displayStage.removeChild(*game.bmdView());
  }
  int added(const CountingController& c) const { return GetParam() ? c.mobile : c.standard; }
  bool stageKnown(const CountingController& c) const {
    return GetParam() ? c.gpuStage() == &viewtest::Gpu::get().stage() : c.bmdStage() == &displayStage;
  }
};

TEST_P(GameController, AGameAlreadyOnStageGetsItsListenersAtOnce) {
  FakeGame game;
  putOnStage(game);
  CountingController controller;
  connect(controller, game);
  EXPECT_EQ(controller.connected, 1);
  EXPECT_EQ(added(controller), 1);
  EXPECT_TRUE(stageKnown(controller));
  EXPECT_EQ(controller.getGameObject<FakeGame>(), &game);
  // The active hook was counted as 1 above, so a sum of 1 means the other one was not called.
  EXPECT_EQ(controller.mobile + controller.standard, 1);  // only the active back end's hook
  takeOffStage(game);
}

TEST_P(GameController, AGameAddedLaterGetsThemOnItsFirstArrivalOnly) {
  FakeGame game;
  CountingController controller;
  connect(controller, game);
  EXPECT_EQ(added(controller), 0);
  // Until the game arrives, the controller knows no stage of either kind.
  EXPECT_EQ(controller.gpuStage(), nullptr);
  EXPECT_EQ(controller.bmdStage(), nullptr);
  putOnStage(game);
  EXPECT_EQ(added(controller), 1);
  EXPECT_TRUE(stageKnown(controller));
  // Leaving and returning must not add the listeners again, or each input would be handled twice.
  takeOffStage(game);
  putOnStage(game);
  EXPECT_EQ(added(controller), 1);
  takeOffStage(game);
}

TEST_P(GameController, AControllerThatEndsStopsWaiting) {
  FakeGame game;
  {
    // The inner scope ends the controller while the game it waits for lives on. The test has no
    // expectation of its own; a listener left behind would be called on a dead object.
    CountingController controller;
    connect(controller, game);
  }
  putOnStage(game);  // would reach the ended controller's listener
  takeOffStage(game);
}

TEST_P(GameController, StartingWithoutAGameIsAnError) {
  // Left unbound on purpose, and both start methods are tried whichever back end is active.
  CountingController controller;
  EXPECT_EQ(errorOf([&] { controller.startMobileController(); }),
            "KP_GameController.startMobileController: no game is bound");
  EXPECT_EQ(errorOf([&] { controller.startStandardController(); }),
            "KP_GameController.startStandardController: no game is bound");
  EXPECT_EQ(errorOf([&] { controller.setGameObject(nullptr); }),
            "KP_GameController.setGameObject: the game is null");
}

// testing::Bool() supplies false and true, so each test runs once on the display-list back end and
// once on the GPU one.
INSTANTIATE_TEST_SUITE_P(BackEnds, GameController, testing::Bool(), viewtest::modeName);

}  // namespace
