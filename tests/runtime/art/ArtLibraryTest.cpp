/*
 * Checks an art library from its manifest to its pixels. Most tests make clips from a small
 * fixture library, move them to a frame and compare bounds, child poses or drawn pixels with
 * values worked out by hand. The last test needs no such values: it draws the frames of the game's
 * own pictures and clips and holds the painted pixels against the bounds the clips report.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "runtime/art/ArtLibrary.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/lang/Error.hpp"

namespace {

const std::string kFixture = std::string(KOVRA_FIXTURES) + "/art/library.xml";

const rt::ArtLibrary& fixture() {
  // Loaded at the first call and shared by the later ones; the tests stay independent because each
  // makes its own clips from it.
  static const rt::ArtLibrary library = rt::ArtLibrary::load(kFixture);
  return library;
}

// Turns a thrown rt::Error into its text so that messages can be compared in one line. Other
// exceptions pass through and fail the test.
std::string errorOf(auto&& f) {
  try {
    f();
  } catch (const rt::Error& e) {
    return e.what();
  }
  return "no error";
}

void expectRect(const rt::Rectangle& r, double x, double y, double w, double h) {
  EXPECT_NEAR(r.x, x, 1e-6);
  EXPECT_NEAR(r.y, y, 1e-6);
  EXPECT_NEAR(r.width, w, 1e-6);
  EXPECT_NEAR(r.height, h, 1e-6);
}

TEST(ArtLibrary, PictureBoundsWithAndWithoutStrokesAboutTheRegistrationPoint) {
  struct Case {
    const char* symbol;
    int frame;
    rt::Rectangle withStrokes, withoutStrokes;
  };
  // StrokedSquare shows the difference between the two calls: its stroke reaches 2 units past each
  // edge, so getBounds gives a side of 24 and getRect one of 20.
  const Case cases[] = {
      {"Square", 1, {-10, -10, 20, 20}, {-10, -10, 20, 20}},
      {"StrokedSquare", 1, {-12, -12, 24, 24}, {-10, -10, 20, 20}},
      {"Lamp", 1, {-8, -8, 16, 16}, {-8, -8, 16, 16}},
      {"Lamp", 2, {-8, -8, 16, 16}, {-8, -8, 16, 16}},  // the group's offset is part of the frame
      {"Lamp", 3, {0, -4, 30, 8}, {0, -4, 30, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.symbol) + " frame " + std::to_string(c.frame));
    auto clip = fixture().make(c.symbol);
    clip->gotoAndStop(c.frame);
    const rt::Rectangle& s = c.withStrokes;
    const rt::Rectangle& n = c.withoutStrokes;
    expectRect(clip->getBounds(*clip), s.x, s.y, s.width, s.height);
    expectRect(clip->getRect(*clip), n.x, n.y, n.width, n.height);
  }
}

TEST(ArtLibrary, ClipsHaveLabelsInFrameOrderAndChildrenPosedOnEveryFrame) {
  auto walker = fixture().make("Walker");
  EXPECT_EQ(walker->className(), "Walker");
  EXPECT_TRUE(walker->classInfo().isA(rt::ArtClip::staticClassInfo()));
  EXPECT_EQ(walker->totalFrames(), 10);
  EXPECT_EQ(walker->currentFrame(), 1);
  EXPECT_EQ(walker->currentLabels(), (std::vector<rt::FrameLabel>{{"stand", 1}, {"walk", 5}}));
  ASSERT_EQ(walker->numChildren(), 3u);
  // The third child reports the class name MovieClip, which is no symbol of the library, as a
  // later test confirms.
  const char* classes[] = {"Square", "Lamp", "MovieClip"};
  int frameCounts[] = {1, 3, 2};
  for (std::size_t i = 0; i < 3; ++i) {
    auto* child = dynamic_cast<rt::ArtClip*>(&walker->getChildAt(i));
    ASSERT_NE(child, nullptr);
    // Both ways of reaching a child must lead to the same object, not to equal ones.
    EXPECT_EQ(child, &walker->artChildAt(i));
    EXPECT_EQ(child->className(), classes[i]);
    EXPECT_EQ(child->totalFrames(), frameCounts[i]);
  }

  struct Pose {
    int frame;
    std::size_t child;
    double x, y, rotation, scaleX, scaleY;
    int childFrame;
  };
  // The square moves from 0 to 40 between frames 1 and 5, so frame 3 is halfway at 20. From frame
  // 6 to 10 it turns from 0 to 90 and scales from 1 by 1 to 2 by 0.5, so frame 8 has 45, 1.5 and
  // 0.75.
  const Pose poses[] = {
      {1, 0, 0, 0, 0, 1, 1, 1},        {3, 0, 20, 0, 0, 1, 1, 1},      // linear from 0 to 40
      {5, 0, 40, 0, 0, 1, 1, 1},       {6, 0, 40, 0, 0, 1, 1, 1},      // held, then
      {8, 0, 40, 0, 45, 1.5, 0.75, 1}, {10, 0, 40, 0, 90, 2, 0.5, 1},  // linear again
      {5, 1, -20, 30, 0, 1, 1, 1},     {6, 1, -20, 30, 0, 1, 1, 3},    // held own frame
      {10, 1, -20, 30, 0, 1, 1, 3},    {7, 2, 100, 50, 0, 2, 1, 1},
  };
  for (const Pose& p : poses) {
    SCOPED_TRACE("frame " + std::to_string(p.frame) + ", child " + std::to_string(p.child));
    // The table also jumps back, from frame 10 to 5 and from 10 to 7, so a pose must follow from
    // the frame number alone and not from the frames visited before.
    walker->gotoAndStop(p.frame);
    rt::ArtClip& child = walker->artChildAt(p.child);
    EXPECT_NEAR(child.x(), p.x, 1e-9);
    EXPECT_NEAR(child.y(), p.y, 1e-9);
    EXPECT_NEAR(child.rotation(), p.rotation, 1e-9);
    EXPECT_NEAR(child.scaleX(), p.scaleX, 1e-9);
    EXPECT_NEAR(child.scaleY(), p.scaleY, 1e-9);
    EXPECT_EQ(child.currentFrame(), p.childFrame);
  }
  // Frames out of range are held to the nearest end: 0 gives 1, and 99 gives the last, 10.
  walker->gotoAndStop(0);
  EXPECT_EQ(walker->currentFrame(), 1);
  walker->gotoAndStop(99);
  EXPECT_EQ(walker->currentFrame(), 10);

  auto carrier = fixture().make("Carrier");  // a clip in a clip, held at the inner frame 5
  rt::ArtClip& inner = carrier->artChildAt(0);
  EXPECT_EQ(inner.currentFrame(), 5);
  EXPECT_NEAR(inner.artChildAt(0).x(), 40, 1e-9);
  // The same square measured in the carrier's coordinates: at x 40 it spans 30 to 50 within the
  // inner clip, and 40 to 60 here, so the carrier holds that clip 10 to the right.
  expectRect(inner.artChildAt(0).getRect(*carrier), 40, -10, 20, 20);
  EXPECT_EQ(errorOf([&] { inner.artChildAt(3); }),
            "artChildAt: index 3 is beyond the last of 3 child instances");
}

TEST(ArtLibrary, AFrameDrawnIntoABitmapMatchesSampledPixels) {
  auto walker = fixture().make("Walker");
  rt::BitmapData bitmap(180, 110);
  // The matrix moves the walker's origin to pixel (30, 20), leaving room for parts at negative
  // coordinates. The lamp at (-20, 30) lands on (10, 50) and the stroked square at (100, 50) on
  // (130, 70).
  bitmap.draw(*walker, rt::Matrix{1, 0, 0, 1, 30, 20});
  std::filesystem::create_directories(KOVRA_TEST_OUTPUT);
  bitmap.writePng(std::string(KOVRA_TEST_OUTPUT) + "/art_walker_frame1.png");
  struct Sample {
    const char* what;
    int x, y;
    std::uint32_t argb;
  };
  // The stroked square is doubled in width, so from its centre the fill reaches 20 pixels sideways
  // and the stroke 24: 15 is fill, 22 is stroke and 25 is empty.
  const Sample frame1[] = {
      {"the square about its registration point", 30, 20, 0xFF3366CC},
      {"the square's corner", 21, 11, 0xFF3366CC},
      {"outside the square", 18, 20, 0},
      {"the red lamp", 10, 50, 0xFFFF0000},
      {"the stroked square's fill, twice as wide", 130 + 15, 70, 0xFFFFCC00},
      {"its stroke", 130 + 22, 70, 0xFF000000},
      {"beyond the stroke", 130 + 25, 70, 0},
  };
  for (const Sample& s : frame1) EXPECT_EQ(bitmap.getPixel32(s.x, s.y), s.argb) << s.what;

  walker->gotoAndStop(10);  // square at x 40, turned a quarter and scaled 2 by 0.5; lamp blue
  rt::BitmapData later(180, 110);
  later.draw(*walker, rt::Matrix{1, 0, 0, 1, 30, 20});
  later.writePng(std::string(KOVRA_TEST_OUTPUT) + "/art_walker_frame10.png");
  // Scaled and turned, the square reaches 5 pixels sideways and 20 up and down, so 17 below its
  // centre is painted and 7 beside it is not. The lamp's third frame runs from 0 to 30 to the
  // right of its origin.
  const Sample frame10[] = {
      {"the turned square, tall now", 70, 20 + 17, 0xFF3366CC},
      {"its narrow side", 70 + 7, 20, 0},
      {"the blue lamp bar", 10 + 25, 50, 0xFF0000FF},
      {"no red lamp", 10 - 5, 50, 0},
  };
  for (const Sample& s : frame10) EXPECT_EQ(later.getPixel32(s.x, s.y), s.argb) << s.what;
}

TEST(ArtLibrary, SoundsFontsAndUnknownNames) {
  const rt::ArtLibrary& library = fixture();
  EXPECT_TRUE(std::filesystem::is_regular_file(library.soundFile("Beep")));
  EXPECT_EQ(std::filesystem::path(library.soundFile("Beep")).filename(), "beep.wav");
  EXPECT_EQ(library.fontFamily("LabelFont"), "DejaVu Sans");
  EXPECT_EQ(library.kindOf("Walker"), rt::ArtLibrary::Kind::Clip);
  EXPECT_EQ(library.kindOf("Lamp"), rt::ArtLibrary::Kind::Picture);
  EXPECT_FALSE(library.has("MovieClip"));
  // A name that is not there and a name of the wrong kind give different messages, and the second
  // says which kind was found.
  EXPECT_EQ(errorOf([&] { library.make("Ghost"); }), kFixture + ": no symbol named \"Ghost\"");
  EXPECT_EQ(errorOf([&] { library.make("Beep"); }),
            kFixture + ": \"Beep\" is a sound, not a picture or a clip");
  EXPECT_EQ(errorOf([&] { library.soundFile("Square"); }),
            kFixture + ": \"Square\" is a picture, not a sound");
  EXPECT_EQ(errorOf([&] { library.fontFamily("Ghost"); }), kFixture + ": no symbol named \"Ghost\"");
}

TEST(ArtLibrary, TheMainLibraryIsSetOnceAndClipsOutliveTheirHandle) {
  // Declared outside the block so that it outlives the handle that made it.
  std::unique_ptr<rt::ArtClip> clip;
  {
    rt::ArtLibrary local = rt::ArtLibrary::load(kFixture);
    rt::ArtLibrary::setMain(local);
    clip = local.make("Lamp");
  }
  EXPECT_TRUE(rt::ArtLibrary::hasMain());
  EXPECT_EQ(rt::ArtLibrary::main().manifestPath(), kFixture);
  // With the local handle gone and another library set as main, the clip itself has to keep the
  // old contents alive for the drawing below.
  rt::ArtLibrary::setMain(rt::ArtLibrary::load(std::string(KOVRA_ASSETS) + "/art/library.xml"));
  rt::BitmapData bitmap(20, 20);  // the old library's contents live on in its clip
  bitmap.draw(*clip, rt::Matrix{1, 0, 0, 1, 10, 10});
  EXPECT_EQ(bitmap.getPixel32(10, 10), 0xFFFF0000u);
}

}  // namespace

namespace {

TEST(ArtLibrary, EveryFrameOfTheGamesArtDrawsInsideItsBounds) {
  // Each frame is drawn into a bitmap a margin larger than its bounds with strokes: something
  // is painted, and nothing in the margin.
  constexpr int margin = 4;
  rt::ArtLibrary library = rt::ArtLibrary::load(std::string(KOVRA_ASSETS) + "/art/library.xml");
  for (const std::string& name : library.names()) {
    if (library.kindOf(name) != rt::ArtLibrary::Kind::Picture &&
        library.kindOf(name) != rt::ArtLibrary::Kind::Clip)
      continue;
    auto clip = library.make(name);
    for (int f = 1; f <= clip->totalFrames(); ++f) {
      SCOPED_TRACE(name + " frame " + std::to_string(f));
      clip->gotoAndStop(f);
      rt::Rectangle box = clip->getBounds(*clip);
      // A frame without width stops the test here, before a bitmap is sized from it.
      ASSERT_GT(box.width, 0);
      // Rounded up, so that a fractional box still fits with its whole margin on the far sides.
      int width = int(std::ceil(box.width)) + 2 * margin, height = int(std::ceil(box.height)) + 2 * margin;
      rt::BitmapData bitmap(width, height);
      // Puts the top left corner of the box at (margin, margin): a box starting at -12 is shifted
      // by 16.
      bitmap.draw(*clip, rt::Matrix{1, 0, 0, 1, margin - box.x, margin - box.y});
      int inside = 0, outside = 0;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          // Zero is a fully transparent pixel, one that nothing was painted on.
          if (!bitmap.getPixel32(x, y)) continue;
          // Allows a pixel of blur at the edges. For a box 24 wide, columns 3 to 28 of the 32
          // count as inside, which leaves three on either side that must stay empty.
          bool in = x + 1 >= margin && x <= margin + box.width && y + 1 >= margin && y <= margin + box.height;
          (in ? inside : outside)++;
        }
      EXPECT_GT(inside, 0);
      EXPECT_EQ(outside, 0);
    }
  }
}

}  // namespace
