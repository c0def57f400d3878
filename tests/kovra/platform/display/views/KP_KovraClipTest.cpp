/*
 * Checks how a clip built from one view per bone moves through its frames and states. Each test
 * sets up a BoneScene, a new one per case in the table tests, and drives it with scene.step() or
 * direct calls, then reads the frame counter and the bones' positions. The counter names the frame
 * the next step will show, so after a playing step it has already moved past the pose on the
 * screen. The later tests follow the clip off the stage, through disposal in the middle of a pass,
 * and into the pools that its bone views come from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BoneTestSupport.hpp"
#include "kovra/platform/display/objects/KP_GpuSprite.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"

namespace {

using bonetest::BoneScene;
using bonetest::kArm;
using bonetest::kBody;
using bonetest::kEye;
using viewtest::errorOf;

// "waver", state 1 (5 frames): the body's y is 0, -1, -2, -3, -4. State 2 (7 frames): the
// body at 0, the arm at 0, -30, -60, -90, -60, -30, 0 degrees.

TEST(KP_KovraClip, IsBuiltWithOneViewPerBoneInTheArtsStackingOrderOnFrameOneOfStateOne) {
  BoneScene scene;
  KP_KovraClip& clip = *scene.clip;
  ASSERT_EQ(clip.bones().size(), 3u);
  EXPECT_EQ(clip.numChildren(), 3u);
  // bones() and the child list both run from the bottom up, so index 0 is the body and index 2 the
  // eye in either.
  EXPECT_EQ(clip.getViewAt(0), clip.bones()[kBody]);
  EXPECT_EQ(clip.getViewAt(2), clip.bones()[kEye]);
  EXPECT_NE(dynamic_cast<KP_SpriteView*>(clip.bones()[kBody]), nullptr);
  EXPECT_NE(dynamic_cast<KP_SpriteView*>(clip.bones()[kArm]), nullptr);
  // The eye is a clip with frames of its own, while the other two bones are plain sprites; the
  // stage test below depends on that difference.
  EXPECT_NE(dynamic_cast<KP_ClipView*>(clip.bones()[kEye]), nullptr);
  EXPECT_NEAR(clip.bones()[kEye]->rotation(), 90, 1e-9);
  EXPECT_EQ(clip.bones()[kEye]->x(), 4);
  EXPECT_EQ(clip.bones()[kArm]->y(), -20);

  EXPECT_EQ(clip.currentState(), 1u);
  EXPECT_EQ(clip.currentFrame(), 1u);
  // The total belongs to the current state: 5 here, 7 once state 2 is current.
  EXPECT_EQ(clip.totalFrames(), 5u);
  EXPECT_EQ(clip.totalStates(), 2u);
  EXPECT_FALSE(clip.stopped);
  EXPECT_FALSE(clip.tweenMode());
  // The default length of a blend in steps. The edge case that cuts a blend short counts on these
  // 8 steps.
  EXPECT_EQ(clip.changeStateTime, 8u);
  EXPECT_EQ(clip.clipController(), scene.controller.get());
  // A rate cannot be set on this kind of clip: 30 goes in and 0 is read back. It advances one
  // frame per controller step instead.
  clip.setFps(30);
  EXPECT_EQ(clip.fps(), 0);
}

TEST(KP_KovraClip, RefusesAnUnknownAnimationAndABoneWithoutArt) {
  BoneScene scene;
  EXPECT_EQ(errorOf([] { KP_KovraClip::make("nothing"); }),
            "KP_KovraClip: no animation is registered under \"nothing\"");
  // Parsing stands outside errorOf, so it has to succeed even though GhostBone has no art. The gap
  // shows only when make() builds the bone views, and the message has to name that bone and not
  // BoneBody, which can be built.
  KP_AnimationFactory::parseFromXML(
      "ghostly",
      rt::XmlDocument::parse("<a><s l='1'>"
                             "<BoneBody type='Sprite'><k l='1' x='0' y='0' r='0' sx='1' sy='1'/></BoneBody>"
                             "<GhostBone type='Sprite'><k l='1' x='0' y='0' r='0' sx='1' sy='1'/></GhostBone>"
                             "</s></a>",
                             "ghostly.xml"));
  EXPECT_EQ(errorOf([] { KP_KovraClip::make("ghostly"); }), "Невозможно найти класс с именем GhostBone");
}

TEST(KP_KovraClip, EachStepShowsTheCurrentFrameThenMovesOnOneFrame) {
  struct Shown {
    double bodyY;
    // The counter after the step, which is the frame the following step will show.
    std::uint32_t next;
  };
  struct Case {
    bool reverse;
    std::vector<Shown> steps;
  };
  for (const Case& c : std::vector<Case>{
           // Frame 1 is on the screen for two steps: construction, then the first step.
           {false, {{0, 2}, {-1, 3}, {-2, 4}, {-3, 5}, {-4, 1}, {0, 2}}},
           {true, {{0, 5}, {-4, 4}, {-3, 3}, {-2, 2}, {-1, 1}, {0, 5}}},
       }) {
    BoneScene scene;
    // Reversing before the first step does not skip frame 1. The step shows it (y 0) and moves the
    // counter from 1 round to 5, so the next step gives y -4.
    scene.clip->setReverse(c.reverse);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      scene.step();
      EXPECT_EQ(scene.bodyY(), c.steps[i].bodyY) << "reverse " << c.reverse << ", step " << i + 1;
      EXPECT_EQ(scene.clip->currentFrame(), c.steps[i].next) << "reverse " << c.reverse << ", step " << i + 1;
    }
  }
}

TEST(KP_KovraClip, AnActionThatStopsTheClipKeepsItsFrameOffTheScreenAndTheCounterOnIt) {
  struct Case {
    std::uint32_t frame;
    // The pose of the frame before the action's: stopping on frame 3 leaves frame 2's -1, stopping
    // on frame 5 leaves frame 4's -3.
    double bodyYOnScreen;
    bool isLastFrame;
  };
  for (const Case& c : std::vector<Case>{{3, -1, false}, {5, -3, true}}) {
    BoneScene scene;
    int runs = 0;
    scene.clip->addFrameAction(c.frame, [&] {
      ++runs;
      scene.clip->stop();
    });
    // More steps than are needed to reach the action. With frame 3, steps 1 and 2 show frames 1
    // and 2, step 3 runs the action, and the other five do nothing. Had the clip gone on, step 8
    // would have run the action again.
    scene.step(8);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(scene.clip->stopped);
    EXPECT_EQ(scene.clip->currentFrame(), c.frame);
    EXPECT_EQ(scene.bodyY(), c.bodyYOnScreen);
    // The answer goes by the counter and not by the pose: with the counter on 5 it is true
    // although the screen still shows frame 4.
    EXPECT_EQ(scene.clip->isLastFrame(), c.isLastFrame);
    // Played again, the same action runs before the clip can leave the frame.
    scene.clip->play();
    scene.step();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(scene.bodyY(), c.bodyYOnScreen);
  }
}

TEST(KP_KovraClip, ShowingAFrameRunsItsActionAndDrawsThePoseOnlyWhenTheClipIsNotStoppedAfterIt) {
  enum class Op { GotoAndStop, GotoAndPlay, CurrentFrame };
  struct Case {
    std::string what;
    bool stoppedBefore, withAction;
    Op op;
    // Here 0 means that frame 1's pose was left alone, and -3 that frame 4 was drawn.
    double bodyY;
    bool stoppedAfter;
  };
  for (const Case& c : std::vector<Case>{
           {"gotoAndStop on a stopped clip", true, true, Op::GotoAndStop, 0, true},
           {"gotoAndStop on a playing clip", false, true, Op::GotoAndStop, -3, true},
           {"gotoAndStop without an action", true, false, Op::GotoAndStop, -3, true},
           {"gotoAndPlay on a stopped clip", true, true, Op::GotoAndPlay, 0, false},
           {"currentFrame on a playing clip", false, true, Op::CurrentFrame, -3, false},
       }) {
    BoneScene scene;
    KP_KovraClip& clip = *scene.clip;
    int runs = 0;
    if (c.withAction) clip.addFrameAction(4, [&] { ++runs; });
    clip.stopped = c.stoppedBefore;
    // The stopped flag is read after the action but before the call sets its own value. So
    // gotoAndStop(4) on a playing clip draws -3 and then stops, while gotoAndPlay(4) on a stopped
    // clip sets it playing but leaves y at 0. Without an action the pose is drawn even on a
    // stopped clip.
    if (c.op == Op::GotoAndStop) clip.gotoAndStop(4);
    if (c.op == Op::GotoAndPlay) clip.gotoAndPlay(4);
    if (c.op == Op::CurrentFrame) clip.setCurrentFrame(4);
    EXPECT_EQ(runs, c.withAction ? 1 : 0) << c.what;
    EXPECT_EQ(scene.bodyY(), c.bodyY) << c.what;
    EXPECT_EQ(clip.stopped, c.stoppedAfter) << c.what;
    // The counter moves to 4 in every case, also where the pose was not drawn.
    EXPECT_EQ(clip.currentFrame(), 4u) << c.what;
  }
}

TEST(KP_KovraClip, FramesAreClampedAndWrapOnlyWithRepeat) {
  enum class Op { Next, Prev, GotoAndStop };
  struct Case {
    std::uint32_t from;
    Op op;
    // Read by GotoAndStop alone; the other rows put 0 here.
    std::uint32_t argument;
    bool repeat;
    std::uint32_t to;
    double bodyY;
  };
  for (const Case& c : std::vector<Case>{
           {5, Op::Next, 0, false, 5, -4},
           {5, Op::Next, 0, true, 1, 0},
           {1, Op::Prev, 0, false, 1, 0},
           {1, Op::Prev, 0, true, 5, -4},
           {2, Op::Next, 0, false, 3, -2},
           {3, Op::Prev, 0, false, 2, -1},
           {3, Op::GotoAndStop, 0, false, 1, 0},
           {3, Op::GotoAndStop, 99, false, 5, -4},
       }) {
    BoneScene scene;
    KP_KovraClip& clip = *scene.clip;
    // No step is taken, so the counter and the pose both stand on this frame when the operation
    // starts.
    clip.setCurrentFrame(c.from);
    // Decides what happens at the ends: from frame 5, nextFrame() stays on 5 without it and goes
    // to 1 with it. A frame number outside the range given to gotoAndStop() is clamped, 0 to 1 and
    // 99 to 5.
    clip.repeat = c.repeat;
    if (c.op == Op::Next) clip.nextFrame();
    if (c.op == Op::Prev) clip.prevFrame();
    if (c.op == Op::GotoAndStop) clip.gotoAndStop(c.argument);
    EXPECT_EQ(clip.currentFrame(), c.to) << "from " << c.from;
    EXPECT_EQ(scene.bodyY(), c.bodyY) << "from " << c.from;
  }
}

TEST(KP_KovraClip, AChangeOfStateBlendsFromTheFrameAfterTheOneOnTheScreen) {
  BoneScene scene;
  KP_KovraClip& clip = *scene.clip;
  clip.changeStateTime = 5;
  int frameOneRuns = 0;
  // Registered for state 2 while state 1 is still current, so the last argument, not the current
  // state, decides where it belongs.
  clip.addStateFrameAction(
      1, [&] { ++frameOneRuns; }, 2);
  scene.step(3);  // frame 3 (y -2) on the screen, frame 4 (y -3) next
  clip.setCurrentState(2);
  EXPECT_TRUE(clip.tweenMode());
  EXPECT_EQ(clip.currentFrame(), 1u);
  EXPECT_EQ(clip.totalFrames(), 7u);
  EXPECT_EQ(scene.bodyY(), -2);  // the switch itself moves nothing

  // The blend starts from y -3, the frame that was due next, and covers a fifth of the way to
  // state 2's 0 in each step: -3 + 3/5 = -2.4, then -1.8, and so on. The first step therefore
  // moves the body down from -2 before it rises.
  for (double y : {-2.4, -1.8, -1.2, -0.6, 0.0}) {
    scene.step();
    EXPECT_NEAR(scene.bodyY(), y, 1e-9);
    // The counter waits on frame 1 for the whole blend and that frame's action is held back, or it
    // would run once for the blend and again for the normal step after it.
    EXPECT_EQ(clip.currentFrame(), 1u);
    EXPECT_EQ(frameOneRuns, 0);
  }
  EXPECT_FALSE(clip.tweenMode());
  scene.step();  // the sixth step is a normal one: frame 1's action, frame 1, then frame 2 next
  EXPECT_EQ(frameOneRuns, 1);
  EXPECT_EQ(clip.currentFrame(), 2u);
  scene.step();
  EXPECT_NEAR(scene.armDegrees(), -30, 1e-9);
}

TEST(KP_KovraClip, StateSwitchEdgeCases) {
  struct Case {
    std::string what;
    // Brings a new scene into the situation; check then reads the result from the same scene.
    std::function<void(BoneScene&)> act;
    std::function<void(BoneScene&)> check;
  };
  std::vector<Case> cases{
      {"the current state again changes nothing",
       [](BoneScene& s) {
         s.step(2);
         // Two steps have put the counter on 3. Had the call restarted the state, the counter
         // would be back on 1.
         s.clip->setCurrentState(1);
       },
       [](BoneScene& s) {
         EXPECT_FALSE(s.clip->tweenMode());
         EXPECT_EQ(s.clip->currentFrame(), 3u);
       }},
      {"states 0 and 3 are ignored",
       [](BoneScene& s) {
         // States count from 1, and this animation has two, so these are the nearest numbers
         // outside the range on either side.
         s.clip->setCurrentState(0);
         s.clip->setCurrentState(3);
       },
       [](BoneScene& s) {
         EXPECT_EQ(s.clip->currentState(), 1u);
         EXPECT_FALSE(s.clip->tweenMode());
       }},
      {"a change of state un-stops the clip",
       [](BoneScene& s) {
         s.clip->stop();
         s.clip->setCurrentState(2);
       },
       [](BoneScene& s) { EXPECT_FALSE(s.clip->stopped); }},
      {"stop() holds a blend in the middle, play() lets it finish",
       [](BoneScene& s) {
         s.clip->changeStateTime = 4;
         s.step(4);  // frame 4 on the screen (y -3), frame 5 (y -4) next
         // The blend runs from y -4 to 0 in 4 steps, 1 per step: -3 and -2 before the pause, -1
         // and 0 after it. The steps taken while stopped do not count towards it.
         s.clip->setCurrentState(2);
         s.step(2);  // y -2
         s.clip->stop();
         s.step(3);
         EXPECT_NEAR(s.bodyY(), -2, 1e-9);
         s.clip->play();
         s.step(2);
       },
       [](BoneScene& s) {
         EXPECT_NEAR(s.bodyY(), 0, 1e-9);
         EXPECT_FALSE(s.clip->tweenMode());
       }},
      {"changeStateTime 0 switches at once",
       [](BoneScene& s) {
         s.clip->changeStateTime = 0;
         s.step(3);
         s.clip->setCurrentState(2);
         EXPECT_FALSE(s.clip->tweenMode());
         // With no blend in between, these steps show frames 1 and 2 of state 2, which puts the
         // arm at -30 and the counter on 3.
         s.step(2);
       },
       [](BoneScene& s) {
         EXPECT_NEAR(s.armDegrees(), -30, 1e-9);
         EXPECT_EQ(s.bodyY(), 0);
         EXPECT_EQ(s.clip->currentFrame(), 3u);
       }},
      {"a blend cut short by a lower changeStateTime ends on the new pose",
       [](BoneScene& s) {
         s.step(4);
         s.clip->setCurrentState(2);  // from y -4 over 8 steps
         s.step(4);
         EXPECT_NEAR(s.bodyY(), -2, 1e-9);
         // Four of eight steps are done, so y is halfway from -4 to 0. With the limit now 2 the
         // blend is already past its end, and the next step has to land exactly on the new pose
         // instead of overshooting it.
         s.clip->changeStateTime = 2;
         s.step();
       },
       [](BoneScene& s) {
         EXPECT_EQ(s.bodyY(), 0);
         EXPECT_FALSE(s.clip->tweenMode());
         EXPECT_EQ(s.clip->currentFrame(), 1u);
       }},
      {"fastChangeStage shows the new state's frame 1 at once, its action first",
       [](BoneScene& s) {
         s.step(3);
         s.clip->addStateFrameAction(
             1, [&s] { s.clip->bones()[kArm]->setX(77); }, 2);
         // The action moves the arm to 77 and the pose drawn after it writes 10 over that; in the
         // opposite order 77 would remain.
         s.clip->fastChangeStage(2);
       },
       [](BoneScene& s) {
         EXPECT_FALSE(s.clip->tweenMode());
         EXPECT_EQ(s.bodyY(), 0);
         EXPECT_EQ(s.clip->bones()[kArm]->x(), 10);  // posed after the action
         EXPECT_EQ(s.clip->currentFrame(), 1u);
       }},
      {"fastChangeStage of the current state ends a running blend",
       [](BoneScene& s) {
         s.step(4);
         s.clip->setCurrentState(2);
         s.step(2);
         // Unlike setCurrentState(), this call does act on the state that is already current: it
         // drops the blend and draws frame 1.
         s.clip->fastChangeStage(2);
       },
       [](BoneScene& s) {
         EXPECT_FALSE(s.clip->tweenMode());
         EXPECT_EQ(s.bodyY(), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoneScene scene;
    c.act(scene);
    c.check(scene);
  }
}

TEST(KP_KovraClip, FrameActionsOutsideTheStatesAndTheirFramesAreIgnored) {
  BoneScene scene;
  KP_KovraClip& clip = *scene.clip;
  std::vector<std::string> ran;
  struct Place {
    std::uint32_t frame, state;
  };
  // State 1 has frames 1 to 5 and state 2 has 1 to 7, so the last pair is the only one that names
  // a real frame.
  for (Place p : std::vector<Place>{{0, 1}, {6, 1}, {1, 0}, {1, 3}, {8, 2}, {7, 2}}) {
    std::string name = std::to_string(p.frame) + "/" + std::to_string(p.state);
    clip.addStateFrameAction(
        p.frame, [&ran, name] { ran.push_back(name); }, p.state);
  }
  // Goes to the state that is current now, which has no frame 6. It must not turn up later on
  // frame 6 of state 2, which does exist.
  clip.addFrameAction(6, [&ran] { ran.push_back("6 of the current state"); });
  scene.step(10);
  clip.changeStateTime = 0;
  clip.setCurrentState(2);
  // Shows frames 1 to 7 and then 1 to 3, so the action on frame 7 runs exactly once.
  scene.step(10);
  EXPECT_EQ(ran, std::vector<std::string>{"7/2"});
}

TEST(KP_KovraClip, StepsOnlyUnderAControllerWhileOnTheStageAndItsClipBonesStepThemselves) {
  BoneScene scene;
  KP_KovraClip& clip = *scene.clip;
  auto* eye = dynamic_cast<KP_ClipView*>(clip.bones()[kEye]);
  ASSERT_NE(eye, nullptr);
  scene.step(2);
  EXPECT_EQ(clip.currentFrame(), 3u);
  EXPECT_EQ(eye->currentFrame(), 2u);  // its first step on the stage does not move it

  // Only the root's node is taken off; the clip stays in its container. It still has to notice
  // that it left the stage and drop out of the controller.
  scene.root->gpuView()->removeFromParent();
  EXPECT_EQ(clip.clipController(), nullptr);
  EXPECT_FALSE(scene.controller->hasClip(&clip));
  scene.step(3);
  EXPECT_EQ(clip.currentFrame(), 3u);

  // Back on the stage the clip finds its controller by itself and goes on from frame 3, not from
  // frame 1.
  viewtest::Gpu::get().stage().addChild(scene.root->gpuView());
  EXPECT_EQ(clip.clipController(), scene.controller.get());
  scene.step();
  EXPECT_EQ(clip.currentFrame(), 4u);
}

TEST(KP_KovraClip, ALastFrameActionThatGoesBackToFrameOneLeavesTheClipWaitingThere) {
  BoneScene scene;
  KP_KovraClip& clip = *scene.clip;
  // A stopped clip ignores steps, so the three below leave it on frame 1 and the count after
  // play() starts there.
  clip.stop();
  clip.addFrameAction(5, [&clip] { clip.gotoAndStop(1); });
  scene.step(3);
  EXPECT_EQ(clip.currentFrame(), 1u);
  clip.play();
  // Four steps show frames 1 to 4. The fifth runs the action, whose gotoAndStop(1) draws frame 1,
  // as the clip is still playing at that moment, and then stops it. The step must not draw frame 5
  // or advance the counter afterwards.
  scene.step(5);
  EXPECT_TRUE(clip.stopped);
  EXPECT_EQ(clip.currentFrame(), 1u);
  EXPECT_EQ(scene.bodyY(), 0);
}

// The clip is the framework's, so its own action may dispose it in the middle of the
// controller's pass; the pass goes on with the other clips.
TEST(KP_KovraClip, AFrameActionMayDisposeItsOwnClipOrReplaceItself) {
  BoneScene scene;
  KP_KovraClip* doomed = scene.clip;
  KP_KovraClip* other = scene.addClip();
  int replaced = 0;
  // Replaces its own entry while it is running. The new action waits for the next visit to frame
  // 2, which this clip never makes because it is disposed on frame 4; hence replaced stays 0.
  doomed->addFrameAction(2, [doomed, &replaced] { doomed->addFrameAction(2, [&replaced] { ++replaced; }); });
  doomed->addFrameAction(4, [doomed] { doomed->removeFromParent(true); });
  scene.step(6);
  EXPECT_TRUE(doomed->disposed());
  EXPECT_FALSE(doomed->hasView());
  EXPECT_FALSE(scene.controller->hasClip(doomed));
  EXPECT_EQ(scene.root->numChildren(), 1u);
  EXPECT_EQ(other->currentFrame(), 2u);  // six steps on from frame 1
  EXPECT_EQ(replaced, 0);
  // A disposed clip takes calls without harm.
  doomed->gotoAndStop(2);
  doomed->onEnterFrame();
  doomed->dispose();

  other->addFrameAction(2, [other, &replaced] { other->addFrameAction(2, [&replaced] { ++replaced; }); });
  // Starts on frame 2, where the action replaces itself, goes on through 3, 4, 5 and 1, and
  // reaches frame 2 again on the sixth step, where the replacement runs once.
  scene.step(6);
  EXPECT_EQ(replaced, 1);
}

TEST(KP_KovraClip, DisposingGivesItsBoneViewsBackToTheirPoolsForTheNextClip) {
  BoneScene scene;
  // A copy of the list, since the clip is disposed below while the views live on in their pools.
  const std::vector<KP_View*> bones = scene.clip->bones();
  // The cast to a reference throws std::bad_cast for a view that is not rt::Pooled, so such a bone
  // fails the test instead of passing as not pooled.
  auto pooled = [](KP_View* bone) { return dynamic_cast<rt::Pooled&>(*bone).inFreeList(); };
  for (KP_View* bone : bones) EXPECT_FALSE(pooled(bone));
  scene.clip->removeFromParent(true);
  for (KP_View* bone : bones) EXPECT_TRUE(pooled(bone)) << bone->className();
  // The next clip of the animation is built from them, not from new views.
  scene.clip = scene.addClip();
  for (KP_View* bone : scene.clip->bones()) {
    // Checks only that the view is one of the old ones, not that it serves as the same bone again.
    EXPECT_NE(std::find(bones.begin(), bones.end(), bone), bones.end());
    EXPECT_FALSE(pooled(bone));
  }
}

TEST(KP_KovraClip, DisposingLeavesBoneViewsThatWereMovedElsewhere) {
  BoneScene scene;
  KP_KovraClip& clip = *scene.clip;
  KP_View* body = clip.bones()[kBody];
  KP_View* arm = clip.bones()[kArm];
  KP_View* eye = clip.bones()[kEye];
  KP_ViewContainer* ragdoll = scene.root->createViewContainer();
  // addView takes the bones out of the clip, so the eye is the only one still its child when it is
  // disposed.
  ragdoll->addView(body);
  ragdoll->addView(arm);
  clip.removeFromParent(true);
  EXPECT_TRUE(body->hasView());
  EXPECT_TRUE(arm->hasView());
  EXPECT_EQ(body->parent(), ragdoll);
  EXPECT_EQ(ragdoll->numChildren(), 2u);
  EXPECT_FALSE(eye->hasView());
  EXPECT_EQ(clip.numChildren(), 0u);
}

// Between steps a bone view may give up its node and take another from the pool: the step
// poses the view's new node and leaves the old one, now someone else's, alone.
TEST(KP_KovraClip, AStepPosesTheNodeEachBoneViewHoldsNow) {
  BoneScene scene;
  // Leaves the counter on frame 3, whose y of -2 is what the last step below has to write.
  scene.step(2);
  auto* body = dynamic_cast<KP_SpriteView*>(scene.clip->bones()[kBody]);
  ASSERT_NE(body, nullptr);
  rt::gpu::Node* given = body->gpuView();
  body->dispose();
  // The setup works only if the pools hand back what was just given up: first the old node to a
  // new owner, then the same view with a different node. The ASSERTs stop the test if they do not,
  // as the final checks would then prove nothing.
  KP_GpuSprite* other = KP_GpuSprite::take(KP_GpuAssets::getTextureByClass(bonetest::kBoneBody));
  ASSERT_EQ(other, given);
  other->setY(50);
  ASSERT_EQ(KP_SpriteView::create(bonetest::kBoneBody), body);
  ASSERT_NE(body->gpuView(), given);
  scene.step();
  EXPECT_EQ(body->y(), -2);
  EXPECT_EQ(other->y(), 50);
  other->release();
  body->dispose();
}

}  // namespace

namespace {

TEST(KP_KovraClip, AContainerFactoryPlacesTheClipOnTop) {
  BoneScene scene;
  KP_KovraClip* made = scene.root->createKovraClip("waver", true, 12, -7);
  EXPECT_EQ(made->parent(), scene.root);
  // The root already holds the scene's own clip, so being on top means having the last index.
  EXPECT_EQ(scene.root->getViewAt(scene.root->numChildren() - 1), made);
  EXPECT_EQ(made->x(), 12);
  EXPECT_EQ(made->y(), -7);
  EXPECT_EQ(made->totalStates(), 2u);
}

}  // namespace
