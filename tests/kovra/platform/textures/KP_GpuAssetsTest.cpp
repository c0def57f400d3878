/*
 * Atlases and single textures go into the registry under a name, and the tests read them back by
 * that name to see which registration answers, what happens to the source bitmap, and whether a
 * refill keeps the same texture object. The registry outlives each test, so every test registers
 * names of its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "GpuAssetsTestSupport.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/files/XmlDocument.hpp"
#include "runtime/lang/Error.hpp"

namespace {

using gpuassetstest::KP_GpuAssetsTest;

TEST_F(KP_GpuAssetsTest, ALaterAtlasWinsANameTheEarlierKeepsItsOwn) {
  // Not "First": the loader tests check that a page is never registered under that bare name.
  rt::gpu::TextureAtlas& first = atlas("Earlier", {"Shared"});
  rt::gpu::TextureAtlas& second = atlas("Later", {"Shared"});
  // Both atlases hold "Shared": the lookup by name answers with the last one registered, while
  // each atlas still finds its own region.
  EXPECT_EQ(KP_GpuAssets::getTextureByName("Shared"), second.getTexture("Shared"));
  EXPECT_NE(first.getTexture("Shared"), second.getTexture("Shared"));
  EXPECT_EQ(first.texture()->name(), "Earlier");
}

TEST_F(KP_GpuAssetsTest, MakingTexturesReleasesTheBitmapAndABadDescriptionKeepsNothing) {
  rt::BitmapData page(8, 8, 0xFFFFFFFF);
  const std::string bad =
      "<TextureAtlas><SubTexture name=\"Broken\" x=\"0\" y=\"0\" width=\"80\" height=\"8\"/>"
      "</TextureAtlas>";
  // The region is 80 wide on a page 8 wide, so creation throws; the bitmap must stay usable, as it
  // is needed again below.
  EXPECT_THROW(KP_GpuAssets::createAtlas("Broken_0", page, rt::XmlDocument::parse(bad, "broken.xml")),
               rt::Error);
  EXPECT_FALSE(page.disposed());
  EXPECT_EQ(KP_GpuAssets::getTextureAtlas("Broken_0"), nullptr);
  EXPECT_EQ(KP_GpuAssets::getTextureByName("Broken"), nullptr);

  auto single = KP_GpuAssets::createTexture("Single", page, 2);
  EXPECT_TRUE(page.disposed());
  EXPECT_EQ(KP_GpuAssets::getTextureByName("Single"), single);
  // A scale of 2 halves the 8 pixels to a width of 4.
  EXPECT_EQ(single->width(), 4);
}

// A second baking run refills the page texture that the first one made, in place.
TEST_F(KP_GpuAssetsTest, APageIsMadeOnceThenRefilled) {
  const auto xml = rt::XmlDocument::parse(
      "<TextureAtlas><SubTexture name=\"Lamp\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"/></TextureAtlas>",
      "page");
  rt::BitmapData red(4, 4, 0xFFFF0000);
  auto page = KP_GpuAssets::createAtlasPage("Lamps_0", red, xml, 1, nullptr);
  EXPECT_TRUE(red.disposed());
  ASSERT_NE(KP_GpuAssets::getTextureAtlas("Lamps_0"), nullptr);
  const auto lamp = KP_GpuAssets::getTextureByName("Lamp");

  rt::BitmapData green(4, 4, 0xFF00FF00);
  EXPECT_EQ(KP_GpuAssets::createAtlasPage("Lamps_0", green, xml, 1, page), page);
  EXPECT_TRUE(green.disposed());
  EXPECT_EQ(KP_GpuAssets::getTextureByName("Lamp"), lamp);
  // The old texture object now reads green, so holders of it need no new lookup.
  EXPECT_EQ(gpu->context.readTextureStraight(*lamp).at(1, 1), 0xFF00FF00u);
}

// A single frame keeps the bare name; otherwise the index has as many digits as the total, but at
// least two: 9 gives "08", 100 gives "099".
TEST(KP_GpuAssetsNames, FrameNamesArePaddedToTheFrameCount) {
  struct Case {
    std::uint32_t index, total;
    const char* name;
  };
  const Case cases[] = {{0, 1, "Coin"},     {0, 9, "Coin00"},    {8, 9, "Coin08"},
                        {11, 12, "Coin11"}, {0, 100, "Coin000"}, {99, 100, "Coin099"}};
  for (const Case& c : cases) EXPECT_EQ(KP_GpuAssets::frameName("Coin", c.index, c.total), c.name);
}

}  // namespace
