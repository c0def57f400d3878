/*
 * Runs the view classes on the GPU and the display-list back end and checks that their public
 * behaviour agrees, or differs only where the nodes store things differently. One plain test
 * covers who may construct a view directly. The parameterised fixture builds a BackEnd from its
 * bool, true for the GPU, and the test bodies branch on GetParam() where they must look at the
 * node itself. Views come from create() or from a container's create methods, and each test
 * disposes them itself, emptying a container with removeAll(true) while it still holds children.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "kovra/platform/constatns/KP_GlobalConstants.hpp"
#include "kovra/platform/display/ViewTestSupport.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"

namespace {

using viewtest::BackEnd;
using viewtest::errorOf;

// Hands its own class info to the base, which is how the guard can tell a subclass from KP_View
// itself.
class PlainView : public KP_View {
  KOVRA_CLASS("game.views::PlainView", KP_View)
 public:
  PlainView() : KP_View(staticClassInfo()) {}
};

class GameButton : public KP_ViewContainer {
  KOVRA_CLASS("game.menu::GameButton", KP_ViewContainer)
 public:
  GameButton() : KP_ViewContainer(staticClassInfo()) {}
};

// Another package's class of the same short name counts as the factory's own class.
class ForeignContainer : public KP_ViewContainer {
  // The name after the colons equals the base's short name, so this class is refused although its
  // package differs and it is a true subclass.
  KOVRA_CLASS("game.menu::KP_ViewContainer", KP_ViewContainer)
 public:
  ForeignContainer() : KP_ViewContainer(staticClassInfo()) {}
};

class Digit : public KP_SpriteView {
  KOVRA_CLASS("game.menu::Digit", KP_SpriteView)
 public:
  // The base constructor receives class info alone, so the art and the flag are handed over in
  // this second step.
  Digit() : KP_SpriteView(staticClassInfo()) { constructor(viewtest::kBox, false); }
};

class Puff : public KP_ClipView {
  KOVRA_CLASS("game.objects::Puff", KP_ClipView)
 public:
  Puff() : KP_ClipView(staticClassInfo()) {}
};

TEST(KP_ViewGuard, OnlyTheExactFactoryClassesAndKP_ViewItselfAreRefused) {
  BackEnd gpu(true);
  struct Case {
    const char* what;
    std::function<void()> build;
    const char* error;
  };
  // An empty error text means that the construction must go through. The lambdas hold each
  // construction back until errorOf() runs it.
  const Case cases[] = {
      {"KP_View", [] { KP_View v; }, "Cannot instantiate abstract class"},
      {"KP_ViewContainer", [] { KP_ViewContainer c; },
       "Use KP_ViewContainer.create() method to create instance."},
      {"KP_SpriteView", [] { KP_SpriteView s; }, "Use KP_SpriteView.create() method to create instance."},
      {"KP_ClipView", [] { KP_ClipView c; }, "Use KP_ClipView.create() method to create instance."},
      {"same short name in another package", [] { ForeignContainer f; },
       "Use KP_ViewContainer.create() method to create instance."},
      {"subclass of KP_View", [] { PlainView v; }, ""},
      {"subclass of the container", [] { GameButton b; }, ""},
      {"subclass of the sprite view", [] { Digit d; }, ""},
      {"subclass of the clip view", [] { Puff p; }, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.build), c.error) << c.what;

  // The factories leave the permission off behind them.
  KP_ViewContainer::create()->dispose();
  // create() has to lift the guard while it builds. If it stayed lifted, this direct construction
  // would succeed and errorOf() would return an empty text.
  EXPECT_EQ(errorOf([] { KP_ViewContainer c; }), "Use KP_ViewContainer.create() method to create instance.");
}

class KP_ViewModes : public testing::TestWithParam<bool> {
 protected:
  // Built before the test body and destroyed after it, so the chosen back end holds for the whole
  // test. Views therefore have to be disposed inside the body.
  BackEnd backEnd{GetParam()};
};

TEST_P(KP_ViewModes, TransformPropertiesAndTheirUnits) {
  KP_ViewContainer* v = KP_ViewContainer::create();
  v->setScale(2, 3);
  // With factors 2 and 3, scale() answers the horizontal one. The one-argument setScale() below
  // writes both axes.
  EXPECT_EQ(v->scale(), 2);
  EXPECT_EQ(v->scaleY(), 3);
  v->setScale(0.5);
  EXPECT_EQ(v->scaleX(), 0.5);
  EXPECT_EQ(v->scaleY(), 0.5);

  EXPECT_TRUE(v->setPosition(7, -3));
  EXPECT_EQ(v->x(), 7);
  EXPECT_EQ(v->y(), -3);

  v->setRotation(90);
  EXPECT_NEAR(v->rotation(), 90, 1e-9);
  // The GPU node stores radians, so 90 degrees becomes about 1.5708 there. The display-list node
  // stores degrees, so setting 1 radian reads back from it as about 57.2958.
  if (GetParam()) {
    EXPECT_DOUBLE_EQ(v->gpuView()->rotation(), 90 * 0.017453292519943295);
    EXPECT_DOUBLE_EQ(v->rotationInRadians(), v->gpuView()->rotation());
  } else {
    EXPECT_EQ(v->bmdView()->rotation(), 90);
    v->setRotationInRadians(1);
    EXPECT_DOUBLE_EQ(v->bmdView()->rotation(), 57.29577951308232);
  }
  v->dispose();
}

TEST_P(KP_ViewModes, Skew) {
  KP_ViewContainer* v = KP_ViewContainer::create();
  if (GetParam()) {
    v->setSkewY(-18.9);
    EXPECT_NEAR(v->skewY(), -18.9, 1e-9);
    v->setSkewX(10);
    // The repeated call is what matters: a stored angle still reads 10, where an accumulating one
    // would read 20.
    v->setSkewX(10);
    EXPECT_NEAR(v->skewX(), 10, 1e-9);  // the node keeps the angle
  } else {
    // Each assignment adds its shear to the transform already there.
    v->setSkewX(10);
    v->setSkewX(10);
    // Each call adds 10 * pi / 180, about 0.1745, to c, so two calls give about 0.3491, which
    // reads back as 20 degrees. The shear is the angle in radians and not its tangent, which would
    // give about 0.3527.
    EXPECT_NEAR(v->bmdView()->transformMatrix().c, 2 * 10 * std::numbers::pi / 180, 1e-9);
    EXPECT_NEAR(v->skewX(), 20, 1e-9);
  }
  v->dispose();
}

TEST_P(KP_ViewModes, ColourFilterOnAndOff) {
  KP_ViewContainer* v = KP_ViewContainer::create();
  // The GPU node keeps its filter in an optional and the display-list node keeps a list, so
  // presence is asked for in two ways.
  auto hasFilter = [&] {
    return GetParam() ? v->gpuView()->filter().has_value() : !v->bmdView()->filters().empty();
  };
  v->setColorMatrixFilter(20, 0, -100, 0);
  EXPECT_TRUE(hasFilter());
  v->setColorMatrixFilter(std::nullopt);
  EXPECT_FALSE(hasFilter());
  // Leaves a filter set, so that dispose() also runs on a filtered view.
  v->setColorMatrixFilter(0, 10);
  v->dispose();
}

TEST_P(KP_ViewModes, DisposeReleasesAParentlessNodeOnceAndForgetsIt) {
  KP_SpriteView* v = KP_SpriteView::create(viewtest::kBox);
  // The node pointer is taken before dispose(), because the view gives its node up there. The node
  // goes back to a pool and can still be asked about its listeners.
  rt::EventDispatcher* node = GetParam() ? static_cast<rt::EventDispatcher*>(v->gpuView())
                                         : static_cast<rt::EventDispatcher*>(v->bmdView());
  v->addEventCallback("custom", [](rt::Event&) {});
  ASSERT_TRUE(node->hasEventListener("custom"));
  // The count must rise by exactly one over both dispose() calls. A second push would put the same
  // node into the pool twice.
  const std::size_t free = GetParam() ? KP_GpuSprite::pool().size() : KP_BmdSprite::pool().size();
  v->dispose();
  v->dispose();  // a second dispose changes nothing
  EXPECT_FALSE(v->hasView());
  EXPECT_FALSE(node->hasEventListener("custom"));  // the node was released although it had no parent
  EXPECT_EQ(GetParam() ? KP_GpuSprite::pool().size() : KP_BmdSprite::pool().size(), free + 1);
  EXPECT_NE(errorOf([&] { v->setX(1); }), "");  // a disposed view has no node to move
}

TEST_P(KP_ViewModes, RemoveFromParentWithAndWithoutAParent) {
  KP_SpriteView* lone = KP_SpriteView::create(viewtest::kBox);
  lone->removeFromParent();
  EXPECT_TRUE(lone->hasView());
  // A view without a parent answers index 0 instead of failing.
  EXPECT_EQ(lone->childIndex(), 0u);
  lone->removeFromParent(true);  // disposed even without a parent
  EXPECT_FALSE(lone->hasView());

  KP_ViewContainer* box = KP_ViewContainer::create();
  KP_SpriteView* child = box->createSpriteView(viewtest::kBox);
  box->createSpriteView(viewtest::kBox);
  // The child was added first and sits at index 0. Index 1 exists only because of the second
  // sprite.
  child->setChildIndex(1);
  EXPECT_EQ(child->childIndex(), 1u);
  child->removeFromParent(true);
  EXPECT_EQ(box->numChildren(), 1u);
  EXPECT_FALSE(child->hasView());
  box->removeAll(true);
  box->dispose();
}

TEST_P(KP_ViewModes, TweensSetPropertiesByNameAndRemoveTheirSource) {
  KP_ViewContainer* box = KP_ViewContainer::create();
  KP_SpriteView* v = box->createSpriteView(viewtest::kBox, false, 10, 0);
  for (const char* name : {"x", "y", "scale", "scaleX", "scaleY", "alpha", "rotation", "skewX", "skewY",
                           "visible", "width", "height"})
    EXPECT_TRUE(v->resolveProperty(name).has_value()) << name;
  // A name that tweens cannot reach comes back empty, even though sprite views do have a
  // setCropTop().
  EXPECT_FALSE(v->resolveProperty("cropTop").has_value());

  KP_Tweener tweener;
  KP_TimeOptions options;
  // The time counts updates here: the second one reaches the end values, x going from 10 to 30.
  // The removal of the source is looked for after a third.
  options.time = 2;
  options.removeChild = true;
  tweener.addTween(v, {{"x", 30}, {"alpha", 0.5}}, options);
  tweener.update();
  tweener.update();
  EXPECT_EQ(v->x(), 30);
  EXPECT_EQ(v->alpha(), 0.5);
  tweener.update();
  EXPECT_EQ(v->parent(), nullptr);  // removed, not disposed
  EXPECT_EQ(box->numChildren(), 0u);
  EXPECT_TRUE(v->hasView());
  // The tween took the view out of its container without disposing it, so the test has to do that
  // itself.
  v->dispose();
  box->dispose();
}

TEST_P(KP_ViewModes, BoundsAndStagePoints) {
  KP_ViewContainer* box = KP_ViewContainer::create();
  box->setPosition(100, 50);
  KP_SpriteView* v = box->createSpriteView(viewtest::kBox, false, 10, 0);
  v->setScale(2);
  // Box is 20 by 10 with its registration point at its centre.
  const rt::Rectangle inBox = v->getBounds(box);
  // The art reaches 10 left and 5 above its registration point. Doubled and placed at (10, 0), the
  // left edge is 10 - 20 = -10 and the top 0 - 10 = -10. The container's own position of (100, 50)
  // plays no part, since the bounds are asked for in its space.
  EXPECT_DOUBLE_EQ(inBox.x, -10);
  EXPECT_DOUBLE_EQ(inBox.y, -10);
  EXPECT_DOUBLE_EQ(inBox.width, 40);
  EXPECT_DOUBLE_EQ(inBox.height, 20);
  EXPECT_DOUBLE_EQ(v->width(), 40);
  // 8 by 4 stage pixels right of and below the registration point: 4 by 2 in the view's units,
  // which the GPU image counts from its texture's corner and the display list from the point.
  const rt::Point local = v->globalToLocalXY(110 + 8, 50 + 4);
  // The extra 10 and 5 are half of the 20 by 10 art, the way from the texture's corner to its
  // centre.
  EXPECT_DOUBLE_EQ(local.x, GetParam() ? 10 + 4 : 4);
  EXPECT_DOUBLE_EQ(local.y, GetParam() ? 5 + 2 : 2);
  box->removeAll(true);
  box->dispose();
}

TEST_P(KP_ViewModes, EnterFrameListensOnTheRuntimeStage) {
  rt::FrameHub hub;
  rt::Stage stage(hub);
  rt::Stage* previous = KP_GlobalConstants::STAGE;
  // The global now points at a local stage, so the old pointer must be put back before this test
  // returns. Otherwise later code would reach a destroyed stage.
  KP_GlobalConstants::STAGE = &stage;
  KP_ViewContainer* v = KP_ViewContainer::create();
  int calls = 0;
  rt::FrameHandle handle = v->addEnterFrame([&] { ++calls; });
  hub.tick();
  // The handle ends the listening, so the second tick leaves the count at 1.
  v->removeEnterFrame(handle);
  hub.tick();
  EXPECT_EQ(calls, 1);
  v->dispose();
  KP_GlobalConstants::STAGE = previous;
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, KP_ViewModes, testing::Bool(), viewtest::modeName);

}  // namespace
