/*
 * Loads art libraries built to go wrong and checks that each ends in an rt::Error that starts with
 * the manifest's path and the element at fault. The main test is a table: every case writes its
 * manifest and files into a fresh folder, loads it, then gives it to the checker as well. The
 * remaining tests guard the other side, inputs near the rules that must still load, and the
 * message for a folder given as a manifest.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "runtime/art/ArtChecker.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/lang/Error.hpp"

namespace {

namespace fs = std::filesystem;

// A square of ten units about the origin, for cases whose fault lies in the manifest and not in
// the drawing.
const char* kSquare =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-5 -5 10 10'><rect x='-5' y='-5' width='10' "
    "height='10'/></svg>";

// The drawing stays 10 by 10 whatever size the attributes claim, so a failure can come only from
// the declared size.
std::string svgOfSize(const std::string& attributes) {
  return "<svg xmlns='http://www.w3.org/2000/svg' " + attributes + "><rect width='10' height='10'/></svg>";
}

std::string wrap(const std::string& body) { return "<library>\n" + body + "\n</library>\n"; }

// Calls piece with 0 to count - 1 and joins the results; a count of 0 gives an empty string.
std::string repeated(int count, const std::function<std::string(int)>& piece) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece(i);
  return out;
}

// The case's folder is assets/art/ inside a folder of its own, as the game's library lies.
fs::path caseFolder(int index) {
  // The index must be unique within the run: the table uses its own positions from 0, the single
  // tests 100 to 102.
  fs::path dir = fs::path(KOVRA_TEST_OUTPUT) / "hostile-art" / std::to_string(index);
  // Clears what an earlier run left, since create_symlink fails when the name already exists.
  fs::remove_all(dir);
  fs::create_directories(dir / "assets" / "art");
  // Beside art, so ../sounds stays inside assets, while ../../ from the art folder already leaves
  // it.
  fs::create_directories(dir / "assets" / "sounds");
  return dir / "assets" / "art";
}

TEST(ArtHostileInput, EveryFaultIsOurErrorNamingTheFileAndTheElement) {
  struct Case {
    const char* what;
    std::string manifest;
    std::map<std::string, std::string> files;  // in the manifest's folder
    // Positions in a path count from 1: clip[4] in the case with poses is the clip named P3.
    std::string element;                       // the element path the error names
    std::string problem;                       // a part of the problem's text
  };
  const std::map<std::string, std::string> square{{"a.svg", kSquare}};
  const std::string longName(300, 'n');
  const std::vector<Case> cases = {
      {"absolute SVG path",
       wrap("<picture name='A' svg='/etc/hostname'/>"),
       {},
       "library/picture",
       "is an absolute path"},
      {"SVG path out of the assets",
       wrap("<picture name='A' svg='../../a.svg'/>"),
       {},
       "library/picture",
       "leads outside the assets folder"},
      {"sound path out of the assets",
       wrap("<sound name='S' file='../../s.wav'/>"),
       {},
       "library/sound",
       "leads outside the assets folder"},
      {"absolute sound path",
       wrap("<sound name='S' file='/dev/zero'/>"),
       {},
       "library/sound",
       "is an absolute path"},
      {"symbolic link out of the assets",
       wrap("<picture name='A' svg='out.svg'/>"),
       {{"link:out.svg", "/etc/hostname"}},
       "library/picture",
       "leads outside the assets folder"},
      {"a loop of links",
       wrap("<picture name='A' svg='loop.svg'/>"),
       {{"link:loop.svg", "loop.svg"}},
       "library/picture",
       "loop.svg"},
      {"a name over 255 characters",
       wrap("<picture name='A' svg='" + longName + ".svg'/>"),
       {},
       "library/picture",
       longName},
      {"a folder given as an SVG",
       wrap("<picture name='A' svg='folder'/>"),
       {{"dir:folder", ""}},
       "library/picture",
       "is not a file"},
      {"an SVG of size 2^32",
       wrap("<picture name='A' svg='a.svg'/>"),
       {{"a.svg", svgOfSize("width='4294967296' height='4294967296'")}},
       "library/picture",
       "8192"},
      {"a viewBox of 2^32",
       wrap("<picture name='A' svg='a.svg'/>"),
       {{"a.svg", svgOfSize("viewBox='0 0 4294967296 10'")}},
       "library/picture",
       "viewBox"},
      {"10,000 nested inline clips",
       wrap("<clip name='C' frames='1'>" + repeated(10000, [](int) { return "<child><clip frames='1'>"; }) +
            repeated(10000, [](int) { return "</clip></child>"; }) + "</clip>"),
       {},
       "library/clip" + repeated(32, [](int) { return "/child/clip"; }),
       "clips nest more than 32 deep"},
      {"a chain of 100,000 named clips",
       wrap(repeated(100000,
                     [](int i) {
                       // Each clip shows the next, and C100000 ends the chain. The error names
                       // clip[99969], which is C99968: from it to the end are 33 clips, the first
                       // stretch longer than 32.
                       return "<clip name='C" + std::to_string(i) + "' frames='1'><child symbol='C" +
                              std::to_string(i + 1) + "'/></clip>";
                     }) +
            "<clip name='C100000' frames='1'/>"),
       {},
       "library/clip[99969]",
       "clips nest more than 32 deep"},
      {"24 clips each showing the next twice",
       wrap(repeated(24,
                     [](int i) {
                       // Showing the next clip twice doubles the total at each step: D24 makes 1
                       // clip, D23 makes 3, D12 makes 8191 and D11 makes 16383. D11 is therefore
                       // the first past 10000, and it stands at clip[12].
                       std::string next = "<child symbol='D" + std::to_string(i + 1) + "'/>";
                       return "<clip name='D" + std::to_string(i) + "' frames='1'>" + next + next + "</clip>";
                     }) +
            "<clip name='D24' frames='1'/>"),
       {},
       "library/clip[12]",
       "more than 10000 art clips"},
      {"a manifest of 2 million poses",
       wrap("<picture name='A' svg='a.svg'/>" +
            repeated(4,
                     [](int i) {
                       // A clip holds 30 children by 10000 frames, or 300,000 poses. Three clips
                       // make 900,000 and ten more children reach the million exactly, so the
                       // eleventh child of the fourth clip is the first one over.
                       return "<clip name='P" + std::to_string(i) + "' frames='10000'>" +
                              repeated(30, [](int) { return "<child symbol='A'/>"; }) + "</clip>";
                     })),
       square, "library/clip[4]/child[11]", "more than 1000000 poses"},
      {"40 frames of 8,000 pixels",
       wrap("<picture name='A' svg='big.svg'>" +
            repeated(40, [](int i) { return "<frame id='f" + std::to_string(i) + "'/>"; }) + "</picture>"),
       {{"big.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 8000 8000'>" +
                        repeated(40,
                                 [](int i) {
                                   // A side of 8000 stays under the 8192 named in the size case
                                   // above, so no frame fails alone; it is the sum of 40 frames of
                                   // 64 million pixels that does.
                                   return "<rect id='f" + std::to_string(i) +
                                          "' width='8000' height='8000'/>";
                                 }) +
                        "</svg>"}},
       "library/picture",
       "pixels in all"},
      {"a pose far off",
       wrap("<picture name='A' svg='a.svg'/><clip name='C' frames='2'><child symbol='A' x='1e308'/></clip>"),
       square, "library/clip/child", "attribute \"x\" must lie from -1000000 to 1000000"},
      {"a scale past reason",
       wrap("<picture name='A' svg='a.svg'/><clip name='C' frames='2'><child symbol='A'><key frame='2' "
            "scaleY='1e300'/></child></clip>"),
       square, "library/clip/child/key", "attribute \"scaleY\" must lie from -1000 to 1000"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const fs::path folder = caseFolder(static_cast<int>(i));
    std::ofstream(folder / "library.xml") << c.manifest;
    for (const auto& [name, text] : c.files) {
      // A key with the prefix link: makes a symbolic link whose target is the text, and dir: makes
      // a folder; other keys are plain files. A relative target is resolved from the link's own
      // folder, so loop.svg points at itself.
      if (name.rfind("link:", 0) == 0)
        fs::create_symlink(text, folder / name.substr(5));
      else if (name.rfind("dir:", 0) == 0)
        fs::create_directories(folder / name.substr(4));
      else
        std::ofstream(folder / name) << text;
    }
    const std::string manifest = (folder / "library.xml").string();
    // Stays in place when the load succeeds, so the comparison below fails with a readable text.
    std::string error = "no error";
    try {
      rt::ArtLibrary::load(manifest);
    } catch (const rt::Error& e) {
      error = e.what();
    }
    const std::string where = manifest + ": " + c.element + ": ";
    // The message must begin with the file and the element. What is printed is cut to 300
    // characters because the path of the nested clips alone is longer than that.
    EXPECT_EQ(error.substr(0, where.size()), where) << error.substr(0, 300);
    EXPECT_NE(error.find(c.problem), std::string::npos) << error.substr(0, 300);
    // The checker reports the same fault instead of ending the program.
    EXPECT_EQ(rt::checkArtLibrary(manifest, {}).errors, std::vector<std::string>{error});
  }
}

TEST(ArtHostileInput, SoundsFromTheSoundsFolderBesideTheArtLoad) {
  const fs::path folder = caseFolder(100);
  std::ofstream(folder / "library.xml") << wrap("<sound name='SndCoin' file='../sounds/SndCoin.wav'/>");
  // Four bytes are enough here: the load needs the file to be there but does not decode the sound.
  std::ofstream(folder / ".." / "sounds" / "SndCoin.wav") << "RIFF";
  const rt::ArtLibrary library = rt::ArtLibrary::load((folder / "library.xml").string());
  // The expected path has no ".." left in it, although the manifest wrote one.
  EXPECT_EQ(library.soundFile("SndCoin"), (folder.parent_path() / "sounds" / "SndCoin.wav").string());
}

TEST(ArtHostileInput, ASizeLibrsvgCannotReadLeavesTheFileAsLargeAsItsDrawing) {
  const fs::path folder = caseFolder(102);
  std::ofstream(folder / "library.xml") << wrap("<picture name='A' svg='a.svg'/>");
  // The width is beyond use, so the bounds must come from the 10 by 10 rectangle drawn inside.
  std::ofstream(folder / "a.svg") << svgOfSize("width='1e308' height='10'");
  auto picture = rt::ArtLibrary::load((folder / "library.xml").string()).make("A");
  const rt::Rectangle bounds = picture->getBounds(*picture);
  EXPECT_EQ(bounds.width, 10);
  EXPECT_EQ(bounds.height, 10);
}

TEST(ArtHostileInput, AFolderGivenAsAManifestSaysSo) {
  const fs::path folder = caseFolder(101);
  try {
    rt::ArtLibrary::load(folder.string());
    // Reached only if load() returns; the catch below then has nothing to compare.
    FAIL() << "loaded";
  } catch (const rt::Error& e) {
    EXPECT_EQ(std::string(e.what()), folder.string() + ": cannot open file: it is a folder");
  }
}

TEST(ArtHostileInput, TheGamesLibraryIsWellInsideTheLimits) {
  // The limits must never bite the real art: the game's library loads with its largest clips.
  const rt::ArtLibrary library = rt::ArtLibrary::load(std::string(KOVRA_ASSETS) + "/art/library.xml");
  EXPECT_EQ(library.make("HeroAnimation")->totalFrames(), 181);
}

}  // namespace
