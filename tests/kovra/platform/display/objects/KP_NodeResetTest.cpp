/*
 * Dirties sprites, movie clips and containers, gives them back with release and takes them again,
 * to show that a pooled node comes out like a new one. soil changes the node state, then
 * expectLikeNew and expectUncropped compare the node taken next with the defaults and with the
 * pivot and size of the art asked for. Pool sizes are compared with a count read beforehand, so
 * nodes already waiting in a list do not matter.
 */
#include <gtest/gtest.h>

#include "kovra/platform/display/ViewTestSupport.hpp"
#include "kovra/platform/display/objects/KP_GpuContainer.hpp"
#include "kovra/platform/display/objects/KP_GpuMovieClip.hpp"
#include "kovra/platform/display/objects/KP_GpuSprite.hpp"
#include "kovra/platform/display/objects/KP_NodeReset.hpp"

namespace {

constexpr const char* kProbe = "probe";

// Everything a level can leave on a node it gives back.
void soil(rt::gpu::Node& node) {
  node.setX(7), node.setY(-3);
  node.setPivotX(2), node.setPivotY(5);
  node.setScaleX(-2), node.setScaleY(0.5);
  node.setRotation(1), node.setSkewX(0.25), node.setSkewY(-0.5);
  node.setAlpha(0.3);
  node.setVisible(false);
  node.setTouchable(false);
  node.setName("used");
  node.setFilter(rt::ColorMatrixFilter{});
  node.addEventListener(kProbe, [](rt::Event&) {});
}

// Each property that soil changes has its check here, so a property added to one belongs in the
// other too. The pivots are parameters because art brings its own, while a bare container has 0.
void expectLikeNew(const rt::gpu::Node& node, double pivotX, double pivotY) {
  EXPECT_EQ(node.x(), 0);
  EXPECT_EQ(node.y(), 0);
  EXPECT_EQ(node.pivotX(), pivotX);
  EXPECT_EQ(node.pivotY(), pivotY);
  EXPECT_EQ(node.scaleX(), 1);
  EXPECT_EQ(node.scaleY(), 1);
  EXPECT_EQ(node.rotation(), 0);
  EXPECT_EQ(node.skewX(), 0);
  EXPECT_EQ(node.skewY(), 0);
  EXPECT_EQ(node.alpha(), 1);
  EXPECT_TRUE(node.visible());
  EXPECT_TRUE(node.touchable());
  EXPECT_EQ(node.name(), "");
  EXPECT_FALSE(node.filter().has_value());
  EXPECT_FALSE(node.hasEventListener(kProbe));
  // With x 0, scale 1 and no rotation or skew, tx is x minus pivotX; a matrix kept from before the
  // reset would still carry the old placement.
  EXPECT_EQ(node.transformationMatrix().tx, -pivotX);
}

void expectUncropped(const KP_GpuSprite& image, double width, double height) {
  EXPECT_EQ(image.cropLeft(), 0);
  EXPECT_EQ(image.cropRight(), 0);
  EXPECT_EQ(image.cropTop(), 0);
  EXPECT_EQ(image.cropBottom(), 0);
  EXPECT_EQ(image.vertexPosition(rt::gpu::Image::TopLeft), (rt::Point{0, 0}));
  EXPECT_EQ(image.vertexPosition(rt::gpu::Image::BottomRight), (rt::Point{width, height}));
}

// Nodes given back in any state come out of their free list as new ones, showing the art asked
// for this time.
TEST(KP_NodeReset, APooledNodeIsTakenAgainAsANewOne) {
  viewtest::BackEnd gpu(true);
  const auto box = KP_GpuAssets::getTextureByName("Box");
  const auto door = KP_GpuAssets::getTextureByName("Door");
  ASSERT_TRUE(box && door);

  KP_GpuSprite* image = KP_GpuSprite::take(box);
  soil(*image);
  image->setCropLeft(3), image->setCropBottom(4);
  image->release();
  KP_GpuSprite* imageAgain = KP_GpuSprite::take(door);
  // The same address shows that the node came from the free list; without this the checks below
  // would also pass on a freshly made one.
  EXPECT_EQ(imageAgain, image);
  expectLikeNew(*imageAgain, door->pivotX(), door->pivotY());
  expectUncropped(*imageAgain, door->frameWidth(), door->frameHeight());
  EXPECT_EQ(imageAgain->texture(), door);
  imageAgain->release();

  KP_GpuMovieClip* clip = KP_GpuMovieClip::take({box});
  soil(*clip);
  clip->release();
  KP_GpuMovieClip* clipAgain = KP_GpuMovieClip::take({door});
  EXPECT_EQ(clipAgain, clip);
  expectLikeNew(*clipAgain, door->pivotX(), door->pivotY());
  expectUncropped(*clipAgain, door->frameWidth(), door->frameHeight());
  EXPECT_TRUE(clipAgain->hasEventListener(rt::gpu::Node::ADDED_TO_STAGE));  // its own, made again
  clipAgain->release();

  KP_GpuContainer* boxNode = KP_GpuContainer::take();
  soil(*boxNode);
  boxNode->setTouchGroup(true);
  KP_GpuSprite* child = KP_GpuSprite::take(box);
  boxNode->addChild(child);
  // Releasing a container detaches its children but does not give them back, so the child is still
  // the test's to release further down.
  boxNode->release();
  KP_GpuContainer* boxAgain = KP_GpuContainer::take();
  EXPECT_EQ(boxAgain, boxNode);
  expectLikeNew(*boxAgain, 0, 0);
  EXPECT_FALSE(boxAgain->touchGroup());
  EXPECT_EQ(boxAgain->numChildren(), 0u);
  EXPECT_EQ(child->parent(), nullptr);
  child->release();
  boxAgain->release();
}

// Only nodes that go into the free list are reset: one the list did not make keeps its state,
// and a node given back twice sits in the list once.
TEST(KP_NodeReset, ReleaseResetsOnlyWhatItPools) {
  viewtest::BackEnd gpu(true);
  const auto box = KP_GpuAssets::getTextureByName("Box");

  KP_GpuSprite own(box);
  own.setX(4), own.setName("mine");
  const std::size_t freeImages = KP_GpuSprite::pool().size();
  own.release();
  EXPECT_EQ(KP_GpuSprite::pool().size(), freeImages);
  EXPECT_EQ(own.x(), 4);
  EXPECT_EQ(own.name(), "mine");

  KP_GpuContainer ownBox;
  ownBox.setTouchGroup(true), ownBox.setAlpha(0.5);
  const std::size_t freeBoxes = KP_GpuContainer::pool().size();
  ownBox.release();
  EXPECT_EQ(KP_GpuContainer::pool().size(), freeBoxes);
  EXPECT_TRUE(ownBox.touchGroup());
  EXPECT_EQ(ownBox.alpha(), 0.5);

  KP_GpuSprite* pooled = KP_GpuSprite::take(box);
  // Read after the take, so one entry for the node makes the size before + 1 and a second entry
  // would make it before + 2.
  const std::size_t before = KP_GpuSprite::pool().size();
  pooled->release();
  pooled->release();
  EXPECT_EQ(KP_GpuSprite::pool().size(), before + 1);
  KP_GpuSprite* first = KP_GpuSprite::take(box);
  // A node listed twice would be handed out again here, leaving two holders of one address.
  KP_GpuSprite* second = KP_GpuSprite::take(box);
  EXPECT_EQ(first, pooled);
  EXPECT_NE(second, pooled);
  first->release();
  second->release();
}

}  // namespace
