// test program: empty_registry
// The registry keeps every texture for the life of the program, and these lookups count all
// of them: they run where no other test has registered any.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GpuAssetsTestSupport.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"

namespace {

using gpuassetstest::KP_GpuAssetsTest;
using Names = std::vector<std::string>;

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

}  // namespace
