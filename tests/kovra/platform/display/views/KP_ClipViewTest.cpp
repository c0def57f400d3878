/*
 * Checks how clip views step, pick frames, run frame actions, change state and return to their
 * pool, on both back ends. Scene gives each test a root on the stage with a controller, and step
 * calls the controller's update. Tests that make only a BackEnd work with clips off the stage,
 * where frames change by direct calls alone. Many expected numbers rest on one rule: the first
 * step after a clip arrives moves nothing, and a frame's action runs in the step that leaves the
 * frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kovra/platform/display/ViewTestSupport.hpp"
#include "kovra/platform/display/views/KP_ClipController.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"

namespace {

using viewtest::BackEnd;
using viewtest::errorOf;

// A level object owning a clip view, made and destroyed by game code.
class Coin : public KP_ViewContainer {
  KOVRA_CLASS("game.objects::Coin", KP_ViewContainer)
 public:
  // The clip is made before the Coin is on a stage, so it meets a controller only once the Coin is
  // added to a scene.
  Coin() : KP_ViewContainer(staticClassInfo()) { clip = createClipView(viewtest::kLamp); }
  KP_ClipView* clip;
};

// A root container with a controller, on the stage of the active back end.
struct Scene {
  explicit Scene(bool gpu) : backEnd(gpu) {
    root = KP_ViewContainer::create();
    // The controller exists before a test adds its first clip, so that clip registers on arrival.
    controller = std::make_unique<KP_ClipController>(*root);
    if (gpu)
      viewtest::Gpu::get().stage().addChild(root->gpuView());
    else
      displayStage.addChild(*root->bmdView());
  }
  ~Scene() {
    // Clips are removed while the controller still exists, as members are destroyed only after
    // this body.
    root->removeAll(true);
    root->dispose();
  }
  void step(int times = 1) {
    for (int i = 0; i < times; ++i) controller->update();
  }

  BackEnd backEnd;
  rt::Stage runtime;
  rt::DisplayStage displayStage{runtime};
  KP_ViewContainer* root;
  std::unique_ptr<KP_ClipController> controller;
};

class KP_ClipViewModes : public testing::TestWithParam<bool> {};

// Which of the first twelve steps after a clip reaches the stage move it on.
TEST_P(KP_ClipViewModes, CadenceOfTheFirstStepsByFps) {
  struct Case {
    int fps;
    std::vector<int> advancing;
  };
  // The lists fit a count that grows by fps/60 from the second step on and moves the clip when it
  // reaches 1. At 45 fps it stands at 0.75 after step 2 and 1.5 after step 3, which advances and
  // leaves 0.5; steps 4 and 5 advance too and leave 0, so step 6 does not.
  const Case cases[] = {
      {60, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {45, {3, 4, 5, 7, 8, 9, 11, 12}},
      {30, {3, 5, 7, 9, 11}},
      {20, {4, 7, 10}},
      {120, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},  // never more than a frame a step
  };
  for (const Case& c : cases) {
    // A new scene for each case lets the clip arrive afresh, with no count carried over from the
    // previous rate.
    Scene scene(GetParam());
    KP_ClipView* clip = scene.root->createClipView(viewtest::kLamp, false, c.fps);
    std::vector<int> advancing;
    for (int step = 1; step <= 12; ++step) {
      const std::uint32_t before = clip->currentFrame();
      scene.step();
      // The lamp has 3 frames, so going from 3 back to 1 counts as an advance as well.
      if (clip->currentFrame() != before) advancing.push_back(step);
    }
    EXPECT_EQ(advancing, c.advancing) << c.fps << " fps";
  }
}

TEST_P(KP_ClipViewModes, AnFpsThatIsNotPositiveRunsAtOne) {
  for (int fps : {0, -1}) {
    Scene scene(GetParam());
    KP_ClipView* clip = scene.root->createClipView(viewtest::kLamp, false, fps);
    EXPECT_EQ(clip->fps(), 1);
    // At 1 fps the 60 steps are the arrival plus 59 sixtieths of a frame, just short of a move;
    // the next two take it past a whole frame.
    scene.step(60);
    EXPECT_EQ(clip->currentFrame(), 1u);
    scene.step(2);
    EXPECT_EQ(clip->currentFrame(), 2u);
  }
}

TEST_P(KP_ClipViewModes, FramePickingClampsAndWrapsOnlyWhenAsked) {
  BackEnd backEnd(GetParam());
  KP_ClipView* clip = KP_ClipView::create(viewtest::kLamp);
  struct Case {
    const char* what;
    std::function<void()> run;
    std::uint32_t frame;
  };
  // The cases run in order on one clip, and each starts from the frame the one before left: 99
  // clamps to 3, where nextFrame stays, and prevFrame then gives 2. Repeat stays on once it is
  // set, so moving or inserting a case changes what later ones expect.
  const Case cases[] = {
      {"gotoAndStop(0)", [&] { clip->gotoAndStop(0); }, 1},
      {"gotoAndStop(99)", [&] { clip->gotoAndStop(99); }, 3},
      {"nextFrame at the last frame", [&] { clip->nextFrame(); }, 3},
      {"prevFrame", [&] { clip->prevFrame(); }, 2},
      {"currentFrame = 0", [&] { clip->setCurrentFrame(0); }, 1},
      {"prevFrame at frame 1", [&] { clip->prevFrame(); }, 1},
      {"prevFrame at frame 1, repeating",
       [&] {
         GetParam() ? clip->gpuClip()->setRepeat(true) : clip->bmdClip()->setRepeat(true);
         clip->prevFrame();
       },
       3},
      {"nextFrame at the last frame, repeating", [&] { clip->nextFrame(); }, 1},
      {"gotoAndPlay(2)", [&] { clip->gotoAndPlay(2); }, 2},
      {"currentState = 1 restarts the state", [&] { clip->setCurrentState(1); }, 1},
      {"currentState = 2 is ignored", [&] { clip->setCurrentState(2); }, 1},
  };
  for (const Case& c : cases) {
    c.run();
    EXPECT_EQ(clip->currentFrame(), c.frame) << c.what;
  }
  // The clip was last set playing by gotoAndPlay, so it has to be stopped again before the restart
  // of the state can show that it does not start the clip.
  clip->gotoAndStop(2);
  clip->setCurrentState(1);  // stays stopped
  EXPECT_EQ(GetParam() ? clip->gpuClip()->stopped() : clip->bmdClip()->stopped(), true);
  clip->dispose();
}

TEST_P(KP_ClipViewModes, AFrameChangeShowsThatFramesPicture) {
  BackEnd backEnd(GetParam());
  KP_ClipView* clip = KP_ClipView::create(viewtest::kLamp);
  clip->stop();
  bool ran = false;
  clip->addFrameAction(2, [&] { ran = true; });
  clip->setCurrentFrame(2);
  EXPECT_FALSE(ran);  // jumps run no action
  // Frames count from 1 but the art and the colours from 0, so frame 2 is Lamp01 and
  // kLampColors[1].
  if (GetParam())
    EXPECT_EQ(clip->gpuClip()->texture(), KP_GpuAssets::getTextureByName("Lamp01"));
  else
    EXPECT_EQ(clip->bmdClip()->canvas()->bitmapData()->getPixel32(1, 1), viewtest::kLampColors[1]);
  clip->dispose();
}

TEST_P(KP_ClipViewModes, ReverseComesFromFrameOneToTheLast) {
  Scene scene(GetParam());
  KP_ClipView* clip = scene.root->createClipView(viewtest::kLamp);
  clip->setReverse(true);
  // The first step is the arrival; the second goes back from frame 1 and wraps to 3.
  scene.step(2);
  EXPECT_EQ(clip->currentFrame(), 3u);
  scene.step();
  EXPECT_EQ(clip->currentFrame(), 2u);
}

TEST_P(KP_ClipViewModes, AnActionThatStopsItsClipRunsAgainAfterPlay) {
  Scene scene(GetParam());
  KP_ClipView* clip = scene.root->createClipView(viewtest::kLamp);
  int runs = 0;
  clip->addFrameAction(2, [&] {
    ++runs;
    clip->stop();
  });
  scene.step(3);  // arrives, shows 2, then runs frame 2's action on leaving it
  EXPECT_EQ(clip->currentFrame(), 2u);
  EXPECT_EQ(runs, 1);
  scene.step(3);
  EXPECT_EQ(runs, 1);
  // The action runs before the clip moves on and stops it there, so each play runs it once more
  // and the frame stays 2.
  clip->play();
  scene.step();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(clip->currentFrame(), 2u);
}

TEST_P(KP_ClipViewModes, AClipOffTheStageNeverAdvances) {
  BackEnd backEnd(GetParam());
  KP_ClipView* clip = KP_ClipView::create(viewtest::kLamp);
  // onEnterFrame is called directly because no controller would step a clip that is off the stage.
  for (int i = 0; i < 5; ++i) clip->onEnterFrame();
  EXPECT_EQ(clip->currentFrame(), 1u);
  clip->dispose();
}

// The explosion's last frame disposes its own view: the view's node leaves its container and
// the controller, the view stays listed until its container removes it, and the step touches
// nothing afterwards, even when the action hands the same pooled view out again at once.
TEST_P(KP_ClipViewModes, ALastFrameActionThatDisposesItsClip) {
  Scene scene(GetParam());
  KP_ClipView* clip = scene.root->createClipView(viewtest::kLamp);
  KP_ClipView* reborn = nullptr;
  clip->addFrameAction(3, [&] {
    clip->dispose();
    reborn = scene.root->createClipView(viewtest::kLamp);
  });
  // Arrival, frame 2, frame 3, then the step that leaves frame 3 and runs its action.
  scene.step(4);
  ASSERT_NE(reborn, nullptr);
  EXPECT_EQ(reborn, clip);  // the pool handed the disposed view straight back
  EXPECT_EQ(reborn->currentFrame(), 1u);
  EXPECT_EQ(scene.controller->numClips(), 1u);
  EXPECT_EQ(scene.root->numChildren(), 2u);  // the disposed view stayed listed, then was added again
  EXPECT_EQ(
      GetParam() ? scene.root->gpuContainer()->numChildren() : scene.root->bmdContainer()->numChildren(), 1u);
  // Arrival and one advance give frame 2. Had the pass that created the clip also stepped it, that
  // would have been its arrival and these two steps would show frame 3.
  scene.step(2);
  EXPECT_EQ(reborn->currentFrame(), 2u);
}

TEST_P(KP_ClipViewModes, AnActionThatDestroysItsClipsOwner) {
  Scene scene(GetParam());
  auto coin = std::make_unique<Coin>();
  scene.root->addView(coin.get());
  KP_ClipView* spare = coin->createClipView(viewtest::kLamp);
  // The action gives its clip back and destroys the clip's owner while the step that called it is
  // still running, so the step must use neither afterwards.
  coin->clip->addFrameAction(2, [&] {
    coin->clip->removeFromParent(true);
    coin.reset();
  });
  scene.step(3);
  EXPECT_EQ(coin, nullptr);
  EXPECT_EQ(scene.root->numChildren(), 0u);
  EXPECT_EQ(scene.controller->numClips(), 0u);
  // The owner's children keep their released nodes but no longer name the ended owner.
  EXPECT_EQ(spare->parent(), nullptr);
  EXPECT_EQ(GetParam() ? static_cast<const void*>(spare->gpuView()->parent()) : spare->bmdView()->parent(),
            nullptr);
  // The Coin's end only detached this clip, so the test gives it back itself.
  spare->dispose();
}

TEST_P(KP_ClipViewModes, AnActionThatDisposesAnotherClipKeepsItFromBeingStepped) {
  Scene scene(GetParam());
  KP_ClipView* first = scene.root->createClipView(viewtest::kLamp);
  KP_ClipView* second = scene.root->createClipView(viewtest::kLamp);
  second->gotoAndPlay(2);
  // first is stepped before second, so in the third pass second is disposed before its turn comes.
  // The pass has to skip it and still let first go on to frame 3.
  first->addFrameAction(2, [&] { second->removeFromParent(true); });
  scene.step(3);
  EXPECT_FALSE(second->hasView());
  EXPECT_EQ(scene.controller->numClips(), 1u);
  EXPECT_EQ(first->currentFrame(), 3u);
}

TEST_P(KP_ClipViewModes, DisposeLeavesTheChildListRemoveFromParentDoesBoth) {
  Scene scene(GetParam());
  KP_ClipView* clip = scene.root->createClipView(viewtest::kLamp);
  clip->dispose();
  EXPECT_EQ(scene.root->numChildren(), 1u);
  EXPECT_EQ(clip->parent(), nullptr);
  EXPECT_EQ(
      GetParam() ? scene.root->gpuContainer()->numChildren() : scene.root->bmdContainer()->numChildren(), 0u);
  EXPECT_EQ(scene.controller->numClips(), 0u);
  // dispose took the node away but left the view in the root's list; that entry must go before the
  // second half, which expects the list to end up empty.
  scene.root->removeView(clip);

  KP_ClipView* other = scene.root->createClipView(viewtest::kLamp);
  other->removeFromParent(true);
  EXPECT_EQ(scene.root->numChildren(), 0u);
  EXPECT_FALSE(other->hasView());
}

TEST_P(KP_ClipViewModes, PoolAndFramesOfAClass) {
  BackEnd backEnd(GetParam());
  KP_ClipView* first = KP_ClipView::create(viewtest::kLamp);
  KP_ClipView* second = KP_ClipView::create(viewtest::kLamp);
  first->dispose();
  // Views of all classes share one pool: the view that just showed the lamp comes back for
  // StarSlot and must drop its three old frames for the two new ones.
  KP_ClipView* third = KP_ClipView::create(viewtest::kStarSlot);
  EXPECT_EQ(third, first);
  // "StarSlot" has two frames of its own; the three of "StarSlotBig" are not among them.
  EXPECT_EQ(third->totalFrames(), 2u);
  EXPECT_EQ(third->currentFrame(), 1u);
  EXPECT_EQ(KP_ClipView::createByName("StarSlotBig")->totalFrames(), 3u);

  const std::string empty = GetParam() ? "Empty texture array: no frames are registered for \"Ghost\""
                                       : "Невозможно найти объект с именем Ghost";
  third->dispose();
  EXPECT_EQ(errorOf([] { KP_ClipView::create(viewtest::kGhost); }), empty);
  EXPECT_EQ(errorOf([] { KP_ClipView::createByName("Nowhere"); }), "Невозможно найти класс с именем Nowhere");
  KP_ViewContainer* box = KP_ViewContainer::create();
  EXPECT_NE(errorOf([&] { box->createClipView(viewtest::kGhost); }), "");
  // A failed creation must not leave a half-made view among the container's children.
  EXPECT_EQ(box->numChildren(), 0u);
  EXPECT_EQ(KP_ClipView::create(viewtest::kLamp), third);  // the failures took nothing from the pool
  box->dispose();
  second->dispose();
  third->dispose();
}

TEST_P(KP_ClipViewModes, StatesCarryTheirOwnFramesFpsAndActions) {
  Scene scene(GetParam());
  KP_ClipView* clip = scene.root->createClipView(viewtest::kLamp);
  bool lampAction = false;
  clip->addFrameAction(2, [&] { lampAction = true; });
  KP_ClipState* big = clip->addState(viewtest::kStarSlotBig, 30);
  EXPECT_EQ(big->totalFrames(), 3u);
  // Adding a state does not switch to it.
  EXPECT_EQ(clip->currentState(), 1u);
  clip->setCurrentState(2);
  EXPECT_EQ(clip->fps(), 30);
  EXPECT_EQ(clip->totalFrames(), 3u);
  // At 30 fps the clip shows frame 2 at step 3 and leaves it at step 5, so six steps would have
  // run an action on that frame.
  scene.step(6);
  EXPECT_FALSE(lampAction);  // the action belongs to state 1
  clip->setCurrentState(1);
  // The clip is already on the stage and restarts at frame 1 without a new arrival step: one step
  // shows frame 2, the next runs its action.
  scene.step(2);
  EXPECT_TRUE(lampAction);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, KP_ClipViewModes, testing::Bool(), viewtest::modeName);

}  // namespace
