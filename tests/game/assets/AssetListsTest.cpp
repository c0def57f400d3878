#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/assets/Animations.hpp"
#include "game/assets/Assets.hpp"
#include "game/assets/GpuAssetLoader.hpp"
#include "game/assets/Sounds.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/gpu/GpuTestSupport.hpp"
#include "runtime/stage/Clock.hpp"
#include "runtime/stage/FrameHub.hpp"

namespace {

using Names = std::vector<std::string>;

// Joins in the given order, which matters where the result is compared with the clips of an atlas.
Names concat(const Names& a, const Names& b) {
  Names all = a;
  all.insert(all.end(), b.begin(), b.end());
  return all;
}

TEST(AssetLists, HoldTheirCountsWithoutRepeats) {
  struct Case {
    const char* list;
    const Names& names;
    std::size_t count;
  };
  // Only the first row names Case; the loop takes its element type from it, so the plain braces
  // after it work.
  for (const Case& c : {Case{"GAME_OBJECTS", Assets::GAME_OBJECTS, 0},
                        {"PREVIEWS", Assets::PREVIEWS, 8},
                        {"TILES", Assets::TILES, 16},
                        {"GAME_ASSETS", Assets::GAME_ASSETS, 131},
                        {"GUI_ASSETS", Assets::GUI_ASSETS, 77},
                        {"BACKGROUNDS", Assets::BACKGROUNDS, 2},
                        {"Sounds::ARRAY", Sounds::ARRAY, 35}}) {
    EXPECT_EQ(c.names.size(), c.count) << c.list;
    // A set drops repeats, so the sizes differ as soon as one name occurs twice. Comparing with
    // the list's own size keeps this apart from a wrong count.
    EXPECT_EQ(std::set<std::string>(c.names.begin(), c.names.end()).size(), c.names.size()) << c.list;
  }
  // One texture name per art across the atlases: no art is baked twice.
  Names baked =
      concat(concat(Assets::GAME_ASSETS, Assets::TILES), concat(Assets::GUI_ASSETS, Assets::BACKGROUNDS));
  // Catches a name that stands in two different lists, which the check of each list alone cannot
  // see.
  EXPECT_EQ(std::set<std::string>(baked.begin(), baked.end()).size(), baked.size());
}

// The order is the packing order and, for the sounds, the registration order: spot checks at the
// seams of every run.
TEST(AssetLists, KeepTheirOrder) {
  struct Case {
    const Names& names;
    std::size_t index;  // 0-based
    const char* name;
  };
  // Adding or removing an entry shifts the ones after it, so the seams find it: PartOfBlock_1 at
  // 84 and PartOfBlock_47 at 130 leave room for exactly 47 pieces. The last index of a list is its
  // count less one, as 15 for the 16 tiles.
  for (const Case& c : {Case{Assets::TILES, 0, "Grass_C_1"},
                        {Assets::TILES, 6, "Ground_A"},
                        {Assets::TILES, 13, "Spikes_U"},
                        {Assets::TILES, 15, "StonesZone"},
                        {Assets::GAME_ASSETS, 0, "LivesTimerIcon"},
                        {Assets::GAME_ASSETS, 9, "ExplodeSprite"},
                        {Assets::GAME_ASSETS, 15, "PowerupIcon"},
                        {Assets::GAME_ASSETS, 18, "Digit_2_0"},
                        {Assets::GAME_ASSETS, 37, "Digit_4_9"},
                        {Assets::GAME_ASSETS, 38, "ItemLight"},
                        {Assets::GAME_ASSETS, 52, "HeroBodyLow"},
                        {Assets::GAME_ASSETS, 62, "HeroLegRightUp"},
                        {Assets::GAME_ASSETS, 71, "EnemySpike"},
                        {Assets::GAME_ASSETS, 73, "Bush_1"},
                        {Assets::GAME_ASSETS, 83, "ButtonJump"},
                        {Assets::GAME_ASSETS, 84, "PartOfBlock_1"},
                        {Assets::GAME_ASSETS, 130, "PartOfBlock_47"},
                        {Assets::GUI_ASSETS, 0, "Digit_1_0"},
                        {Assets::GUI_ASSETS, 20, "Digit_3_Colon"},
                        {Assets::GUI_ASSETS, 21, "ArrowButtonBack"},
                        {Assets::GUI_ASSETS, 28, "CloseButtonSprite"},
                        {Assets::GUI_ASSETS, 29, "BcgGameMenu"},
                        {Assets::GUI_ASSETS, 44, "StarSlotSmall"},
                        {Assets::GUI_ASSETS, 45, "LevelButtonBack"},
                        {Assets::GUI_ASSETS, 51, "LivesTimerButton"},
                        {Assets::GUI_ASSETS, 52, "IconArrowLeft"},
                        {Assets::GUI_ASSETS, 63, "IconMusic"},
                        {Assets::GUI_ASSETS, 74, "IconSound"},
                        {Assets::GUI_ASSETS, 76, "IconNews"},
                        {Assets::BACKGROUNDS, 0, "BlackTexture"},
                        {Sounds::ARRAY, 0, "SndArm"},
                        {Sounds::ARRAY, 22, "SndMenuButtonClick"},
                        {Sounds::ARRAY, 24, "SndJump"},
                        {Sounds::ARRAY, 34, "SndThornsShow"}})
    EXPECT_EQ(c.names.at(c.index), c.name) << "at " << c.index;
}

TEST(Animations, AreReadInStartUpOrderFromTheirClips) {
  Names order, clips;
  // Both lists grow in the same pass, so a name and its clip share an index.
  for (const auto& s : Animations::SOURCES) order.emplace_back(s.name), clips.emplace_back(s.clip);
  EXPECT_EQ(order, (Names{"enemyBlowing", "cursor", "hero", "disperse", "blockExplode", "spring"}));
  EXPECT_EQ(clips, (Names{"EnemyBlowing", "BlockCursor", "HeroAnimation", "BlockDisperse", "BlockExplode",
                          "SpringAnimation"}));
}

// A library with one small picture per baked name (the tiles a square exactly one cell large,
// with a stroke that only padded measuring counts), so the loader runs without the real art.
std::string writeStandInLibrary() {
  std::filesystem::path dir = std::filesystem::path(KOVRA_TEST_OUTPUT) / "asset-lists";
  std::filesystem::create_directories(dir);
  // The stroke is centred on the square's edge, so 2 of its 4 units lie outside the 52. The
  // temporary stream closes at the end of this statement.
  std::ofstream(dir / "square.svg") << "<svg xmlns='http://www.w3.org/2000/svg'><rect width='52' height='52' "
                                       "fill='#8cc63f' stroke='#2b2d42' stroke-width='4'/></svg>";
  std::ofstream manifest(dir / "library.xml");
  manifest << "<library>";
  // Every name points to the same picture, and the four lists share no name, so the manifest has
  // no repeats either.
  for (const Names* list : {&Assets::GAME_ASSETS, &Assets::TILES, &Assets::GUI_ASSETS, &Assets::BACKGROUNDS})
    for (const std::string& name : *list) manifest << "<picture name='" << name << "' svg='square.svg'/>";
  manifest << "</library>";
  // The manifest stream closes when the function returns, so the file is complete before the
  // caller loads it.
  return (dir / "library.xml").string();
}

// Sets up what the loader needs before it runs: the main art library, a clock for the frames and a
// GPU context.
struct LoaderDeclarations : testing::Test {
  void SetUp() override {
    rt::ArtLibrary::setMain(rt::ArtLibrary::load(writeStandInLibrary()));
    rt::FrameHub::main().setClock(clock);
    KP_GpuAssets::setContext(&gpu.context);
  }
  // Runs before the members are destroyed, so the assets do not keep a pointer to the context of a
  // GPU that is gone.
  void TearDown() override { KP_GpuAssets::setContext(nullptr); }
  // Loading finishes over several frames, so the frames are ticked by hand until COMPLETE arrives.
  // Returns false if it has not come after 1000 ticks, instead of hanging.
  bool bake(GpuAssetLoader& loader) {
    bool complete = false;
    auto done = loader.addEventListener(GpuAssetLoader::COMPLETE, [&](rt::Event&) { complete = true; });
    loader.load();
    for (int frame = 0; !complete && frame < 1000; ++frame) rt::FrameHub::main().tick();
    return complete;
  }
  std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
  gputest::HeadlessGpu gpu{64, 64};
};

TEST_F(LoaderDeclarations, ThreeAtlasesAtTheGameAndMenuScalesWithTheListsInOrder) {
  GpuAssetLoader loader(1.5, 0.75);
  ASSERT_TRUE(bake(loader));
  const auto& atlases = loader.atlases();
  // The loop below indexes three atlases, so another number must end the test here.
  ASSERT_EQ(atlases.size(), 3u);
  struct Expected {
    const char* name;
    double scale;
    std::uint32_t spacing, padding;
    Names clips;
  };
  // Game art and tiles share one atlas, the tiles after the game art. The backgrounds use the game
  // scale too, but without spacing or padding.
  const Expected expected[] = {{"Assets", 1.5, 1, 1, concat(Assets::GAME_ASSETS, Assets::TILES)},
                               {"GUI", 0.75, 1, 1, Assets::GUI_ASSETS},
                               {"Background", 1.5, 0, 0, Assets::BACKGROUNDS}};
  for (std::size_t i = 0; i < 3; ++i) {
    const KP_DynamicAtlas& atlas = *atlases[i];
    const Expected& e = expected[i];
    EXPECT_EQ(atlas.name(), e.name);
    EXPECT_DOUBLE_EQ(atlas.scaleFactor(), e.scale) << e.name;
    EXPECT_EQ(atlas.spacing(), e.spacing) << e.name;
    EXPECT_EQ(atlas.padding(), e.padding) << e.name;
    Names clips;
    for (const auto& child : atlas.childs()) clips.push_back(child->clipName());
    // Compares order as well as content, so the children must follow the lists exactly.
    EXPECT_EQ(clips, e.clips) << e.name;
  }
  // Game art is measured with its stroke and a pixel of padding; a tile by its fill alone, so
  // its texture is exactly the cell: 78 pixels, 52 units at the scale of 1.5.
  const auto& assetClips = atlases[0]->childs();
  rt::Rectangle padded = assetClips.front()->boundsVector()[0];
  // The tiles follow the game art in this atlas, so the index one past the game art is the first
  // tile.
  rt::Rectangle tile = assetClips[Assets::GAME_ASSETS.size()]->boundsVector()[0];
  // The square is 52 * 1.5 = 78 pixels. Each side adds 2 * 1.5 = 3 of stroke and 1 of padding, so
  // it starts at -4 and measures 78 + 8 = 86.
  EXPECT_EQ(padded, (rt::Rectangle{-4, -4, 86, 86}));
  EXPECT_EQ(tile, (rt::Rectangle{0, 0, 78, 78}));
  auto ground = KP_GpuAssets::getTextureByName("Ground_A");
  // Stops here when the name is not found, as the next line reads through the result.
  ASSERT_TRUE(ground);
  // The texture reports its width in units, not pixels: 78 / 1.5 = 52.
  EXPECT_DOUBLE_EQ(ground->width(), 52);
}

}  // namespace
