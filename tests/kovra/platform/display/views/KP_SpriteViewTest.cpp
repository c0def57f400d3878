/*
 * Checks sprite views on both back ends: the GPU one, chosen by true, and the display list, chosen
 * by false. Cropping works differently on each and has a test for each, while reuse, smoothing and
 * missing art run once per back end. Views come from a shared pool through create() and go back
 * with dispose(), so each test disposes what it took, and several of them recognise a reused view
 * by its pointer.
 */
#include <gtest/gtest.h>

#include <string>

#include "kovra/platform/display/ViewTestSupport.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"

namespace {

using rt::gpu::Image;
using viewtest::BackEnd;
using viewtest::errorOf;

// A subclass that can be built directly, used to show that dispose() puts only plain sprite views
// into the pool. The using line opens spritePool to the test.
class Digit : public KP_SpriteView {
  KOVRA_CLASS("game.menu::Digit", KP_SpriteView)
 public:
  Digit() : KP_SpriteView(staticClassInfo()) { constructor(viewtest::kBox, false); }
  using KP_SpriteView::spritePool;
};

class KP_SpriteViewModes : public testing::TestWithParam<bool> {
 protected:
  BackEnd backEnd{GetParam()};
};

// Door is 10 by 104 pixels, its registration point at its top-left corner.
TEST(KP_SpriteViewGpu, CropsMoveCornersAndTextureCoordinatesTogether) {
  BackEnd gpu(true);
  struct Case {
    double left, right, top, bottom;
    // A crop cuts into its own side: left 2 and right 3 on the 10 pixel width give 2 and 7, and
    // the texture coordinates follow as 0.2 and 0.7.
    double x0, x1, y0, y1;  // the image's corners after the crop
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 10, 0, 104},      {0, 0, 26, 0, 0, 10, 26, 104},
      {0, 0, 0, 26, 0, 10, 0, 78},      {2, 3, 0, 0, 2, 7, 0, 104},  // left, then right: both kept
      {2.9, -0.5, 0, 0, 2, 10, 0, 104},                              // truncated toward zero
  };
  for (const Case& c : cases) {
    KP_SpriteView* v = KP_SpriteView::create(viewtest::kDoor);
    v->setCropLeft(c.left);
    v->setCropRight(c.right);
    v->setCropTop(c.top);
    v->setCropBottom(c.bottom);
    const KP_GpuSprite& image = *v->gpuSprite();
    SCOPED_TRACE(testing::Message() << c.left << " " << c.right << " " << c.top << " " << c.bottom);
    // The crop is kept as a whole number, so 2.9 reads back as 2, and -0.5 becomes 0 and cuts
    // nothing.
    EXPECT_EQ(v->cropLeft(), int(c.left));
    EXPECT_EQ(image.vertexPosition(Image::TopLeft), (rt::Point{c.x0, c.y0}));
    EXPECT_EQ(image.vertexPosition(Image::TopRight), (rt::Point{c.x1, c.y0}));
    EXPECT_EQ(image.vertexPosition(Image::BottomLeft), (rt::Point{c.x0, c.y1}));
    EXPECT_EQ(image.vertexPosition(Image::BottomRight), (rt::Point{c.x1, c.y1}));
    EXPECT_DOUBLE_EQ(image.texCoords(Image::TopLeft).x, c.x0 / 10);
    EXPECT_DOUBLE_EQ(image.texCoords(Image::TopLeft).y, c.y0 / 104);
    EXPECT_DOUBLE_EQ(image.texCoords(Image::BottomRight).x, c.x1 / 10);
    EXPECT_DOUBLE_EQ(image.texCoords(Image::BottomRight).y, c.y1 / 104);
    v->dispose();
  }
}

