/*
 * Checks which controller a clip belongs to and what happens when controllers, clips or containers
 * end in an unusual order. Every test runs once on the GPU back end and once on the bitmap one,
 * chosen by the bool parameter. The fixture puts a root container on the matching stage, because
 * clips register as they arrive on a stage; tests then hang controllers on containers and advance
 * the clips with update.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kovra/platform/display/ViewTestSupport.hpp"
#include "kovra/platform/display/views/KP_ClipController.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"

namespace {

using viewtest::BackEnd;

class KP_ClipControllerModes : public testing::TestWithParam<bool> {
 protected:
  KP_ClipControllerModes() {
    root = KP_ViewContainer::create();
    if (GetParam())
      viewtest::Gpu::get().stage().addChild(root->gpuView());
    else
      displayStage.addChild(*root->bmdView());
  }
  ~KP_ClipControllerModes() override {
    // Gives back whatever a test left under the root, then the root itself, while the back end
    // still exists.
    root->removeAll(true);
    root->dispose();
  }

  // The back-end clip that registers with controllers.
  KP_IMovieClip* clipOf(KP_ClipView* view) const {
    // The cast gives both branches of the conditional one pointer type, since the two back ends
    // have different clip classes.
    return GetParam() ? static_cast<KP_IMovieClip*>(view->gpuClip()) : view->bmdClip();
  }

  BackEnd backEnd{GetParam()};
  rt::Stage runtime;
  rt::DisplayStage displayStage{runtime};
  KP_ViewContainer* root;
};

TEST_P(KP_ClipControllerModes, AClipRegistersWithTheNearestControllerAboveIt) {
  KP_ViewContainer* a = root->createViewContainer();
  KP_ViewContainer* b = a->createViewContainer();
  // outer sits on a and inner on b below it. A clip three levels under b must find inner first, a
  // clip directly in a finds outer, and one directly in the root finds neither.
  KP_ClipController outer(*a), inner(*b);
  KP_ClipView* deep = b->createViewContainer()->createViewContainer()->createClipView(viewtest::kLamp);
  KP_ClipView* beside = a->createClipView(viewtest::kLamp);
  KP_ClipView* outside = root->createClipView(viewtest::kLamp);
  EXPECT_TRUE(inner.hasClip(clipOf(deep)));
  EXPECT_TRUE(outer.hasClip(clipOf(beside)));
  // A total of 2 also proves that the clip in the root is registered with neither.
  EXPECT_EQ(outer.numClips() + inner.numClips(), 2u);
  EXPECT_EQ(KP_ClipController::getController(*b->getViewAt(0)->parent()), &inner);

  // Moving a clip on the stage registers it again at its new place; off the stage it leaves.
  b->addView(beside);
  EXPECT_TRUE(inner.hasClip(clipOf(beside)));
  EXPECT_FALSE(outer.hasClip(clipOf(beside)));
  beside->removeFromParent();
  EXPECT_FALSE(inner.hasClip(clipOf(beside)));
  beside->dispose();

  outer.update();
  // The second update is the first that could show frame 2, so a single one would prove nothing.
  outer.update();
  EXPECT_EQ(outside->currentFrame(), 1u);  // under no controller: it never moves
  a->removeAll(true);
}

TEST_P(KP_ClipControllerModes, StopAndPlay) {
  KP_ClipController controller(*root);
  KP_ClipView* clip = root->createClipView(viewtest::kLamp);
  controller.update();
  controller.stop();
  controller.update();
  // Updates made while stopped do not count: the clip arrived with the first update, and the one
  // after play takes it straight to frame 2.
  controller.update();
  EXPECT_EQ(clip->currentFrame(), 1u);
  controller.play();
  controller.update();
  EXPECT_EQ(clip->currentFrame(), 2u);
}

TEST_P(KP_ClipControllerModes, ASecondControllerForTheSameContainerTakesLaterArrivals) {
  KP_ClipController first(*root);
  KP_ClipView* early = root->createClipView(viewtest::kLamp);
  KP_ClipController second(*root);
  KP_ClipView* late = root->createClipView(viewtest::kLamp);
  EXPECT_TRUE(first.hasClip(clipOf(early)));
  EXPECT_TRUE(second.hasClip(clipOf(late)));
  // The second controller does not take over clips already registered with the first.
  EXPECT_FALSE(second.hasClip(clipOf(early)));
}

TEST_P(KP_ClipControllerModes, AControllerMayEndBeforeItsClips) {
  KP_ClipView* clip = nullptr;
  {
    KP_ClipController controller(*root);
    clip = root->createClipView(viewtest::kLamp);
    EXPECT_EQ(GetParam() ? clip->gpuClip()->clipController() : clip->bmdClip()->clipController(),
              &controller);
  }
  EXPECT_EQ(KP_ClipController::getController(*root), nullptr);
  EXPECT_EQ(GetParam() ? clip->gpuClip()->clipController() : clip->bmdClip()->clipController(), nullptr);
  clip->removeFromParent(true);  // leaving the stage reaches no ended controller
}

TEST_P(KP_ClipControllerModes, AnActionMayEndTheControllerThatStepsIt) {
  auto controller = std::make_unique<KP_ClipController>(*root);
  KP_ClipView* first = root->createClipView(viewtest::kLamp);
  KP_ClipView* second = root->createClipView(viewtest::kLamp);
  // Frame 2's action runs as the clip leaves that frame: the first update is the arrival, the
  // second shows frame 2 and the third runs the action. update then has to notice that its
  // controller is gone before it turns to the next clip, which would otherwise reach frame 3.
  first->addFrameAction(2, [&] { controller.reset(); });
  controller->update();
  controller->update();
  controller->update();  // ends inside this pass
  EXPECT_EQ(controller, nullptr);
  EXPECT_EQ(second->currentFrame(), 2u);  // the pass stopped with its controller
}

// A released container node takes its registry entry with it, so the container handed out
// again does not inherit the old controller.
TEST_P(KP_ClipControllerModes, AReleasedContainerForgetsItsController) {
  KP_ViewContainer* box = root->createViewContainer();
  auto controller = std::make_unique<KP_ClipController>(*box);
  box->removeFromParent(true);
  KP_ViewContainer* again = root->createViewContainer();
  // The checks below mean something only if the pool returned the same container; a different one
  // would have no controller anyway.
  ASSERT_EQ(again, box);
  EXPECT_EQ(KP_ClipController::getController(*again), nullptr);
  KP_ClipView* clip = again->createClipView(viewtest::kLamp);
  // The old controller still exists here but must not receive clips from the container's new use.
  EXPECT_EQ(controller->numClips(), 0u);
  EXPECT_EQ(GetParam() ? clip->gpuClip()->clipController() : clip->bmdClip()->clipController(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, KP_ClipControllerModes, testing::Bool(), viewtest::modeName);

}  // namespace
