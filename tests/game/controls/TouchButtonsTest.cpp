/*
 * Drives the on-screen movement and jump controls with made-up touch events, then checks the keys
 * they set on the game and the frames their buttons show. Each test gets a new pair of controls on
 * the stage, and the events go straight to their handlers. Positions are stage points, so the
 * arrows' origin at (100, 60) or the jump button's at (400, 60) has to be subtracted to get a
 * local one.
 */
#include <memory>

#include "game/GameTestSupport.hpp"
#include "game/controls/JumpButton.hpp"
#include "game/controls/LeftRightButton.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "runtime/gpu/Container.hpp"
#include "runtime/gpu/TouchEvent.hpp"

namespace {

using rt::gpu::TouchPhase;

class TouchButtons : public gametest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    arrows = std::make_unique<LeftRightButton>(*game);
    jump = std::make_unique<JumpButton>(*game);
    arrows->setPosition(100, 60);
    jump->setPosition(400, 60);
    viewtest::Gpu::get().stage().addChild(arrows->gpuView());
    viewtest::Gpu::get().stage().addChild(jump->gpuView());
  }
  // The views leave the stage while their controls still exist, and the controls go before the
  // base class's teardown because they were built on its game.
  void TearDown() override {
    viewtest::Gpu::get().stage().removeChild(arrows->gpuView());
    viewtest::Gpu::get().stage().removeChild(jump->gpuView());
    arrows.reset();
    jump.reset();
    GameTest::TearDown();
  }
  // One finger on the control at a stage point.
  static void touch(KP_ViewContainer& control, TouchPhase phase, double x, double y) {
    auto target = std::make_shared<rt::gpu::Node*>(control.gpuView());
    // The id is 1 in every call, so successive calls read as one finger moving, resting and
    // lifting.
    const rt::gpu::TouchEvent event({rt::gpu::Touch(1, phase, {x, y}, target)});
    if (auto* arrowsControl = dynamic_cast<LeftRightButton*>(&control)) arrowsControl->onTouchButton(event);
    if (auto* jumpControl = dynamic_cast<JumpButton*>(&control)) jumpControl->onTouchButton(event);
  }

  std::unique_ptr<LeftRightButton> arrows;
  std::unique_ptr<JumpButton> jump;
};

TEST_F(TouchButtons, AreOneTouchTargetNamedButtonSoTheCursorLeavesThemAlone) {
  for (KP_ViewContainer* control :
       {static_cast<KP_ViewContainer*>(arrows.get()), static_cast<KP_ViewContainer*>(jump.get())}) {
    auto* node = dynamic_cast<rt::gpu::Container*>(control->gpuView());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->name(), GameController::BUTTON_NAME);
    EXPECT_TRUE(node->touchGroup());
  }
}

TEST_F(TouchButtons, AFingerSlidingAcrossTheArrowsSwitchesAndOffThePairReleases) {
  touch(*arrows, TouchPhase::Began, 100 + 150, 100);  // exactly at the split: left
  EXPECT_TRUE(game->leftKey);
  EXPECT_FALSE(game->rightKey);
  EXPECT_EQ(arrows->leftButton()->currentFrame(), 2u);
  // Still the same press, one pixel past the split: local x is now 151, so left is released as
  // right goes down.
  touch(*arrows, TouchPhase::Moved, 100 + 151, 100);
  EXPECT_FALSE(game->leftKey);
  EXPECT_TRUE(game->rightKey);
  EXPECT_EQ(arrows->leftButton()->currentFrame(), 1u);
  EXPECT_EQ(arrows->rightButton()->currentFrame(), 2u);
  touch(*arrows, TouchPhase::Moved, 100 + 150 + 75 + 9, 100);  // within 10 pixels around
  EXPECT_TRUE(game->rightKey);
  // Counted from 325, an overshoot of 9 still held the key; 12 releases it although the finger has
  // not lifted.
  touch(*arrows, TouchPhase::Moved, 100 + 150 + 75 + 12, 100);
  EXPECT_FALSE(arrows->isPressed());
  EXPECT_FALSE(game->rightKey);
  EXPECT_EQ(arrows->rightButton()->currentFrame(), 1u);
}

TEST_F(TouchButtons, TheResetHintLastsUntilTheNextPressAndKeepsTheKeys) {
  game->rightKey = true;
  arrows->reset();
  EXPECT_TRUE(game->rightKey);
  EXPECT_EQ(arrows->leftButton()->currentFrame(), 2u);
  EXPECT_EQ(arrows->rightButton()->currentFrame(), 2u);
  game->rightKey = false;
  // Local x is 60 - 100 = -40, which still counts as the left arrow. The press ends the hint, so
  // only the pressed side stays on frame 2.
  touch(*arrows, TouchPhase::Began, 60, 100);
  EXPECT_FALSE(arrows->isReset());
  EXPECT_EQ(arrows->leftButton()->currentFrame(), 2u);
  EXPECT_EQ(arrows->rightButton()->currentFrame(), 1u);
  touch(*arrows, TouchPhase::Ended, 60, 100);
  EXPECT_FALSE(game->leftKey);
}

TEST_F(TouchButtons, TheJumpButtonHoldsUpWhileTheFingerStaysNearIt) {
  touch(*jump, TouchPhase::Began, 400, 60);
  EXPECT_TRUE(game->upKey);
  EXPECT_EQ(jump->button()->currentFrame(), 2u);
  touch(*jump, TouchPhase::Moved, 400 + 40 + 9, 60);
  EXPECT_TRUE(game->upKey);
  touch(*jump, TouchPhase::Moved, 400 + 40 + 13, 60);
  EXPECT_FALSE(game->upKey);
  EXPECT_EQ(jump->button()->currentFrame(), 1u);
  // A resting finger back on the button presses it again without a new Began.
  touch(*jump, TouchPhase::Stationary, 400, 60);
  EXPECT_TRUE(game->upKey);
  touch(*jump, TouchPhase::Ended, 400, 60);
  EXPECT_FALSE(game->upKey);
}

}  // namespace
