/*
 * Covers textures and atlases: reading frame descriptions, looking frames up by name, refusing bad
 * input, and replacing a page's pixels while textures and images go on using it. Regions cut from
 * a page share it, so one refill of the page changes what each of them shows. Sizes given by
 * textures are in points, pixels divided by the scale, while pixel regions are in pixels of the
 * page. The last tests cover device resets, the profile names, and textures that outlive their
 * context.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "GpuTestSupport.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/gpu/Image.hpp"
#include "runtime/gpu/TextureAtlas.hpp"
#include "runtime/gpu/TexturePage.hpp"
#include "runtime/lang/Error.hpp"

namespace {

using rt::gpu::Image;
using rt::gpu::Texture;
using rt::gpu::TextureAtlas;

const std::string kAtlas = std::string(KOVRA_FIXTURES) + "/gpu/atlas.xml";

// Keeps the order of the given list, so that the sorting can be compared too.
std::vector<std::string> namesOf(const std::vector<std::shared_ptr<Texture>>& textures) {
  std::vector<std::string> names;
  for (auto& t : textures) names.push_back(t->name());
  return names;
}

struct Atlas : testing::Test {
  gputest::HeadlessGpu g{64, 32};
  // 64 by 32 pixels at scale 2, so 32 by 16 points.
  std::shared_ptr<Texture> page = Texture::fromImage(g.context, gputest::solid(64, 32, 0xFFFF0000), 2);
};

TEST_F(Atlas, FramesComeWithTheirRectanglesPivotsAndFramesInPoints) {
  auto atlas = TextureAtlas::load(page, kAtlas);
  EXPECT_EQ(atlas->size(), 5u);
  auto star = atlas->getTexture("Star");
  ASSERT_TRUE(star);
  // Pixels here, points below: the 32 by 32 pixel region measures 16 by 16 points.
  EXPECT_EQ(star->pixelRegion(), (rt::Rectangle{32, 0, 32, 32}));
  EXPECT_EQ(star->width(), 16);
  EXPECT_EQ(star->height(), 16);
  ASSERT_TRUE(star->frame());
  // The frame reaches one point beyond the region on each side: 1 + 16 + 1 = 18.
  EXPECT_EQ(*star->frame(), (rt::Rectangle{-1, -1, 18, 18}));
  EXPECT_EQ(star->frameWidth(), 18);
  EXPECT_EQ(star->pivot(), (rt::Point{8, 15}));
  EXPECT_EQ(star->scale(), 2);
  // Compares addresses: the frame must use the very page it was loaded over, not a copy.
  EXPECT_EQ(&star->page(), &page->page());
  auto big = atlas->getTexture("CoinBig");
  // A pivot may lie outside the frame.
  EXPECT_EQ(big->pivot(), (rt::Point{-1, 0}));
  EXPECT_FALSE(big->frame());
  Image image{star};
  EXPECT_EQ(image.pivotX(), 8);
  EXPECT_EQ(image.pivotY(), 15);
  // The corners follow the frame of 18 points, not the 16 points of stored pixels.
  EXPECT_EQ(image.vertexPosition(Image::BottomRight), (rt::Point{18, 18}));
}

TEST_F(Atlas, LookupsByNameAndPrefixAreExactAndSortedWithoutRegardToCase) {
  auto atlas = TextureAtlas::load(page, kAtlas);
  EXPECT_TRUE(atlas->getTexture("coin00"));
  EXPECT_FALSE(atlas->getTexture("Coin00"));
  EXPECT_NE(atlas->getTexture("star"), atlas->getTexture("Star"));
  // The prefix is matched exactly, so "coin00" is left out although the sorting ignores case.
  EXPECT_EQ(namesOf(atlas->getTextures("Coin")), (std::vector<std::string>{"Coin01", "CoinBig"}));
  EXPECT_EQ(atlas->getNames(), (std::vector<std::string>{"coin00", "Coin01", "CoinBig", "Star", "star"}));
  EXPECT_TRUE(atlas->getTextures("Nothing").empty());
}

TEST_F(Atlas, BadDescriptionsNameFileElementAndProblemAndLeaveNothingMade) {
  // Each case pairs a description with the start of the message expected for it. An element's
  // number appears only where it has siblings of the same name, as in SubTexture[2]. The frame
  // outside its texture ends at 60 + 8 = 68 of 64 pixels.
  struct Case {
    const char* xml;
    const char* error;
  } cases[] = {
      {"<TextureAtlas><SubTexture name=\"a\"", "bad.xml: line 1: malformed XML"},
      {"<Atlas/>", "bad.xml: Atlas: the root element must be <TextureAtlas>"},
      {"<TextureAtlas><SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"/>"
       "<SubTexture name=\"b\" y=\"0\" width=\"4\" height=\"4\"/></TextureAtlas>",
       "bad.xml: TextureAtlas/SubTexture[2]: no attribute \"x\""},
      {"<TextureAtlas><SubTexture x=\"0\" y=\"0\" width=\"4\" height=\"4\"/></TextureAtlas>",
       "bad.xml: TextureAtlas/SubTexture: no attribute \"name\""},
      {"<TextureAtlas><SubTexture name=\"a\" x=\"60\" y=\"0\" width=\"8\" height=\"4\"/></TextureAtlas>",
       "bad.xml: TextureAtlas/SubTexture: frame \"a\" (60, 0, 8 by 4) lies outside its texture of 64 by 32 "
       "pixels"},
      {"<TextureAtlas><SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"0\" height=\"4\"/></TextureAtlas>",
       "bad.xml: TextureAtlas/SubTexture: frame \"a\" must have a positive width and height"},
      {"<TextureAtlas><SubTexture name=\"a\" x=\"0\" y=\"zero\" width=\"4\" height=\"4\"/></TextureAtlas>",
       "bad.xml: TextureAtlas/SubTexture: attribute \"y\" is not a number: \"zero\""},
      {"<TextureAtlas><SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"4\" height=\"4\" "
       "frameX=\"0\"/></TextureAtlas>",
       "bad.xml: TextureAtlas/SubTexture: frameX, frameY, frameWidth and frameHeight must be given together"},
  };
  // The image passed to create would become a new page, so a failed load must bring the count back
  // to this value.
  std::size_t pages = g.context.pageCount();
  for (const Case& c : cases) {
    try {
      // Parsing stands inside the try because the malformed text is refused here, before an atlas
      // is attempted.
      rt::XmlDocument doc = rt::XmlDocument::parse(c.xml, "bad.xml");
      TextureAtlas::create(g.context, gputest::solid(64, 32, 0xFFFFFFFF), 1, doc);
      ADD_FAILURE() << "loaded: " << c.xml;
    } catch (const rt::Error& e) {
      // A match at position 0 means that the message starts with the expected text; the parser may
      // add details after it.
      EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
    }
    EXPECT_EQ(g.context.pageCount(), pages) << c.xml;
  }
  try {
    TextureAtlas::load(page, "/no/such/atlas.xml");
    ADD_FAILURE() << "loaded a missing file";
  } catch (const rt::Error& e) {
    EXPECT_NE(std::string(e.what()).find("/no/such/atlas.xml"), std::string::npos) << e.what();
  }
}

TEST_F(Atlas, RefillingAPageKeepsEveryTextureAndImageOnIt) {
  auto atlas = TextureAtlas::load(page, kAtlas);
  auto coin = atlas->getTexture("coin00");
  Image image{coin};
  image.setScaleX(2), image.setScaleY(2);  // 4 points, pivot at the centre: covers 4..12
  image.setX(8), image.setY(8);
  g.gpu.addChild(&image);
  EXPECT_TRUE(gputest::colorAt(g.gpu.renderToImage(), 6, 6, 0xFF0000));
  page->refill(gputest::solid(64, 32, 0xFF0000FF));
  EXPECT_EQ(atlas->getTexture("coin00"), coin);
  EXPECT_EQ(image.texture(), coin);
  EXPECT_TRUE(gputest::colorAt(g.gpu.renderToImage(), 6, 6, 0x0000FF));
  // The new pixels must have the page's size.
  EXPECT_THROW(page->refill(gputest::solid(32, 32, 0xFFFFFFFF)), rt::Error);
  // The size is right this time, but the coin is only a region, and a refill through it would
  // replace its neighbours too.
  EXPECT_THROW(coin->refill(gputest::solid(64, 32, 0xFFFFFFFF)), rt::Error);
  EXPECT_TRUE(gputest::colorAt(g.gpu.renderToImage(), 6, 6, 0x0000FF)) << "a refused refill changes nothing";
}

// A bitmap sends only the rows it has drawn on: the page must still hold exactly the bitmap,
// transparent below those rows, whatever the page held there before.
TEST_F(Atlas, ABitmapDrawnInItsTopRowsFillsThePageTransparentBelowThem) {
  rt::Shape blue;
  blue.graphics().beginFill(0x0000FF);
  blue.graphics().drawRect(0, 0, 64, 32);
  auto drawnDownTo = [&](int rows) {
    auto bitmap = std::make_unique<rt::BitmapData>(64, 32);
    // The clip leaves columns 0..7 and 48..63 undrawn as well, so transparent pixels are needed
    // beside the drawn ones too. With 0 rows the bitmap is never drawn on.
    if (rows > 0) bitmap->draw(blue, rt::Matrix{}, rt::Rectangle{8, 0, 40, double(rows)});
    return bitmap;
  };
  // Reads the page back and compares every pixel, so leftovers of an earlier refill are found
  // wherever they are.
  auto pageHolds = [&](const rt::BitmapData& bitmap) {
    return g.context.readTexture(*page).pixels == bitmap.image().pixels;
  };
  // Over the red page: fewer rows each time, then none, then all of them.
  for (int rows : {20, 6, 0, 32, 11}) {
    auto bitmap = drawnDownTo(rows);
    // Going from 20 rows to 6 would leave rows 6..19 of the previous bitmap in place if only the
    // drawn rows were sent.
    page->refill(*bitmap);
    EXPECT_TRUE(pageHolds(*bitmap)) << "refilled with " << rows << " rows drawn";
  }
  // The same rule for a page made from a bitmap, which has no earlier contents to clear.
  auto bitmap = drawnDownTo(9);
  page = Texture::fromImage(g.context, *bitmap);
  EXPECT_TRUE(pageHolds(*bitmap)) << "a new page";
}

TEST_F(Atlas, AfterADeviceResetTheOwnerRefillsEveryTextureInPlace) {
  auto atlas = TextureAtlas::load(page, kAtlas);
  auto coin = atlas->getTexture("coin00");
  Image image{coin};
  g.gpu.addChild(&image);
  int restored = 0;
  // Refilling the page is the owner's task, done in this listener. It restores the coin as well,
  // which is only a region of the page.
  g.context.addEventListener(rt::gpu::GpuContext::CONTEXT_RESTORED, [&](rt::Event&) {
    ++restored;
    EXPECT_EQ(g.context.readTexture(*coin).at(0, 0), 0u) << "the page starts again transparent";
    page->refill(gputest::solid(64, 32, 0xFF00FF00));
  });
  // The reset is simulated by queueing SDL's event; the tick takes it from the queue, tells the
  // listener and then draws with the restored page.
  SDL_Event e{};
  e.type = SDL_RENDER_DEVICE_RESET;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  g.window.tick();
  EXPECT_EQ(restored, 1);
  EXPECT_EQ(g.context.resetCount(), 1u);
  EXPECT_EQ(image.texture(), coin);
  // The coin is 4 points wide with its pivot at the centre, so at position 0 it covers -2..2 and
  // the pixel (1, 1) shows it.
  EXPECT_TRUE(gputest::colorAt(g.context.readPixels(), 1, 1, 0x00FF00));
}

TEST(TextureProfile, TheProfileFollowsTheLargestTextureSide) {
  // The limits are tested on both sides: 2047 and 2048, 4095 and 4096. A size of 0 gets the
  // highest profile, not the lowest.
  struct Case {
    int max;
    const char* profile;
  } cases[] = {{1024, "baseline"},
               {2047, "baseline"},
               {2048, "baselineConstrained"},
               {4095, "baselineConstrained"},
               {4096, "baselineExtended"},
               {16384, "baselineExtended"},
               {0, "baselineExtended"}};
  for (const Case& c : cases) EXPECT_EQ(rt::gpu::GpuContext::profileFor(c.max), c.profile) << c.max;
  gputest::HeadlessGpu g;
  EXPECT_EQ(g.context.profile(), rt::gpu::GpuContext::profileFor(g.context.maxTextureSize()));
}

TEST(TextureMaking, BadSizesScalesAndRegionsAreRefused) {
  gputest::HeadlessGpu g;
  EXPECT_THROW(Texture::fromImage(g.context, rt::ArgbImage{}), rt::Error);
  EXPECT_THROW(Texture::fromImage(g.context, gputest::solid(4, 4, 0), 0), rt::Error);
  auto page = Texture::fromImage(g.context, gputest::solid(8, 8, 0), 2);  // 4 by 4 points
  // The region ends at 2 + 3 = 5, beyond the page's 4 points, although 5 would fit into its 8
  // pixels.
  EXPECT_THROW(Texture::region(page, {2, 0, 3, 1}), rt::Error);
  EXPECT_THROW(Texture::region(page, {0, 0, 0, 1}), rt::Error);
  auto quarter = Texture::region(page, {2, 2, 2, 2});
  EXPECT_EQ(quarter->pixelRegion(), (rt::Rectangle{4, 4, 4, 4}));
  // A region of a region is measured from its parent but stored against the page: 4 + 1 * 2 = 6
  // pixels, 1 * 2 = 2 wide.
  EXPECT_EQ(Texture::region(quarter, {1, 1, 1, 1})->pixelRegion(), (rt::Rectangle{6, 6, 2, 2}));
}

TEST(TextureLifetime, TexturesMayOutliveTheirContext) {
  std::shared_ptr<Texture> survivor;
  {
    gputest::HeadlessGpu g;
    survivor = Texture::fromImage(g.context, gputest::solid(4, 4, 0xFFFFFFFF));
  }
  // The page object lives on with the texture, but its handle is cleared when the context goes.
  EXPECT_EQ(survivor->page().handle(), nullptr);
  // The size matches, so the refusal comes from the lost context.
  EXPECT_THROW(survivor->refill(gputest::solid(4, 4, 0)), rt::Error);
}

}  // namespace
