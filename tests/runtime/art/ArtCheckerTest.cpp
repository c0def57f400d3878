/*
 * Compares the reports of checkArtLibrary() with the lines and errors expected. The names passed
 * in stand for those a program asks for: one the library lacks is missing, and a symbol neither
 * asked for nor shown by a clip is unused. The last test writes a manifest whose sound file does
 * not exist.
 */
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

  // Ghost is given twice but reported once; the comparison also fixes the order of missing,
  // unused, malformed.
  rt::ArtCheckReport report =
      rt::checkArtLibrary(kFixture, {"Walker", "Beep", "LabelFont", "Ghost", "3D", "Coin Sprite", "Ghost"});
  EXPECT_FALSE(report.ok());
  EXPECT_EQ(report.lines(), (std::vector<std::string>{"missing: Ghost", "unused: Carrier", "malformed: 3D",
                                                      "malformed: Coin Sprite"}));
}

TEST(ArtChecker, ReportsAManifestThatDoesNotLoadAndSoundsWithoutFiles) {
  rt::ArtCheckReport broken = rt::checkArtLibrary("/nonexistent/library.xml", {"A"});
  ASSERT_EQ(broken.errors.size(), 1u);
  // rfind from position 0 matches at the start only, leaving the end of the message free.
  EXPECT_EQ(broken.errors[0].rfind("/nonexistent/library.xml: cannot open file", 0), 0u);

  std::filesystem::path dir = std::filesystem::path(KOVRA_TEST_OUTPUT) / "checker-sound";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "library.xml") << "<library><sound name='SndCoin' file='SndCoin.ogg'/></library>";
  rt::ArtCheckReport silent = rt::checkArtLibrary((dir / "library.xml").string(), {"SndCoin"});
  EXPECT_EQ(silent.lines(),
            (std::vector<std::string>{"missing file: SndCoin (" + (dir / "SndCoin.ogg").string() + ")"}));
}

}  // namespace