TEST(KP_SpriteViewDisplayList, CropsCutTheCanvasWithoutMovingThePicture) {
  BackEnd displayList(false);
  KP_SpriteView* v = KP_SpriteView::create(viewtest::kBox);  // 20 by 10 around its centre
  v->setCropLeft(5);
  v->setCropTop(2);
  const rt::Rectangle r = v->bmdView()->getBounds(*v->bmdView());
  // The full bounds are -10, -5, 20, 10. Cropping 5 from the left and 2 from the top moves that
  // corner to -5, -3 and leaves 15 by 8; the right and bottom edges stay at 10 and 5.
  EXPECT_EQ(r, (rt::Rectangle{-5, -3, 15, 8}));
  v->setCropLeft(0);
  v->setCropTop(0);
  // Once the last crop is back at 0 the canvas leaves crop mode altogether and shows its full
  // bounds again.
  EXPECT_FALSE(v->bmdSprite()->canvas()->cropMode());
  EXPECT_EQ(v->bmdView()->getBounds(*v->bmdView()), (rt::Rectangle{-10, -5, 20, 10}));
  v->dispose();
}

TEST_P(KP_SpriteViewModes, AReusedSpriteViewShowsItsNewClassOnAFreshNode) {
  KP_SpriteView* first = KP_SpriteView::create(viewtest::kDoor);
  // The crop and the position are set so that the next user of this view would show any value left
  // behind.
  first->setCropTop(26);
  first->setX(40);
  first->dispose();
  KP_SpriteView* second = KP_SpriteView::create(viewtest::kBox);
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->name(), "Box");
  EXPECT_EQ(second->toString(), "KP_SpriteView [Box]");
  EXPECT_EQ(second->cropTop(), 0);
  EXPECT_EQ(second->x(), 0);
  EXPECT_DOUBLE_EQ(second->width(), 20);
  if (GetParam()) {
    EXPECT_FALSE(second->gpuView()->touchable());
  }
  second->dispose();

  const std::size_t pooled = Digit::spritePool().size();
  {
    // This object lives on the stack. If dispose() pooled it, the pool would keep a pointer to an
    // object that dies at the closing brace.
    Digit digit;
    EXPECT_EQ(digit.name(), "Box");
    digit.dispose();
  }
  EXPECT_EQ(Digit::spritePool().size(), pooled);
}

TEST_P(KP_SpriteViewModes, SmoothingMattersOnlyOnTheDisplayList) {
  KP_SpriteView* v = KP_SpriteView::create(viewtest::kBox, true);
  // On the GPU the flag reads false whatever is asked for, both from create() and from the setter.
  EXPECT_EQ(v->smoothing(), !GetParam());
  v->setSmoothing(false);
  EXPECT_FALSE(v->smoothing());
  v->setSmoothing(true);
  EXPECT_EQ(v->smoothing(), !GetParam());
  v->dispose();
}

// Missing art is refused before a view leaves the pool, with the name that was asked for.
TEST_P(KP_SpriteViewModes, ArtThatIsNotThereIsAnErrorNamingIt) {
  KP_SpriteView::create(viewtest::kBox)->dispose();
  // Remembers which view the pool hands out next. Getting the same one after the failed calls
  // shows that none of them took a view.
  KP_SpriteView* pooled = KP_SpriteView::create(viewtest::kBox);
  pooled->dispose();
  const std::string missing = GetParam() ? "KP_SpriteView: no texture is registered under \"Ghost\""
                                         : "Невозможно найти объект с именем Ghost";
  EXPECT_EQ(errorOf([] { KP_SpriteView::create(viewtest::kGhost); }), missing);
  EXPECT_EQ(errorOf([] { KP_SpriteView::createByName("Nowhere"); }),
            "Невозможно найти класс с именем Nowhere");
  EXPECT_EQ(errorOf([] { KP_SpriteView::createByName("notAClass"); }),
            "KP_SpriteView.createByName: \"notAClass\" is not a class");
  EXPECT_EQ(KP_SpriteView::create(viewtest::kBox), pooled);  // nothing was taken meanwhile

  KP_SpriteView* byName = KP_SpriteView::createByName("Door");
  EXPECT_EQ(byName->name(), "Door");
  pooled->dispose();
  byName->dispose();
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, KP_SpriteViewModes, testing::Bool(), viewtest::modeName);

}  // namespace
