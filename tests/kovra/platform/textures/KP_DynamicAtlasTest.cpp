/*
 * Bakes clips of the fixture art library into texture pages and checks their measures, names,
 * layout, pixels, events and errors. Clips are measured when they are loaded; startRendering then
 * draws them one by one, sends an event after each and another at the end, and leaves what does
 * not fit its time slice to later frames of the main hub. The clock moves only when a test moves
 * it, so a run that nobody slows down ends inside startRendering. Frame numbers count from 1,
 * while the per-frame vectors of a child count from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AtlasTestSupport.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/render/KP_RenderEvent.hpp"
#include "kovra/platform/textures/KP_DynamicAtlas.hpp"
#include "runtime/display/DisplayTestSupport.hpp"
#include "runtime/display/PixelFilters.hpp"

namespace {

using atlastest::BakingTest;
using Names = std::vector<std::string>;

// Event types in the order the atlas sent them.
struct EventLog {
  // The listeners hold `this`, so a log must stay where it was built and not be copied or moved.
  explicit EventLog(KP_DynamicAtlas& atlas) {
    for (auto type : {KP_RenderEvent::SPRITE_RENDERED, KP_RenderEvent::RENDER_COMPLETE})
      handles.push_back(atlas.addEventListener(type, [this](rt::Event& e) { types.push_back(e.type()); }));
  }
  int count(std::string_view type) const { return int(std::count(types.begin(), types.end(), type)); }
  std::vector<std::string> types;
  std::vector<rt::ListenerHandle> handles;
};

// The fixture set: clips of 1, 10 and 100 frames, an empty frame, strokes with and without
// padding, and two pictures too large to share a 1024-pixel page.
void loadFixtureSet(KP_DynamicAtlas& atlas) {
  // This gives eleven clips: nine with padding, then Ring and Frac again without. Tests rely on
  // the order, with Counter at index 5 and Quarters at index 8.
  atlas.loadFromArray(
      Names{"Dot", "Ring", "Blink", "Frac", "Spinner", "Counter", "Backdrop", "Panel", "Quarters"});
  atlas.loadFromArray(Names{"Ring", "Frac"}, false);
}

std::uint32_t straightAt(const rt::BitmapData& bitmap, int x, int y) { return bitmap.getPixel32(x, y); }

TEST_F(BakingTest, FramesAreMeasuredRoundedOutAndPaddedWithStrokesOrFilledOnlyWithout) {
  // Frac shows the rounding. Its left edge -20.3 goes down to -21 and its right edge -20.3 + 40.2
  // = 19.9 up to 20, so it is 41 wide; in the same way -10.6 and 19.5 become -11 and 20, 31 high.
  // Padding then adds one pixel on each side, which gives 43 by 33. That margin does not grow with
  // the scale: Dot is 12 + 2 at scale 1 and 24 + 2 at scale 2.
  struct Case {
    const char* clip;
    double scale;
    bool padding;
    std::uint32_t frame;
    rt::Rectangle bounds;
  } cases[] = {
      {"Dot", 1, true, 1, {-7, -7, 14, 14}},     {"Dot", 2, true, 1, {-13, -13, 26, 26}},
      {"Ring", 1, true, 1, {-11, -11, 22, 22}},   // the stroke counts
      {"Ring", 1, false, 1, {-8, -8, 16, 16}},    // the fill only
      {"Frac", 1, true, 1, {-22, -12, 43, 33}},   // -20.3, -10.6, 40.2 by 30.1
      {"Frac", 1, false, 1, {-21, -11, 41, 31}},  // rounded out, no margin
      {"Blink", 1, true, 2, {0, 0, 1, 1}},        // shows nothing: 1 by 1, unpadded
      {"Spinner", 1, true, 1, {-16, -4, 32, 8}},
  };
  for (const Case& c : cases) {
    KP_DynamicAtlas atlas("Measure", "ld", c.scale);
    atlas.loadFromArray(Names{c.clip}, c.padding);
    ASSERT_EQ(atlas.length(), 1u);
    const KP_DynamicAtlasChild& child = *atlas.childs()[0];
    EXPECT_EQ(child.boundsVector()[c.frame - 1], c.bounds) << c.clip << " at scale " << c.scale;
    // Measuring has to step through the frames, so the clip must be put back afterwards.
    EXPECT_EQ(child.clip()->currentFrame(), 1) << c.clip << " is left at frame 1";
  }
}

TEST_F(BakingTest, FrameNamesCarryAZeroPaddedIndexForClipsOfSeveralFrames) {
  KP_DynamicAtlas atlas("Names", "ld");
  atlas.loadFromArray(Names{"Dot", "Blink", "Spinner", "Counter"});
  // The index is the frame number less one. It has as many digits as the frame count, but at least
  // two: frame 10 of 10 is 09, frame 100 of 100 is 099, and frame 2 of 2 is 01. A clip of a single
  // frame gets no index.
  struct Case {
    std::size_t clip;
    std::uint32_t frame;
    const char* name;
  } cases[] = {{0, 1, "Dot"},        {1, 1, "Blink00"},    {1, 2, "Blink01"},     {2, 1, "Spinner00"},
               {2, 10, "Spinner09"}, {3, 1, "Counter000"}, {3, 100, "Counter099"}};
  for (const Case& c : cases) EXPECT_EQ(atlas.childs()[c.clip]->frameName(c.frame), c.name);
}

TEST_F(BakingTest, TheLayoutFillsPagesUpToTheLargestSizeThenOpensAnotherAsTheGoldenDescriptionsSay) {
  KP_DynamicAtlas atlas("Atlas", "ld");
  loadFixtureSet(atlas);
  EventLog log(atlas);
  atlas.startRendering();
  ASSERT_EQ(log.count(KP_RenderEvent::RENDER_COMPLETE), 1) << "the run fits the budget of a still clock";
  ASSERT_EQ(atlas.data().size(), 2u);
  for (const auto& page : atlas.data()) {
    EXPECT_EQ(page->size, 1024);
    std::string golden = atlastest::readFile(atlastest::kFixtures + "/golden/" + page->name + ".xml");
    std::string drawn = page->xmlText();
    // The page and its description are written out before the check fails, so that a changed
    // layout can be looked at and compared with the golden file.
    if (drawn != golden) {
      page->bitmapData->writePng(atlastest::outputPath(page->name + ".png"));
      std::ofstream(atlastest::outputPath(page->name + ".xml")) << drawn;
    }
    EXPECT_EQ(drawn, golden) << page->name << ": the drawn description is in the build folder";
  }
  // A frame that fits the first page's gap still goes to the page the layout has moved on to.
  EXPECT_EQ(atlas.childs()[8]->pagesVector()[0], atlas.data()[1].get());
}

TEST_F(BakingTest, EachFrameIsDrawnAtItsPlaceAndCutToItsRectangle) {
  KP_DynamicAtlas atlas("Cut", "ld", 1, 1, 1);
  atlas.loadFromArray(Names{"Quarters"});
  atlas.loadFromArray(Names{"Ring"}, false);
  atlas.startRendering();
  const rt::BitmapData& page = *atlas.data()[0]->bitmapData;
  const KP_DynamicAtlasChild& quarters = *atlas.childs()[0];
  // The registration point lies at position - bounds; the quarters sit about it.
  int ox = int(quarters.pointsVector()[0].x - quarters.boundsVector()[0].x);
  int oy = int(quarters.pointsVector()[0].y - quarters.boundsVector()[0].y);
  EXPECT_EQ(straightAt(page, ox - 10, oy - 10), 0xFFFF0000u);
  EXPECT_EQ(straightAt(page, ox + 10, oy - 10), 0xFF00FF00u);
  EXPECT_EQ(straightAt(page, ox - 10, oy + 10), 0xFF0000FFu);
  EXPECT_EQ(straightAt(page, ox + 10, oy + 10), 0xFFFFFFFFu);
  // The ring measured without strokes: its stroke is cut at the fill's rectangle, so nothing
  // reaches the spacing or a neighbour.
  const KP_DynamicAtlasChild& ring = *atlas.childs()[1];
  // Without padding the ring is measured by its fill alone, which is 16 by 16.
  rt::Rectangle r{ring.pointsVector()[0].x, ring.pointsVector()[0].y, 16, 16};
  EXPECT_EQ(straightAt(page, int(r.x), int(r.y + 8)), 0xFFFF8800u) << "the stroke inside the rectangle stays";
  EXPECT_EQ(straightAt(page, int(r.x + 8), int(r.y + 8)), 0xFF22CC22u);
  // The right and bottom edges are the first pixels past the frame: one that starts at x covers x
  // to x + 15, and right() is x + 16.
  for (auto [x, y] : {std::pair{r.right(), r.y + 8}, {r.x + 8, r.bottom()}, {r.right() + 1, r.y + 8}})
    EXPECT_EQ(straightAt(page, int(x), int(y)), 0u) << "(" << x << ", " << y << ") lies outside the frame";
}

// Pages as an ordinary transparent bitmap of each would look with the first `clips` clips drawn.
std::vector<std::unique_ptr<rt::BitmapData>> pagesDrawnTo(const KP_DynamicAtlas& atlas, std::size_t clips) {
  std::vector<std::unique_ptr<rt::BitmapData>> pages;
  for (const auto& page : atlas.data())
    pages.push_back(std::make_unique<rt::BitmapData>(page->size, page->size));
  // The reference uses the clips' own drawFrame, at the positions the layout chose. A difference
  // therefore comes from what the run did around the frames, such as uncleared memory or a frame
  // drawn too early, and not from the shapes themselves.
  for (std::size_t c = 0; c < clips; ++c) {
    KP_DynamicAtlasChild& child = *atlas.childs()[c];
    for (std::uint32_t frame = 1; frame <= child.totalFrames(); ++frame) {
      // Frames of one clip may lie on different pages, so the page is looked up for each frame by
      // its address, and its index picks the matching reference bitmap.
      auto page = std::find_if(atlas.data().begin(), atlas.data().end(),
                               [&](const auto& p) { return p.get() == child.pagesVector()[frame - 1]; });
      child.drawFrame(frame, *pages[std::size_t(page - atlas.data().begin())],
                      child.pointsVector()[frame - 1]);
    }
  }
  return pages;
}

void expectPagesDrawnTo(const KP_DynamicAtlas& atlas, std::size_t clips, const std::string& when) {
  auto expected = pagesDrawnTo(atlas, clips);
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole pixel buffers.
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(atlas.data()[i]->bitmapData->image().pixels == expected[i]->image().pixels)
        << atlas.data()[i]->name << " " << when;
}

// Whenever pages are read, during the run or after it, they hold the frames drawn so far on
// transparency and nothing else, though their memory may come holding anything.
TEST_F(BakingTest, PagesHoldTheirDrawnFramesOnTransparencyWhenReadDuringTheRunOrAfter) {
  struct Case {
    double scale;
    std::uint32_t spacing, padding;
    bool readDuringTheRun;
  } cases[] = {{1, 1, 1, false}, {1, 1, 1, true}, {0.5, 0, 0, false}, {0.75, 3, 2, true}};
  for (const Case& c : cases) {
    // Declared before the atlas, so that it is in force when the pages get their memory. A page
    // that was not cleared would then differ from the transparent reference.
    display_test::GarbageInNewMemory garbage;
    KP_DynamicAtlas atlas("Clean", "ld", c.scale, c.spacing, c.padding);
    loadFixtureSet(atlas);
    std::size_t drawn = 0;
    auto handle = atlas.addEventListener(KP_RenderEvent::SPRITE_RENDERED, [&](rt::Event&) {
      // With eleven clips this reads the pages after clips 1, 5 and 9. The counter is raised
      // first, so it stays right in the cases that do not read during the run.
      if (++drawn % 4 == 1 && c.readDuringTheRun)
        expectPagesDrawnTo(atlas, drawn, "after clip " + std::to_string(drawn));
    });
    for (const char* run : {"after the first run", "after a second run"}) {
      drawn = 0;
      atlas.startRendering();
      expectPagesDrawnTo(atlas, atlas.length(), run);
      // Giving the bitmaps back makes the second run allocate its pages anew, again from memory
      // that may hold anything.
      for (const auto& page : atlas.data()) page->releaseBitmapData();
    }
  }
}

TEST_F(BakingTest, AnAtlasWithoutClipsEndsInsideStartRenderingWithOneEmptyPage) {
  KP_DynamicAtlas atlas("Empty", "sd");
  EventLog log(atlas);
  // With no clips there is no clip event, just the end. The page still exists, is named after the
  // atlas with index 0, and has a valid description without entries.
  atlas.startRendering();
  EXPECT_EQ(log.types, (std::vector<std::string>{"renderComplete"}));
  ASSERT_EQ(atlas.data().size(), 1u);
  EXPECT_EQ(atlas.data()[0]->name, "Empty_0");
  EXPECT_EQ(atlas.data()[0]->size, 256);
  EXPECT_EQ(atlas.data()[0]->xmlText(), "<?xml version=\"1.0\"?>\n<TextureAtlas />\n");
  EXPECT_EQ(atlas.data()[0]->bitmapData->getPixel32(128, 128), 0u);
}

// Each drawn clip costs `msPerClip` of the injected clock (its listener moves the clock).
struct SliceCase {
  int msPerClip;
  int clips;
  std::vector<int> drawnAfterEachTick;  // [0]: inside startRendering
  int completeAtTick;                   // 0: inside startRendering
};

TEST_F(BakingTest, DrawingYieldsAFrameOnceMoreThan17MillisecondsWereSpent) {
  // The time is checked after every clip, the last one included. At 17 ms the third clip is drawn
  // in tick 1 with just 17 spent, so the run ends in that same tick. At 18 ms the third clip is
  // drawn in tick 2 and overruns, so the end has to wait for tick 3.
  SliceCase cases[] = {
      {6, 10, {3, 6, 9, 10}, 3},  // 18 > 17 after the third clip of each tick
      {17, 3, {2, 3}, 1},         // exactly 17 goes on; 34 yields
      {18, 3, {1, 2, 3}, 3},      // every clip overruns: the end waits for the tick after the last
      {1, 17, {17}, 0},           // 17 in all: the whole run inside the call
      {0, 5, {5}, 0},
  };
  for (const SliceCase& c : cases) {
    KP_DynamicAtlas atlas("Slices", "ld");
    atlas.loadFromArray(Names(std::size_t(c.clips), "Dot"));
    int drawn = 0, completeTick = -1, tick = 0;
    // The clock moves inside the listener, so the atlas sees the time as spent on the clip it has
    // just reported.
    auto drawnHandle = atlas.addEventListener(KP_RenderEvent::SPRITE_RENDERED, [&](rt::Event&) {
      ++drawn;
      clock->advance(c.msPerClip);
    });
    auto doneHandle = atlas.addEventListener(KP_RenderEvent::RENDER_COMPLETE, [&](rt::Event&) {
      EXPECT_EQ(drawn, c.clips) << "every clip is reported before the end";
      completeTick = tick;
    });
    atlas.startRendering();
    std::vector<int> seen{drawn};
    // The limit ends the loop if completion does not come; completeTick then stays -1 and the
    // check below fails.
    while (completeTick < 0 && tick < 20) {
      ++tick;
      rt::FrameHub::main().tick();
      // A tick that draws nothing adds no entry. That is why the 18 ms case lists three counts
      // although it completes at tick 3.
      if (drawn != seen.back()) seen.push_back(drawn);
    }
    EXPECT_EQ(seen, c.drawnAfterEachTick) << c.msPerClip << " ms per clip";
    EXPECT_EQ(completeTick, c.completeAtTick) << c.msPerClip << " ms per clip";
    EXPECT_FALSE(atlas.isRendering());
  }
}

TEST_F(BakingTest, ASecondRunDrawsTheSameLayoutIntoNewBitmapsAndReportsAgain) {
  KP_DynamicAtlas atlas("Again", "ld");
  loadFixtureSet(atlas);
  EventLog log(atlas);
  atlas.startRendering();
  std::vector<std::string> xml, names;
  // The images are copied, because the bitmaps they come from are released before the second run.
  std::vector<rt::ArgbImage> pixels;
  for (const auto& page : atlas.data()) {
    xml.push_back(page->xmlText());
    names.push_back(page->name);
    pixels.push_back(page->bitmapData->image());
    page->releaseBitmapData();
  }
  // Counter has 100 frames, so a layout computed anew in another order would show up here.
  std::vector<rt::Point> positions = atlas.childs()[5]->pointsVector();

  atlas.startRendering();
  ASSERT_EQ(atlas.data().size(), xml.size()) << "no page is added";
  for (std::size_t i = 0; i < xml.size(); ++i) {
    const auto& page = *atlas.data()[i];
    EXPECT_EQ(page.name, names[i]);
    EXPECT_EQ(page.xmlText(), xml[i]) << "the description is written once per run, not appended to";
    ASSERT_TRUE(page.bitmapData) << "a new bitmap for the second run";
    EXPECT_EQ(page.bitmapData->image().pixels, pixels[i].pixels) << page.name;
  }
  EXPECT_EQ(atlas.childs()[5]->pointsVector(), positions);
  // Eleven clips in each run make 22 events. The log was attached once and hears both runs.
  EXPECT_EQ(log.count(KP_RenderEvent::SPRITE_RENDERED), 2 * int(atlas.length()));
  EXPECT_EQ(log.count(KP_RenderEvent::RENDER_COMPLETE), 2);
  EXPECT_EQ(log.types.back(), "renderComplete");
}

TEST_F(BakingTest, BadInputFailsWithAnErrorNamingItAndAddsNothing) {
  // The error is compared as a prefix, so the first case fixes just the part that names the atlas.
  // A separate check looks for the failing clip's name in the full text.
  struct Case {
    const char* type;
    Names clips;
    const char* error;
  } cases[] = {
      {"ld", {"Dot", "Nope"}, "KP_DynamicAtlas \"Bad\": "},
      {"ld",
       {"Dot", "Huge"},
       "KP_DynamicAtlas \"Bad\": frame \"Huge\" needs 4103 by 13 pixels with spacing 1, more than the "
       "largest "
       "page of 1024 by 1024 pixels for texture type \"ld\""},
      {"hd",
       {"Huge"},
       "KP_DynamicAtlas \"Bad\": frame \"Huge\" needs 4103 by 13 pixels with spacing 1, more than the "
       "largest "
       "page of 4096 by 4096 pixels for texture type \"hd\""},
  };
  for (const Case& c : cases) {
    KP_DynamicAtlas atlas("Bad", c.type);
    // One good clip goes in beforehand. The failing lists begin with a valid Dot, so a length
    // still at 1 shows that the whole list was dropped and not just the clip that failed.
    atlas.loadFromArray(Names{"Ring"});
    try {
      atlas.loadFromArray(c.clips);
      ADD_FAILURE() << "no error for " << c.clips.back();
    } catch (const KP_Error& e) {
      std::string text = e.what();
      EXPECT_EQ(text.substr(0, std::string(c.error).size()), c.error);
      EXPECT_NE(text.find(c.clips.back()), std::string::npos) << text;
    }
    EXPECT_EQ(atlas.length(), 1u) << "none of the failed list is added";
  }
  // An unknown texture type is refused by the constructor, before any clip is loaded.
  EXPECT_THROW(KP_DynamicAtlas("Bad", "md"), KP_Error);
}

TEST_F(BakingTest, ClipsComeBeforeTheFirstRunAndOneRunAtATime) {
  KP_DynamicAtlas atlas("Order", "ld");
  atlas.loadFromArray(Names(3, "Dot"));
  // Each clip costs 20 ms, more than the 17 of a slice, so startRendering returns after one clip
  // with the run still open.
  auto handle =
      atlas.addEventListener(KP_RenderEvent::SPRITE_RENDERED, [&](rt::Event&) { clock->advance(20); });
  atlas.startRendering();
  ASSERT_TRUE(atlas.isRendering());
  EXPECT_THROW(atlas.startRendering(), KP_Error);
  EXPECT_THROW(atlas.loadFromArray(Names{"Dot"}), KP_Error);
  tickUntil([&] { return !atlas.isRendering(); });
  // Clips stay locked after the run has ended as well; a finished atlas can be drawn again but not
  // added to.
  EXPECT_THROW(atlas.loadFromArray(Names{"Dot"}), KP_Error);
  EXPECT_EQ(atlas.length(), 3u);
}

TEST_F(BakingTest, AnAtlasThatEndsMidRunLeavesNoStepBehind) {
  int drawn = 0;
  {
    // The atlas lives in a block of its own, so that it is destroyed after the first of its four
    // clips while its next step waits on the main hub.
    KP_DynamicAtlas atlas("Gone", "ld");
    atlas.loadFromArray(Names(4, "Dot"));
    auto handle = atlas.addEventListener(KP_RenderEvent::SPRITE_RENDERED, [&](rt::Event&) {
      ++drawn;
      clock->advance(20);
    });
    atlas.startRendering();
    ASSERT_TRUE(atlas.isRendering());
  }
  // Five ticks would be enough for the other three clips and the end of the run, so a step left
  // behind would raise the count.
  for (int i = 0; i < 5; ++i) rt::FrameHub::main().tick();
  EXPECT_EQ(drawn, 1) << "the waiting step went with its atlas";
}

TEST_F(BakingTest, TheColourPassAdjustsEveryPageInPlace) {
  KP_DynamicAtlas atlas("Colour", "ld");
  atlas.loadFromArray(Names{"Quarters"});
  atlas.startRendering();
  rt::BitmapData& page = *atlas.data()[0]->bitmapData;
  const KP_DynamicAtlasChild& quarters = *atlas.childs()[0];
  // The way from the frame's corner to its registration point is written here as 21 and not taken
  // from boundsVector, so it has to follow any change of the clip or its padding.
  int ox = int(quarters.pointsVector()[0].x + 21), oy = int(quarters.pointsVector()[0].y + 21);
  atlas.setColorFilter();
  EXPECT_EQ(page.getPixel32(ox - 10, oy - 10), 0xFFFF0000u) << "all zeros change nothing";
  // Red is the pixel to test, since its channels differ most: once the saturation is gone, all
  // three must be equal and the alpha must still be full.
  atlas.setColorFilter(0, 0, -100);
  std::uint32_t grey = page.getPixel32(ox - 10, oy - 10);
  EXPECT_EQ(grey >> 24, 0xFFu);
  EXPECT_EQ((grey >> 16) & 0xFF, (grey >> 8) & 0xFF) << "no saturation leaves red grey";
  EXPECT_EQ((grey >> 8) & 0xFF, grey & 0xFF);
  EXPECT_EQ(page.getPixel32(0, oy + 40), 0u) << "transparent stays transparent";
}

}  // namespace
