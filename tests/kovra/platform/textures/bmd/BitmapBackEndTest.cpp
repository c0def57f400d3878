// The display-list back end on art registered from the art library: shapes, sprites and clips.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kovra/platform/display/objects/KP_BmdMovieClip.hpp"
#include "kovra/platform/display/objects/KP_BmdShape.hpp"
#include "kovra/platform/display/objects/KP_BmdSprite.hpp"
#include "kovra/platform/render/KP_BmdAssets.hpp"
#include "kovra/platform/textures/AtlasTestSupport.hpp"
#include "kovra/platform/textures/bmd/KP_BmdAssetLoader.hpp"

namespace {

using atlastest::BakingTest;
using Names = std::vector<std::string>;

// The object made here only serves to reach its class. Callers go on using the reference after
// this function returns, so the class info must outlive that object.
const rt::ClassInfo& artClass(const std::string& name) {
  return rt::ArtLibrary::main().make(name)->classInfo();
}

// The object drawn with its registration point at (50, 50) of a 100 by 100 bitmap.
std::unique_ptr<rt::BitmapData> drawn(const rt::DisplayObject& object) {
  // The matrix only moves the object, so its point (x, y) lands on pixel (50 + x, 50 + y). A frame
  // whose rectangle starts at -20 has its first column at pixel 30.
  auto target = std::make_unique<rt::BitmapData>(100, 100);
  target->draw(object, rt::Matrix{1, 0, 0, 1, 50, 50});
  return target;
}

// An empty result means that nothing was thrown, so comparing it with a non-empty text also fails
// when the action succeeds. Only std::exception and its subclasses are caught; anything else
// reaches the test framework.
std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// The unpadded frame covers pixels 30 to 69 both ways. The probes sit on either side of such
// borders, so an error of one pixel shows.
TEST_F(BakingTest, AShapeCropsInPlaceAndFillsBeyondItsBitmapWithTheEdgePixels) {
  KP_BmdAssetLoader::registerArt(Names{"Quarters"}, false);  // unpadded: coloured to its edges
  const KP_BmdTexture* frame = (*KP_BmdAssets::getTexturesByName("Quarters"))[0].get();
  // The probe coordinates below are worked out from this rectangle, so the test stops here if it
  // differs.
  ASSERT_EQ(*frame->rect, (rt::Rectangle{-20, -20, 40, 40}));
  struct Probe {
    int x, y;
    std::uint32_t argb;
  };
  // At 60 wide the picture covers columns 30 to 89 while the bitmap ends at 69. Column 80
  // therefore repeats the last column, green in the upper half and white in the lower. Height
  // works the same way with the bottom row.
  struct Case {
    const char* what;
    std::function<void(KP_BmdShape&)> change;
    std::vector<Probe> probes;
  } cases[] = {
      {"plain", [](KP_BmdShape&) {}, {{35, 35, kRed}, {65, 65, kWhite}, {29, 35, 0}, {70, 65, 0}}},
      {"cropped 2 left, 3 right",
       [](KP_BmdShape& s) {
         // Cropping hides pixels without moving or scaling the rest: 2 off the left makes column
         // 32 the first one shown, and 3 off the right makes 66 the last.
         s.setCropLeft(2);
         s.setCropRight(3);
       },
       {{31, 35, 0}, {32, 35, kRed}, {66, 65, kWhite}, {67, 65, 0}}},
      {"cropped 5 at the top", [](KP_BmdShape& s) { s.setCropTop(5); }, {{35, 34, 0}, {35, 35, kRed}}},
      {"60 wide: the right column goes on",
       [](KP_BmdShape& s) { s.setWidth(60); },
       {{80, 35, kGreen}, {89, 65, kWhite}, {90, 65, 0}}},
      {"60 high: the bottom row goes on",
       [](KP_BmdShape& s) { s.setHeight(60); },
       {{35, 85, kBlue}, {65, 89, kWhite}, {35, 90, 0}}},
  };
  for (const Case& c : cases) {
    KP_BmdShape* shape = KP_BmdShape::create(frame);
    c.change(*shape);
    auto picture = drawn(*shape);
    for (const Probe& p : c.probes)
      EXPECT_EQ(picture->getPixel32(p.x, p.y), p.argb) << c.what << " at (" << p.x << ", " << p.y << ")";
    // The next round may get this same object back from the pool, so a crop or size that outlived
    // dispose() would spoil its probes.
    shape->dispose();
  }
}

TEST_F(BakingTest, ADisposedShapeComesBackUncroppedAtTheSizeOfItsNewFrame) {
  KP_BmdAssetLoader::registerArt(Names{"Quarters", "Dot"});
  KP_BmdShape* shape = KP_BmdShape::create((*KP_BmdAssets::getTexturesByName("Quarters"))[0].get());
  // These values are chosen to leave traces: each is checked again, by getter or by pixel, once
  // the shape is reused.
  shape->setCropLeft(4);
  shape->setCropBottom(6);
  shape->setWidth(80);
  shape->dispose();  // the crop and size go without a redraw, which would need a frame
  EXPECT_EQ(shape->frame(), nullptr);

  KP_BmdShape* again = KP_BmdShape::create((*KP_BmdAssets::getTexturesByName("Dot"))[0].get());
  EXPECT_EQ(again, shape) << "the pool hands the shape out again";
  EXPECT_FALSE(again->cropMode());
  EXPECT_EQ(again->cropLeft(), 0);
  EXPECT_EQ(again->cropBottom(), 0);
  EXPECT_EQ(again->width(), 14) << "the measured width of the dot's rectangle";
  auto picture = drawn(*again);
  EXPECT_EQ(picture->getPixel32(44, 55), 0xFFCC2222u) << "the bottom left of the dot, no longer cropped";
  // The dot is 14 wide and covers column 44, so it ends before column 60. A leftover width of 80
  // would still reach it.
  EXPECT_EQ(picture->getPixel32(60, 50), 0u) << "nothing past the dot's own width";
  again->dispose();
}

TEST_F(BakingTest, SpritesAndClipsShowTheirArtAboutTheRegistrationPoint) {
  KP_BmdAssetLoader::registerArt(Names{"Quarters", "Blink", "Spinner"});
  KP_BmdSprite* sprite = KP_BmdSprite::take(artClass("Quarters"));
  // Pixel (40, 40) is 10 left of and above the registration point, in the red quarter. After the
  // flip it shows what lay 10 to the right, which is green.
  EXPECT_EQ(drawn(*sprite)->getPixel32(40, 40), kRed);
  sprite->setFlipH(true);
  EXPECT_EQ(drawn(*sprite)->getPixel32(40, 40), kGreen) << "mirrored about the registration point";
  sprite->release();

  KP_BmdMovieClip* blink = KP_BmdMovieClip::take(artClass("Blink"));
  EXPECT_EQ(blink->totalFrames(), 2u);
  EXPECT_EQ(drawn(*blink)->getPixel32(50, 50), 0xFFFFFF00u);
  // Frames count from 1, so this is the last of the two.
  blink->gotoAndStop(2);
  EXPECT_EQ(drawn(*blink)->getPixel32(50, 50), 0u) << "the empty frame shows nothing";
  blink->release();

  KP_BmdMovieClip* spinner = KP_BmdMovieClip::take(artClass("Spinner"));
  spinner->gotoAndStop(10);  // the bar has turned upright
  auto upright = drawn(*spinner);
  // The bar now covers the point 12 below the registration point and no longer the one 12 to its
  // right.
  EXPECT_EQ(upright->getPixel32(50, 62), 0xFFCC22CCu);
  EXPECT_EQ(upright->getPixel32(62, 50), 0u);
  spinner->release();
}

TEST_F(BakingTest, AnAssetWithoutFramesFailsWithTheLoadingTextWhereverItIsUsed) {
  static const rt::ClassInfo hollow{"Hollow", &rt::Object::staticClassInfo()};
  static const rt::ClassInfo lost{"Lost", &rt::Object::staticClassInfo()};
  KP_BmdAssets::addAsset(std::make_shared<KP_Asset>("Hollow", "bitmapSprite"));  // an empty frame list
  auto destroyed = KP_BmdAssetLoader::makeAsset("Dot");
  // The new name is set before registration, because the asset is looked up by the name of the
  // class.
  destroyed->name = "Lost";
  KP_BmdAssets::addAsset(destroyed);
  // The registry shares this object, so destroying it here empties the asset that the lookups
  // below find.
  destroyed->destroy();  // frames none, still registered
  for (const rt::ClassInfo* art : {&hollow, &lost}) {
    std::string text =
        std::string(KP_BmdAssets::LOAD_ERROR) + "\"" + std::string(art->qualifiedName()) + "\"";
    EXPECT_EQ(errorOf([&] { KP_BmdAssets::getTexturesByName(art->qualifiedName()); }), text);
    EXPECT_EQ(errorOf([&] { KP_BmdAssets::getTexturesByClass(*art); }), text);
    // release() runs only if take() returns; it gives the object back when the expected failure
    // does not come.
    EXPECT_EQ(errorOf([&] { KP_BmdSprite::take(*art)->release(); }), text);
    EXPECT_EQ(errorOf([&] { KP_BmdMovieClip::take(*art)->release(); }), text);
  }
}

}  // namespace
