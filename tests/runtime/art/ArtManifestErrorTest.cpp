/*
 * Loads deliberately broken art manifests and checks the text of the error each one causes. A
 * table pairs every manifest, and the SVG files it needs, with the expected message; the loop
 * writes a row to disk, passes the path to rt::ArtLibrary::load and compares what the caught
 * rt::Error says. Messages begin with the manifest path, then give the path of the element (or the
 * line, for malformed XML) and the problem. A second test covers a manifest that does not exist.
 * The wording is compared literally, so rephrasing a message in the loader means changing its row
 * here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "runtime/art/ArtLibrary.hpp"
#include "runtime/lang/Error.hpp"

namespace {

// The id "box" matters: the "no such element id" case asks for "box" first and "lid" second, so
// the first frame resolves and the error must point at frame[2].
const char* kSquare =
    "<svg xmlns='http://www.w3.org/2000/svg'><rect id='box' x='-5' y='-5' width='10' height='10'/></svg>";

// A manifest (and the SVG files it names) written into a folder of its own.
std::string writeCase(int index, const std::string& manifest,
                      const std::map<std::string, std::string>& files) {
  // The case index names the folder, so files written for one case cannot be found by another.
  std::filesystem::path dir = std::filesystem::path(KOVRA_TEST_OUTPUT) / "bad-art" / std::to_string(index);
  // Files of an earlier run are removed first. Indexes shift when a row is inserted, and a
  // leftover SVG could then sit beside a manifest whose case expects it to be missing.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the caller loads it.
  std::ofstream(dir / "library.xml") << manifest;
  for (const auto& [name, text] : files) std::ofstream(dir / name) << text;
  // The caller needs this exact string twice: to load the manifest and as the start of the
  // expected message.
  return (dir / "library.xml").string();
}

std::string wrap(const std::string& body) { return "<library>\n" + body + "\n</library>\n"; }

TEST(ArtManifest, BadInputFailsWithAnErrorNamingTheFileTheElementAndTheProblem) {
  struct Case {
    const char* what;
    std::string manifest;
    // File name to contents, written beside the manifest. Empty where no SVG is needed or where
    // its absence is the point.
    std::map<std::string, std::string> files;
    std::string error;  // after "<manifest>: "; a trailing "*" matches any rest
  };
  const std::map<std::string, std::string> square{{"a.svg", kSquare}};
  // Each row should hold one fault, since only one message is compared. An index such as label[2]
  // counts siblings of the same element name: in "name taken" the font follows a picture, yet its
  // path is plain library/font. Ranges in messages come from the enclosing clip: with frames='3' a
  // label may use 1 to 3, while with frames='9' a key may use 2 to 9. In "a clip inside itself" C
  // holds D, D holds an unnamed clip, and that one holds C; the error is placed at the innermost
  // child, where the loop closes.
  const std::vector<Case> cases = {
      {"malformed manifest", "<library>\n<picture name='A' svg='a.svg'>\n</library>", square,
       "line 3: malformed XML*"},
      {"wrong root", "<atlas/>", {}, "atlas: the root element must be <library>"},
      {"unknown element",
       wrap("<sprite name='A'/>"),
       {},
       "library/sprite: unknown element <sprite> (expected <picture>, <clip>, <sound> or <font>)"},
      {"unknown attribute", wrap("<picture name='A' svg='a.svg' scale='2'/>"), square,
       "library/picture: unknown attribute \"scale\""},
      {"no name", wrap("<picture svg='a.svg'/>"), square, "library/picture: no attribute \"name\""},
      {"no class name", wrap("<picture name='3D' svg='a.svg'/>"), square,
       "library/picture: the name \"3D\" is not a class name (letters, digits and \"_\", not starting with a "
       "digit)"},
      {"reserved name",
       wrap("<clip name='MovieClip' frames='1'/>"),
       {},
       "library/clip: the name \"MovieClip\" is kept for unnamed clips"},
      {"name taken", wrap("<picture name='A' svg='a.svg'/><font name='A' family='DejaVu Sans'/>"), square,
       "library/font: the name \"A\" is already taken by an earlier element"},
      {"missing SVG",
       wrap("<picture name='A' svg='nope.svg'/>"),
       {},
       "library/picture: SVG file \"nope.svg\" not found"},
      {"malformed SVG",
       wrap("<picture name='A' svg='a.svg'/>"),
       {{"a.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect"}},
       "library/picture: SVG file \"a.svg\" cannot be read: XML parse error*"},
      {"not an SVG",
       wrap("<picture name='A' svg='a.svg'/>"),
       {{"a.svg", "<html/>"}},
       "library/picture: SVG file \"a.svg\" cannot be read: XML does not have <svg> root"},
      {"no such element id",
       wrap("<picture name='A' svg='a.svg'><frame id='box'/><frame id='lid'/></picture>"), square,
       "library/picture/frame[2]: no element with id \"lid\" in \"a.svg\""},
      {"unknown element in a picture", wrap("<picture name='A' svg='a.svg'><key/></picture>"), square,
       "library/picture/key: unknown element <key> (expected <frame>)"},
      {"frames not a number",
       wrap("<clip name='C' frames='many'/>"),
       {},
       "library/clip: attribute \"frames\" is not a number: \"many\""},
      {"no frames",
       wrap("<clip name='C' frames='0'/>"),
       {},
       "library/clip: attribute \"frames\" must be a whole number from 1 to 10000, not \"0\""},
      {"label beyond the clip",
       wrap("<clip name='C' frames='3'><label name='end' frame='4'/></clip>"),
       {},
       "library/clip/label: attribute \"frame\" must be a whole number from 1 to 3, not \"4\""},
      {"two labels on a frame",
       wrap("<clip name='C' frames='3'><label name='a' frame='2'/><label name='b' frame='2'/></clip>"),
       {},
       "library/clip/label[2]: frame 2 already has the label \"a\""},
      {"label used twice",
       wrap("<clip name='C' frames='3'><label name='a' frame='1'/><label name='a' frame='2'/></clip>"),
       {},
       "library/clip/label[2]: the label \"a\" is already used"},
      {"keys out of order",
       wrap("<picture name='A' svg='a.svg'/><clip name='C' frames='9'><child symbol='A'><key frame='5'/><key "
            "frame='3'/></child></clip>"),
       square, "library/clip/child/key[2]: keys must come in frame order: frame 3 after frame 5"},
      {"a key on frame 1",
       wrap("<picture name='A' svg='a.svg'/><clip name='C' frames='9'><child symbol='A'><key "
            "frame='1'/></child></clip>"),
       square, "library/clip/child/key: attribute \"frame\" must be a whole number from 2 to 9, not \"1\""},
      {"bad tween",
       wrap("<picture name='A' svg='a.svg'/><clip name='C' frames='2'><child symbol='A' "
            "tween='ease'/></clip>"),
       square, "library/clip/child: attribute \"tween\" must be \"linear\" or \"hold\", not \"ease\""},
      {"bad number",
       wrap("<picture name='A' svg='a.svg'/><clip name='C' frames='2'><child symbol='A' x='left'/></clip>"),
       square, "library/clip/child: attribute \"x\" is not a number: \"left\""},
      {"unknown child symbol",
       wrap("<clip name='C' frames='2'><child symbol='Ghost'/></clip>"),
       {},
       "library/clip/child: no picture or clip named \"Ghost\""},
      {"child is a sound",
       wrap("<sound name='S' file='s.wav'/><clip name='C' frames='2'><child symbol='S'/></clip>"),
       {},
       "library/clip/child: the symbol \"S\" is a sound or a font, not a picture or a clip"},
      {"child frame beyond the child",
       wrap("<picture name='A' svg='a.svg'/><clip name='C' frames='4'><child symbol='A'><key frame='3' "
            "childFrame='2'/></child></clip>"),
       square, "library/clip/child/key: childFrame 2 is beyond the 1 frames of the child"},
      {"two symbols in a child",
       wrap("<picture name='A' svg='a.svg'/><clip name='C' frames='2'><child symbol='A'><clip "
            "frames='1'/></child></clip>"),
       square,
       "library/clip/child/clip: a child shows one symbol: either attribute \"symbol\" or one inline "
       "<picture> or <clip>"},
      {"named inline symbol",
       wrap("<clip name='C' frames='2'><child><clip name='D' frames='1'/></child></clip>"),
       {},
       "library/clip/child/clip: an inline symbol has no name (it is a \"MovieClip\")"},
      {"a child without symbol",
       wrap("<clip name='C' frames='2'><child x='1'/></clip>"),
       {},
       "library/clip/child: no attribute \"symbol\""},
      {"a clip inside itself",
       wrap("<clip name='C' frames='1'><child symbol='D'/></clip><clip name='D' frames='1'><child><clip "
            "frames='1'><child symbol='C'/></clip></child></clip>"),
       {},
       "library/clip[2]/child/clip/child: the clip \"C\" would contain itself"},
      {"empty sound file",
       wrap("<sound name='S' file=''/>"),
       {},
       "library/sound: attribute \"file\" is empty"},
      {"font without family", wrap("<font name='F'/>"), {}, "library/font: no attribute \"family\""},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    std::string manifest = writeCase(static_cast<int>(i), c.manifest, c.files);
    // Stays in place when load returns normally, so a manifest that is wrongly accepted fails the
    // comparison below with a readable text.
    std::string error = "no error";
    try {
      rt::ArtLibrary::load(manifest);
    } catch (const rt::Error& e) {
      error = e.what();
    }
    // Never empty, because of the ": " in the middle, so back() below has a character to look at.
    std::string expected = manifest + ": " + c.error;
    if (expected.back() == '*') {
      expected.pop_back();
      // If the error is shorter than the expected start, substr returns all of it and the
      // comparison fails normally. The full error is printed because the cut one hides the rest.
      EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
    } else {
      EXPECT_EQ(error, expected);
    }
  }
}

// The path in the message must be the one passed in, not a shortened or resolved form.
TEST(ArtManifest, AMissingManifestNamesItself) {
  std::string path = std::string(KOVRA_TEST_OUTPUT) + "/no-such-folder/library.xml";
  try {
    rt::ArtLibrary::load(path);
    // Reached only if load returns without throwing.
    FAIL() << "loaded";
  } catch (const rt::Error& e) {
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with"; the text after the prefix is left open.
    EXPECT_EQ(std::string(e.what()).rfind(path + ": cannot open file", 0), 0u) << e.what();
  }
}

}  // namespace
