#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/art/ArtChecker.hpp"

namespace {

const std::string kFixture = std::string(KOVRA_FIXTURES) + "/art/library.xml";

TEST(ArtChecker, ReportsMissingUnusedAndMalformedNames) {
  // Square, StrokedSquare and Lamp are used by clips, so they need no mention.
  rt::ArtCheckReport clean = rt::checkArtLibrary(kFixture, {"Walker", "Carrier", "Beep", "LabelFont"});
  EXPECT_TRUE(clean.ok()) << ::testing::PrintToString(clean.lines());

  rt::ArtCheckReport report =
      rt::checkArtLibrary(kFixture, {"Walker", "Beep", "LabelFont", "Ghost", "3D", "Coin Sprite", "Ghost"});
  EXPECT_FALSE(report.ok());
  EXPECT_EQ(report.lines(), (std::vector<std::string>{"missing: Ghost", "unused: Carrier", "malformed: 3D",
                                                      "malformed: Coin Sprite"}));
}

TEST(ArtChecker, ReportsAManifestThatDoesNotLoadAndSoundsWithoutFiles) {
  rt::ArtCheckReport broken = rt::checkArtLibrary("/nonexistent/library.xml", {"A"});
  ASSERT_EQ(broken.errors.size(), 1u);
  EXPECT_EQ(broken.errors[0].rfind("/nonexistent/library.xml: cannot open file", 0), 0u);

  std::filesystem::path dir = std::filesystem::path(KOVRA_TEST_OUTPUT) / "checker-sound";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "library.xml") << "<library><sound name='SndCoin' file='SndCoin.ogg'/></library>";
  rt::ArtCheckReport silent = rt::checkArtLibrary((dir / "library.xml").string(), {"SndCoin"});
  EXPECT_EQ(silent.lines(),
            (std::vector<std::string>{"missing file: SndCoin (" + (dir / "SndCoin.ogg").string() + ")"}));
}

// The play field's art as the game's lists name it, until those lists exist in code: the tile
// art, the play-field art in list order, and the clips read as bone animations or bodies.
std::vector<std::string> playFieldNames() {
  std::vector<std::string> names = {"Grass_C_1",        "Grass_C_2",       "Grass_C_3",        "Grass_F",
                                    "Grass_L",          "Grass_R",         "Ground_A",         "Ground_F",
                                    "Ground_H",         "Ground_V",        "Spikes_D",         "Spikes_L",
                                    "Spikes_R",         "Spikes_U",        "Texture_1",        "StonesZone",
                                    "LivesTimerIcon",   "PauseButtonBack", "PauseButtonTop",   "TutorialCell",
                                    "TutorialHand",     "CursorCell",      "BlockCursorArrow", "Cross",
                                    "BlockBomb",        "ExplodeSprite",   "BlockSprite",      "BlockArrow",
                                    "BlockDoubleArrow", "BlockTimer",      "BlockMine",        "PowerupIcon",
                                    "PowerupButton",    "PowerupCounter"};
  for (const char* style : {"2", "4"})
    for (int d = 0; d <= 9; ++d) names.push_back(std::string("Digit_") + style + "_" + std::to_string(d));
  for (const char* name :
       {"ItemLight",    "CoinSprite",      "KeySprite",      "SpringBase",       "SpringCenter",
        "SpringTop",    "BoxSprite",       "ExitDoor",       "ExitEntrace",      "DoorLockUp",
        "DoorLockDown", "DoorWall",        "ButtonBase",     "ButtonTop",        "HeroBodyLow",
        "HeroBodyUp",   "HeroHandLeftLow", "HeroHandLeftUp", "HeroHandRightLow", "HeroHandRightUp",
        "HeroHead",     "HeroLegLeftLow",  "HeroLegLeftUp",  "HeroLegRightLow",  "HeroLegRightUp",
        "EnemyFront",   "EnemyBack"})
    names.push_back(name);
  for (int i = 1; i <= 6; ++i) names.push_back("EnemyPart_" + std::to_string(i));
  for (const char* name : {"EnemySpike", "BlowEffect", "Bush_1", "Cactus_1", "Cactus_2", "Cactus_3",
                           "Grass_1", "Grass_2", "Grass_3", "Tree_1", "Tree_2", "ButtonLeft", "ButtonJump"})
    names.push_back(name);
  for (int i = 1; i <= 47; ++i) names.push_back("PartOfBlock_" + std::to_string(i));
  for (const char* name : {"HeroAnimation", "BlockCursor", "SpringAnimation", "EnemyBlowing", "BlockDisperse",
                           "BlockExplode", "RagdollBodies"})
    names.push_back(name);
  return names;
}

TEST(ArtChecker, TheGamesLibraryLoadsAndEveryNameIsUsed) {
  std::vector<std::string> names = {"StarSlot", "MenuFont"};
  for (const std::string& name : playFieldNames()) names.push_back(name);
  rt::ArtCheckReport report = rt::checkArtLibrary(std::string(KOVRA_ASSETS) + "/art/library.xml", names);
  EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.lines());
}

}  // namespace
