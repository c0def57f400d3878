#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/files/XmlDocument.hpp"
#include "runtime/gpu/GpuContext.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/stage/Stage.hpp"
#include "runtime/stage/sdl/Window.hpp"

namespace {

using Names = std::vector<std::string>;

// One headless GPU context for the registry, which lives as long as the program.
class KP_GpuAssetsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    gpu = new Gpu;
    KP_GpuAssets::setContext(&gpu->context);
  }
  static void TearDownTestSuite() {
    KP_GpuAssets::setContext(nullptr);
    delete gpu;
  }

  // An atlas of 8 by 8 frames in a row, each filled with `argb`.
  static rt::gpu::TextureAtlas& atlas(const std::string& name, const Names& frames,
                                      std::uint32_t argb = 0xFF336699) {
    rt::BitmapData page(8 * int(frames.size()), 8, argb);
    std::string xml = "<TextureAtlas>";
    for (std::size_t i = 0; i < frames.size(); ++i)
      xml += "<SubTexture name=\"" + frames[i] + "\" x=\"" + std::to_string(8 * i) +
             "\" y=\"0\" width=\"8\" height=\"8\"/>";
    return KP_GpuAssets::createAtlas(name, page, rt::XmlDocument::parse(xml + "</TextureAtlas>", name));
  }
  static Names names(const KP_GpuAssets::Textures& textures) {
    Names out;
    for (const auto& t : textures) {
      out.push_back("?");
      for (const std::string& n : known)
        if (KP_GpuAssets::getTextureByName(n) == t) out.back() = n;
    }
    return out;
  }
  static rt::ClassInfo artClass(std::string_view name) {
    return rt::ClassInfo(name, &rt::Object::staticClassInfo());
  }

  struct Gpu {
    rt::FrameHub hub;
    rt::Stage stage{hub};
    rt::Window window{stage, rt::Window::headlessOptions(32, 32)};
    rt::gpu::GpuContext context{window};
  };
  static inline Gpu* gpu = nullptr;
  static inline Names known;
};

TEST_F(KP_GpuAssetsTest, LookupsByNamePrefixAndClass) {
  Names frames = {"BlockTimer", "BlockSprite", "BlockArrow", "blocksprite",   "BlockBomb01",   "BlockBomb00",
                  "Blockaxe",   "StarSlot00",  "StarSlot01", "StarSlotBig00", "StarSlotBig01", "Coin12"};
  for (int i = 0; i < 12; ++i) frames.push_back(KP_GpuAssets::frameName("Coin", i, 12));
  known = frames;
  atlas("Assets_0", frames);

  EXPECT_EQ(KP_GpuAssets::getTextureAtlas("Assets"), nullptr);  // registered page by page
  ASSERT_NE(KP_GpuAssets::getTextureAtlas("Assets_0"), nullptr);
  EXPECT_NE(KP_GpuAssets::getTextureByName("BlockSprite"), KP_GpuAssets::getTextureByName("blocksprite"));
  EXPECT_EQ(KP_GpuAssets::getTextureByName("BLOCKSPRITE"), nullptr);
  EXPECT_EQ(KP_GpuAssets::getTextureByClass(artClass("BlockArrow")),
            KP_GpuAssets::getTextureByName("BlockArrow"));

  // The prefix is exact ("blocksprite" does not begin with "Block"); the order ignores case.
  const Names block = {"BlockArrow", "Blockaxe", "BlockBomb00", "BlockBomb01", "BlockSprite", "BlockTimer"};
  EXPECT_EQ(names(KP_GpuAssets::getTexturesByName("", "b")), (Names{"blocksprite"}));
  EXPECT_EQ(names(KP_GpuAssets::getTexturesByName("", "Block")), block);
  EXPECT_EQ(names(KP_GpuAssets::getTexturesByName("NoSuchAtlas", "Block")), block);
  EXPECT_EQ(names(KP_GpuAssets::getTexturesByName("Assets_0", "Block")), block);
  EXPECT_EQ(KP_GpuAssets::getTexturesByName("", "").size(), frames.size());
  EXPECT_TRUE(KP_GpuAssets::getTexturesByName("", "Nothing").empty());

  // A clip's frames are its own: not those of a class whose name begins with its name.
  EXPECT_EQ(names(KP_GpuAssets::getTexturesByClass("", artClass("StarSlot"))),
            (Names{"StarSlot00", "StarSlot01"}));
  EXPECT_EQ(names(KP_GpuAssets::getTexturesByClass("Assets_0", artClass("StarSlot"))),
            (Names{"StarSlot00", "StarSlot01"}));
  EXPECT_EQ(names(KP_GpuAssets::getTexturesByClass("", artClass("BlockSprite"))), (Names{"BlockSprite"}));
  KP_GpuAssets::registerClip("Coin", 12);
  const Names coin = names(KP_GpuAssets::getTexturesByClass("", artClass("Coin")));
  ASSERT_EQ(coin.size(), 12u);  // Coin12 belongs to another class
  EXPECT_EQ(coin.front(), "Coin00");
  EXPECT_EQ(coin.back(), "Coin11");
  EXPECT_EQ(names(KP_GpuAssets::getTexturesByClass("Assets_0", artClass("Coin"))), coin)
      << "through the page too";
  EXPECT_TRUE(KP_GpuAssets::getTexturesByClass("", artClass("Ghost")).empty());

  try {
    KP_GpuAssets::registerClip("Lost", 3);
    ADD_FAILURE() << "a clip without frames was recorded";
  } catch (const KP_Error& e) {
    EXPECT_STREQ(e.what(), "KP_GpuAssets.registerClip: frame \"Lost00\" of \"Lost\" is not registered");
  }
}

TEST_F(KP_GpuAssetsTest, ALaterAtlasWinsANameTheEarlierKeepsItsOwn) {
  rt::gpu::TextureAtlas& first = atlas("First", {"Shared"});
  rt::gpu::TextureAtlas& second = atlas("Second", {"Shared"});
  EXPECT_EQ(KP_GpuAssets::getTextureByName("Shared"), second.getTexture("Shared"));
  EXPECT_NE(first.getTexture("Shared"), second.getTexture("Shared"));
  EXPECT_EQ(first.texture()->name(), "First");
}

TEST_F(KP_GpuAssetsTest, MakingTexturesReleasesTheBitmapAndABadDescriptionKeepsNothing) {
  rt::BitmapData page(8, 8, 0xFFFFFFFF);
  const std::string bad =
      "<TextureAtlas><SubTexture name=\"Broken\" x=\"0\" y=\"0\" width=\"80\" height=\"8\"/>"
      "</TextureAtlas>";
  EXPECT_THROW(KP_GpuAssets::createAtlas("Broken_0", page, rt::XmlDocument::parse(bad, "broken.xml")),
               rt::Error);
  EXPECT_FALSE(page.disposed());
  EXPECT_EQ(KP_GpuAssets::getTextureAtlas("Broken_0"), nullptr);
  EXPECT_EQ(KP_GpuAssets::getTextureByName("Broken"), nullptr);

  auto single = KP_GpuAssets::createTexture("Single", page, 2);
  EXPECT_TRUE(page.disposed());
  EXPECT_EQ(KP_GpuAssets::getTextureByName("Single"), single);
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
  EXPECT_EQ(gpu->context.readTextureStraight(*lamp).at(1, 1), 0xFF00FF00u);
}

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
