/*
 * Checks that a container keeps two orders in step: its own list of child views and the child
 * nodes of its back-end container. Most tests run on the GPU and on the display list, and helper
 * functions turn either order into a string of letters to compare. Other tests cover nodes that
 * were put in without the list knowing, disposal and reuse through the pool, and locking against
 * touches. Disposing a container detaches its children but does not dispose them, so tests that do
 * so dispose the children themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kovra/platform/display/ViewTestSupport.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"
#include "kovra/platform/errors/KP_Error.hpp"

namespace {

using viewtest::BackEnd;
using viewtest::errorOf;

// A subclass that can be built on the stack, with containerPool opened so that the test can watch
// the pool's size.
class Screen : public KP_ViewContainer {
  KOVRA_CLASS("game.menu::Screen", KP_ViewContainer)
 public:
  Screen() : KP_ViewContainer(staticClassInfo()) {}
  using KP_ViewContainer::containerPool;
};

class KP_ViewContainerModes : public testing::TestWithParam<bool> {
 protected:
  BackEnd backEnd{GetParam()};

  // The container's child nodes, bottom first, as names of the views that own them.
  std::string nodeOrder(const KP_ViewContainer& box, const std::vector<KP_View*>& known) const {
    // The view at index i of known is written as the letter 'a' + i. A node that belongs to none
    // of them becomes "?", so a stray node spoils the comparison instead of going unseen.
    std::string out;
    auto nameOf = [&](const void* node) {
      for (std::size_t i = 0; i < known.size(); ++i)
        if (node == (GetParam() ? static_cast<const void*>(known[i]->gpuView())
                                : static_cast<const void*>(known[i]->bmdView())))
          return std::string(1, char('a' + i));
      return std::string("?");
    };
    if (GetParam())
      for (const rt::gpu::Node* n : box.gpuContainer()->children()) out += nameOf(n);
    else
      for (const rt::DisplayObject* n : box.bmdContainer()->children()) out += nameOf(n);
    return out;
  }
  static std::string listOrder(const KP_ViewContainer& box, const std::vector<KP_View*>& known) {
    std::string out;
    // A listed view that is not in known adds no letter here, unlike in nodeOrder.
    for (const KP_View* v : box.children())
      for (std::size_t i = 0; i < known.size(); ++i)
        if (v == known[i]) out += char('a' + i);
    return out;
  }
};

// Each case starts from a container holding a, b and c (bottom to top) and another container
// holding d, then runs its operations; node order and list order must agree with the expected
// order afterwards, and a failing step must change nothing.
TEST_P(KP_ViewContainerModes, OperationsKeepListAndNodesInStep) {
  struct Case {
    const char* what;
    // v holds a, b and c from box at 0 to 2, and d from other at 3.
    std::function<void(KP_ViewContainer& box, KP_ViewContainer& other, std::vector<KP_View*>& v)> run;
    std::string order;  // of box, bottom first
    std::string error;
  };
  const std::vector<Case> cases = {
      {"addView of own child moves it on top", [](auto& box, auto&, auto& v) { box.addView(v[0]); }, "bca",
       ""},
      {"addView of another's child takes it over",
       [](auto& box, auto& other, auto& v) {
         box.addView(v[3]);
         EXPECT_EQ(other.numChildren(), 0u);
       },
       "abcd", ""},
      {"addViewAt(numChildren) appends", [](auto& box, auto&, auto& v) { box.addViewAt(v[3], 3); }, "abcd",
       ""},
      {"addViewAt(0) puts it at the bottom", [](auto& box, auto&, auto& v) { box.addViewAt(v[3], 0); },
       "dabc", ""},
      {"addViewAt of own child to the bottom", [](auto& box, auto&, auto& v) { box.addViewAt(v[2], 0); },
       "cab", ""},
      {"addViewAt beyond the count changes nothing",
       [](auto& box, auto& other, auto& v) {
         // Caught here first, so that the checks below can run after the failure.
         const std::string e = errorOf([&] { box.addViewAt(v[3], 4); });
         EXPECT_EQ(v[3]->parent(), &other);  // it stayed where it was
         EXPECT_EQ(other.numChildren(), 1u);
         // Thrown again so that the errorOf around run sees the message and compares it with the
         // case's error.
         if (!e.empty()) throw KP_Error(e);
       },
       "abc", "Invalid child index"},
      {"setChildIndex of the last child to 0", [](auto& box, auto&, auto& v) { box.setChildIndex(v[2], 0); },
       "cab", ""},
      {"removeView takes it out and clears its parent",
       [](auto& box, auto&, auto& v) {
         box.removeView(v[1]);
         EXPECT_EQ(v[1]->parent(), nullptr);
       },
       "ac", ""},
      {"removeView of another's child leaves its parent",
       [](auto& box, auto& other, auto& v) {
         // A view that is not box's own child must be left alone: clearing its parent here would
         // cut it off from other, which still lists it.
         box.removeView(v[3]);
         EXPECT_EQ(v[3]->parent(), &other);
         EXPECT_EQ(other.numChildren(), 1u);
       },
       "abc", ""},
      {"removeViewAt returns the view",
       [](auto& box, auto&, auto& v) { EXPECT_EQ(box.removeViewAt(0), v[0]); }, "bc", ""},
      {"removeViewAt(numChildren) fails", [](auto& box, auto&, auto&) { box.removeViewAt(3); }, "abc",
       "Invalid child index"},
      {"getViewAt(numChildren) fails", [](auto& box, auto&, auto&) { box.getViewAt(3); }, "abc",
       "Invalid child index"},
      {"removeAll(true) disposes every child in order",
       [](auto& box, auto&, auto& v) {
         box.removeAll(true);
         // Only the first three were in box; d in other is not touched.
         for (int i = 0; i < 3; ++i) EXPECT_FALSE(v[i]->hasView());
       },
       "", ""},
      {"adding a container to itself fails", [](auto& box, auto&, auto&) { box.addView(&box); }, "abc",
       "KP_ViewContainer: a view cannot be added to itself or to a view inside it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KP_ViewContainer* box = KP_ViewContainer::create();
    KP_ViewContainer* other = KP_ViewContainer::create();
    std::vector<KP_View*> v;
    // Each new sprite goes on top, so the creation order is the order from bottom to top.
    for (int i = 0; i < 3; ++i) v.push_back(box->createSpriteView(viewtest::kBox));
    v.push_back(other->createSpriteView(viewtest::kBox));
    EXPECT_EQ(errorOf([&] { c.run(*box, *other, v); }), c.error);
    // Both orders are compared with the same string, also after a failure, so a change made to
    // only one of them is caught.
    EXPECT_EQ(listOrder(*box, v), c.order);
    EXPECT_EQ(nodeOrder(*box, v), c.order);
    for (KP_View* child : box->children()) EXPECT_TRUE(box->contains(child));
    // Goes through v and not through the child lists, because a case may leave a view in box, in
    // other or with no parent.
    for (KP_View* view : v) view->removeFromParent(true);
    box->dispose();
    other->dispose();
  }
}

// A container two levels up cannot go into the one below it; a sibling's container can.
TEST_P(KP_ViewContainerModes, AContainerCannotGoIntoOneInsideIt) {
  KP_ViewContainer* top = KP_ViewContainer::create();
  KP_ViewContainer* middle = KP_ViewContainer::create();
  KP_ViewContainer* bottom = KP_ViewContainer::create();
  KP_ViewContainer* aside = KP_ViewContainer::create();
  top->addView(middle);
  middle->addView(bottom);
  // Would close a ring, since bottom already sits inside top by way of middle. The refusal has to
  // come before anything is changed, which the next two checks confirm.
  EXPECT_EQ(errorOf([&] { bottom->addView(top); }),
            "KP_ViewContainer: a view cannot be added to itself or to a view inside it");
  EXPECT_EQ(top->parent(), nullptr);
  EXPECT_EQ(bottom->numChildren(), 0u);
  bottom->addView(aside);
  EXPECT_EQ(aside->parent(), bottom);
  top->removeAll(true);
  top->dispose();
}

TEST_P(KP_ViewContainerModes, NodesPutInByHandStayOutOfTheList) {
  KP_ViewContainer* layer = KP_ViewContainer::create();
  KP_ViewContainer* owner = KP_ViewContainer::create();
  layer->createSpriteView(viewtest::kBox);
  // A camera puts a level object's node into a layer and names the layer its parent by hand.
  KP_SpriteView* object = owner->createSpriteView(viewtest::kBox);
  // Leaves the object with a node but no container, ready to be placed by hand.
  owner->removeView(object);
  if (GetParam())
    layer->gpuContainer()->addChild(object->gpuView());
  else
    layer->bmdContainer()->addChild(*object->bmdView());
  object->setParent(layer);
  // The list counts only the sprite made by the factory, while getChildIndex gives the object 1,
  // the place of its node above that sprite's node.
  EXPECT_EQ(layer->numChildren(), 1u);
  EXPECT_EQ(layer->getChildIndex(object), 1);

  // A view whose node sits in the layer while its parent names another container.
  object->setParent(owner);
  // Having the node inside is not enough: the view's parent must name this container too.
  EXPECT_FALSE(layer->contains(object));
  object->setParent(layer);

  // Has to take the node out of the layer although the list never held the view; otherwise two
  // nodes would remain below.
  object->removeFromParent();
  EXPECT_EQ(object->parent(), nullptr);
  EXPECT_EQ(layer->numChildren(), 1u);
  EXPECT_EQ(GetParam() ? layer->gpuContainer()->numChildren() : layer->bmdContainer()->numChildren(), 1u);
  object->dispose();
  layer->removeAll(true);
  layer->dispose();
  owner->dispose();
}

TEST_P(KP_ViewContainerModes, DisposeReleasesEveryChildNodeAndPoolsPlainContainersOnly) {
  KP_ViewContainer* box = KP_ViewContainer::create();
  KP_SpriteView* listed = box->createSpriteView(viewtest::kBox);
  // Only its node goes into box, and its parent is not set, so dispose() cannot find it through
  // the list and has to go through the nodes as well.
  KP_SpriteView* direct = KP_SpriteView::create(viewtest::kBox);
  if (GetParam())
    box->gpuContainer()->addChild(direct->gpuView());
  else
    box->bmdContainer()->addChild(*direct->bmdView());

  box->dispose();
  box->dispose();  // idempotent: pooled once
  EXPECT_EQ(box->numChildren(), 0u);
  // The child still has its node but no parent. The view outlives the container and is disposed by
  // hand further down.
  EXPECT_EQ(listed->parent(), nullptr);
  if (GetParam()) {
    EXPECT_EQ(listed->gpuView()->parent(), nullptr);
    EXPECT_EQ(direct->gpuView()->parent(), nullptr);
  } else {
    EXPECT_EQ(listed->bmdView()->parent(), nullptr);
    EXPECT_EQ(direct->bmdView()->parent(), nullptr);
  }

  KP_ViewContainer* again = KP_ViewContainer::create();
  EXPECT_EQ(again, box);  // the same object, with a node of its own and an empty list
  EXPECT_TRUE(again->hasView());
  EXPECT_EQ(again->numChildren(), 0u);
  EXPECT_EQ(GetParam() ? again->gpuContainer()->numChildren() : again->bmdContainer()->numChildren(), 0u);
  // Shows that the second dispose() above did not pool the box again: with two entries the pool
  // could hand out the same object twice.
  EXPECT_NE(KP_ViewContainer::create(), again);
  listed->dispose();
  direct->dispose();
  again->dispose();

  const std::size_t pooled = Screen::containerPool().size();
  {
    // Dies at the closing brace, so a pointer to it in the pool would be left dangling.
    Screen screen;
    screen.createSpriteView(viewtest::kBox)->removeFromParent(true);
    screen.dispose();
  }
  EXPECT_EQ(Screen::containerPool().size(), pooled);  // subclasses are never pooled
}

TEST_P(KP_ViewContainerModes, AReusedContainerIsResetLockAndListeners) {
  KP_ViewContainer* box = KP_ViewContainer::create();
  int heard = 0;
  // The lambda adds to heard, so a listener that survived the pool would show up as a count above
  // 0.
  box->addEventListener("ping", [&](rt::Event&) { ++heard; });
  box->setLocked(true);
  EXPECT_TRUE(box->locked());
  box->dispose();
  KP_ViewContainer* again = KP_ViewContainer::create();
  ASSERT_EQ(again, box);
  EXPECT_FALSE(again->locked());
  // The lock also has to be gone from the node. A new container lets touches through to its
  // children, while a new sprite on the GPU is not touchable itself.
  EXPECT_EQ(GetParam() ? again->gpuView()->touchable() : again->bmdContainer()->mouseEnabled(), true);
  again->dispatchEvent(rt::Event("ping"));
  EXPECT_EQ(heard, 0);
  again->dispose();
}

TEST_P(KP_ViewContainerModes, FactoriesPlaceAndStackTheirChildren) {
  KP_ViewContainer* box = KP_ViewContainer::create();
  KP_ViewContainer* inner = box->createViewContainer(3, 4);
  KP_SpriteView* sprite = box->createSpriteView(viewtest::kBox, true, 26, 26);
  EXPECT_EQ(box->getViewAt(1), sprite);
  // The container made first takes index 0, so the sprite lies above it at 1.
  EXPECT_EQ(box->getChildIndex(sprite), 1);
  EXPECT_EQ(sprite->x(), 26);
  EXPECT_EQ(sprite->y(), 26);
  EXPECT_EQ(inner->x(), 3);
  EXPECT_EQ(inner->parent(), box);
  box->removeAll(true);
  box->dispose();
}

TEST(KP_ViewContainerGpu, LockedStopsTouchesOnEveryDescendant) {
  BackEnd gpu(true);
  rt::gpu::GpuStage& stage = viewtest::Gpu::get().stage();
  KP_ViewContainer* box = KP_ViewContainer::create();
  KP_ViewContainer* inner = box->createViewContainer(0, 0);
  KP_SpriteView* sprite = inner->createSpriteView(viewtest::kBox, false, 50, 50);
  // Sprites do not take touches by default, so without this line the first hit test would find
  // only the stage.
  sprite->gpuView()->setTouchable(true);
  stage.addChild(box->gpuView());
  // The box is 20 by 10 around its centre, so placed at 50, 50 it covers that point.
  EXPECT_EQ(stage.hitTest({50, 50}), sprite->gpuView());
  box->setLocked(true);
  EXPECT_EQ(stage.hitTest({50, 50}), &stage);  // only the stage itself is hit
  box->setLocked(false);
  // The sprite can be hit again with nothing set on it, so locking the outer container did not
  // change the sprite's own flag.
  EXPECT_EQ(stage.hitTest({50, 50}), sprite->gpuView());
  box->removeFromParent(true);
  // The views inside are not disposed along with the outer container, so they go back one by one.
  sprite->dispose();
  inner->dispose();
}

// Bool() yields false and true, so each TEST_P above runs once on the display list and once on the
// GPU. The plain TEST picks its back end itself.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, KP_ViewContainerModes, testing::Bool(), viewtest::modeName);

}  // namespace
