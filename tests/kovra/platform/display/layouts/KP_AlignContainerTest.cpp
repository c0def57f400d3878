/*
 * Checks that KP_AlignContainer aligns content by moving an inner container, while the box itself
 * stays the public parent. Calls such as addView, getViewAt and children on the box reach that
 * inner container, so a child's parent is the inner container and not the box. Changes made
 * through the box realign at once; changes made on a child directly show up only at the next
 * alignment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutTestSupport.hpp"
#include "kovra/platform/display/layouts/KP_AlignContainer.hpp"
#include "kovra/platform/display/views/BoneTestSupport.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_KovraClip.hpp"

namespace {

using layouttest::LayoutScene;
using layouttest::panel;
using viewtest::errorOf;

// A container in the game's style that aligns its content.
class Label : public KP_AlignContainer {
  KOVRA_CLASS("game.menu::Label", KP_AlignContainer)
 public:
  // Passing its own class info lets a subclass be constructed directly, which the last test shows
  // is refused for a plain KP_AlignContainer.
  Label() : KP_AlignContainer("center", "none", staticClassInfo()) {}
};

struct Inner {
  double x, y;
};

// Reads the inner container's position through the first child's parent, so the box must hold at
// least one view; an index out of range throws.
Inner innerOf(KP_AlignContainer& box) {
  KP_View* content = box.getViewAt(0);
  return {content->parent()->x(), content->parent()->y()};
}

TEST(KP_AlignContainer, AlignsTheContentBoxToItsOrigin) {
  LayoutScene scene;
  struct Case {
    std::string h, v;
    // The expected shift cancels the aligned edge or middle of the content. The panel spans x 10
    // to 110 and y 5 to 45, so center gives -(10 + 50) = -60 and -(5 + 20) = -25, and right with
    // bottom gives -110 and -45.
    Inner inner;
  };
  // A 100 x 40 panel placed at (10, 5) in the inner container.
  for (const Case& c : std::vector<Case>{
           {"center", "center", {-60, -25}},
           {"left", "top", {-10, -5}},
           {"right", "bottom", {-110, -45}},
           {"none", "zero", {0, 0}},
           {"sideways", "upwards", {0, 0}},  // unknown names: 0 on that axis
       }) {
    KP_AlignContainer* box = KP_AlignContainer::create(c.h, c.v);
    KP_SpriteView* content = panel(100, 40);
    content->setX(10);
    content->setY(5);
    box->addView(content);
    Inner inner = innerOf(*box);
    EXPECT_NEAR(inner.x, c.inner.x, 1e-9) << c.h << "/" << c.v;
    EXPECT_NEAR(inner.y, c.inner.y, 1e-9) << c.h << "/" << c.v;
    box->removeAll(true);
    box->dispose();
  }
}

TEST(KP_AlignContainer, AOneHundredByFortyPictureCentredOnBothAxesAndBackToNone) {
  LayoutScene scene;
  KP_AlignContainer* box = KP_AlignContainer::create("center", "center");
  box->createSpriteView(layouttest::kPanel);
  EXPECT_EQ(innerOf(*box).x, -50);
  EXPECT_EQ(innerOf(*box).y, -20);
  // Changing one axis leaves the other alone: y keeps the -20 of the centred alignment.
  box->setAlignH("none");
  EXPECT_EQ(innerOf(*box).x, 0);
  EXPECT_EQ(innerOf(*box).y, -20);
  box->setAlign("left", "bottom");
  EXPECT_EQ(innerOf(*box).x, 0);
  EXPECT_EQ(innerOf(*box).y, -40);
  box->removeAll(true);
  box->dispose();
}

TEST(KP_AlignContainer, ItsContentLivesInTheInnerContainerAndChangesRealign) {
  LayoutScene scene;
  KP_AlignContainer* box = KP_AlignContainer::create("right", "none");
  KP_SpriteView* first = box->createSpriteView(layouttest::kPanel);
  KP_ViewContainer* inner = first->parent();
  ASSERT_NE(inner, box);
  EXPECT_EQ(box->numChildren(), 1u);
  EXPECT_TRUE(box->contains(first));
  EXPECT_EQ(&box->children(), &inner->children());
  EXPECT_EQ(inner->x(), -100);

  KP_SpriteView* wide = panel(150, 10);
  box->addViewAt(wide, 0);
  EXPECT_EQ(box->getViewAt(0), wide);
  EXPECT_EQ(box->getChildIndex(first), 1);
  // Right alignment follows the widest extent, now 150 instead of 100.
  EXPECT_EQ(inner->x(), -150);
  box->setChildIndex(wide, 1);
  EXPECT_EQ(box->getViewAt(1), wide);

  box->removeViewAt(1, true);
  EXPECT_EQ(inner->x(), -100);
  // With its pivot at 4, an 8 wide lamp placed at x 200 ends at 204, beyond the panel's right edge
  // at 100.
  KP_ClipView* lamp = box->createClipView(viewtest::kLamp, false, 60, 200);
  EXPECT_EQ(inner->x(), -204);  // the lamp spans 196..204
  // A child's own removal takes it out of the inner container without realigning.
  lamp->removeFromParent(true);
  EXPECT_EQ(box->numChildren(), 1u);
  EXPECT_EQ(inner->x(), -204);

  EXPECT_EQ(errorOf([&] { box->getViewAt(5); }), "Invalid child index");
  EXPECT_EQ(errorOf([&] { box->removeViewAt(5); }), "Invalid child index");
  box->setLocked(true);
  EXPECT_TRUE(box->locked());
  EXPECT_TRUE(inner->locked());
  box->setLocked(false);
  box->removeAll(true);
  EXPECT_EQ(box->numChildren(), 0u);
  box->dispose();
}

TEST(KP_AlignContainer, BoneClipsAndContainersAreMadeInsideAndAlignedAtOnce) {
  bonetest::BoneScene bones;
  LayoutScene scene;
  KP_AlignContainer* box = KP_AlignContainer::create("left", "top");
  KP_KovraClip* clip = box->createKovraClip("waver", true, 30, 40);
  ASSERT_NE(clip->parent(), box);
  EXPECT_EQ(clip->x(), 30);
  // Measured in the box's own coordinates, the clip's offset of (30, 40) is cancelled by the left
  // and top alignment.
  rt::Rectangle bounds = clip->getBounds(box);
  EXPECT_NEAR(bounds.x, 0, 1e-9);
  EXPECT_NEAR(bounds.y, 0, 1e-9);
  KP_ViewContainer* made = box->createViewContainer(-500, 7);
  made->createSpriteView(layouttest::kPanel);
  EXPECT_EQ(box->getViewAt(1), made);
  // The panel was added to the nested container and not through the box, so the box has to be told
  // to realign. The content now starts at x -500, which moves the inner container to 500.
  box->update();
  EXPECT_EQ(made->parent()->x(), 500);
  box->removeAll(true);
  box->dispose();
}

TEST(KP_AlignContainer, OnlyItsOwnClassNeedsCreateAndDisposingReleasesTheInnerContainer) {
  LayoutScene scene;
  EXPECT_EQ(errorOf([] { KP_AlignContainer box; }),
            "Use KP_AlignContainer.create() method to create instance.");
  {
    Label label;
    label.createSpriteView(layouttest::kPanel);
    EXPECT_EQ(innerOf(label).x, -50);
    label.removeAll(true);
  }
  KP_AlignContainer* box = KP_AlignContainer::create();
  EXPECT_NE(KP_AlignContainer::create(), box);  // never pooled
  // The pointer is fetched before dispose, because afterwards the box no longer leads to its inner
  // container.
  KP_ViewContainer* inner = box->createViewContainer()->parent();
  box->dispose();
  EXPECT_FALSE(box->hasView());
  EXPECT_FALSE(inner->hasView());
  // The inner container went back to the plain containers' free list.
  KP_ViewContainer* reused = KP_ViewContainer::create();
  // Getting the same pointer back shows that the inner container was the one most recently put on
  // the free list.
  EXPECT_EQ(reused, inner);
  reused->dispose();
  box->dispose();
}

}  // namespace
