/*
 * Renders the window's texts into one atlas bitmap and checks the layout and the pixels: regions
 * stay inside their column, do not overlap and keep a clear margin around the ink. The texts and
 * the font come from Lang's static state, so a test selects a language or overwrites a text before
 * it calls TextAtlas::render. Problems are returned in the rendering as a list, which one test
 * expects empty and another provokes. PNG files of each language are left in the test output.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/texts/Lang.hpp"
#include "game/video/TextAtlas.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/display/TextField.hpp"

namespace {

namespace fs = std::filesystem;

class TextAtlasTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    rt::ArtLibrary::setMain(rt::ArtLibrary::load(std::string(KOVRA_ASSETS) + "/art/library.xml"));
    Lang::init(std::string(KOVRA_ASSETS) + "/texts.xml", "en");
  }
  // Pixels are 32-bit ARGB, so the top byte is the alpha.
  static std::uint8_t alphaAt(const rt::BitmapData& bitmap, int x, int y) {
    return bitmap.getPixel32(x, y) >> 24;
  }
  // Columns and rows of the region that hold a visible pixel: its ink box.
  static rt::Rectangle inkOf(const rt::BitmapData& bitmap, const TextAtlas::Region& r) {
    // The box starts inside out, with left past the region's right edge and right before its left
    // edge, so the first visible pixel sets all four sides.
    int left = r.x + r.width, right = r.x - 1, top = r.y + r.height, bottom = r.y - 1;
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x)
        if (alphaAt(bitmap, x, y) > 0) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    // No visible pixel moved the sides, so the result is an empty rectangle, which the caller sees
    // as an area of 0.
    if (right < left) return {};
    // Both ends are pixels that belong to the ink, hence the + 1: ink from column 4 to column 9 is
    // 6 wide.
    return {double(left), double(top), double(right - left + 1), double(bottom - top + 1)};
  }
};

// Right and bottom edges are exclusive, so regions that merely touch do not overlap: x 1 with
// width 10 ends at 11, and a neighbour may begin there.
bool overlap(const TextAtlas::Region& a, const TextAtlas::Region& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(TextAtlasTest, EveryLanguageFitsItsRegionsWithEveryGlyphInItsOwnFont) {
  fs::create_directories(fs::path(KOVRA_TEST_OUTPUT) / "text-atlas");
  Lang::langIndex = 0;
  // One step per language code; as the walk wraps around, this many steps visit each language
  // once.
  for (std::size_t i = 0; i < Lang::langCodes.size(); ++i) {
    Lang::next();
    SCOPED_TRACE(Lang::currentLang);
    TextAtlas::Rendering rendering = TextAtlas::render();
    const fs::path out = fs::path(KOVRA_TEST_OUTPUT) / "text-atlas";
    rendering.bitmap->writePng((out / (Lang::currentLang + ".png")).string());
    // The white texts over a dark ground, for a person to look at.
    rt::BitmapData preview(TextAtlas::ATLAS_WIDTH, TextAtlas::ATLAS_HEIGHT, 0xFF203040);
    preview.draw(*rendering.bitmap);
    preview.writePng((out / (Lang::currentLang + "-on-dark.png")).string());
    EXPECT_TRUE(rendering.problems.empty()) << testing::PrintToString(rendering.problems);
    // Six texts make seven images, because watchNow is also drawn as watchNowGray.
    ASSERT_EQ(rendering.regions.size(), 7u);
    for (std::size_t a = 0; a < rendering.regions.size(); ++a) {
      const TextAtlas::Region& r = rendering.regions[a];
      SCOPED_TRACE(r.name);
      const bool right = r.x >= TextAtlas::RIGHT_COLUMN_X;
      // The edge is exclusive, so a region of the left column leaves at least one pixel column
      // free before RIGHT_COLUMN_X.
      EXPECT_LE(r.x + r.width, right ? TextAtlas::ATLAS_WIDTH : TextAtlas::RIGHT_COLUMN_X - 1);
      EXPECT_LE(r.y + r.height, TextAtlas::ATLAS_HEIGHT);
      // Starting at a + 1 compares each pair once and never a region with itself.
      for (std::size_t b = a + 1; b < rendering.regions.size(); ++b)
        EXPECT_FALSE(overlap(r, rendering.regions[b])) << "overlaps " << rendering.regions[b].name;
      // Drawn, and drawn inside the region with the glow's margin left clear.
      const rt::Rectangle ink = inkOf(*rendering.bitmap, r);
      EXPECT_GT(ink.width * ink.height, 0) << "empty";
      // Strict comparisons on the four sides demand at least one empty pixel between the ink and
      // the region's edge.
      EXPECT_GT(ink.x, r.x);
      EXPECT_GT(ink.y, r.y);
      EXPECT_LT(ink.x + ink.width, r.x + r.width);
      EXPECT_LT(ink.y + ink.height, r.y + r.height);
      // The text is white over its glow: some pixel of it is fully opaque and near white.
      bool white = false;
      for (int y = r.y; y < r.y + r.height && !white; ++y)
        for (int x = r.x; x < r.x + r.width && !white; ++x)
          white = rendering.bitmap->getPixel32(x, y) >= 0xFFF0F0F0;
      EXPECT_TRUE(white);
    }
    // The bitmap cannot tell which font drew a glyph, so each text is set again in a TextField
    // with the same font and size, which can report unknown glyphs and the families it used.
    for (const TextAtlas::Image& image : TextAtlas::IMAGES()) {
      rt::TextField field;
      field.setFont(Lang::font);
      field.setBold(true);
      field.setSize(image.size);
      field.setText(Lang::getText(image.textId));
      EXPECT_EQ(field.unknownGlyphCount(), 0) << image.name;
      EXPECT_EQ(field.familiesUsed(), std::vector<std::string>{Lang::font})
          << image.name << ": no fallback font";
    }
  }
}

TEST_F(TextAtlasTest, TheMessageWrapsAtItsWidthAndOneLineImagesAreAsWideAsTheirText) {
  // Lang's statics outlive a test, and the one above ends on another language and font.
  Lang::init(std::string(KOVRA_ASSETS) + "/texts.xml", "en");
  TextAtlas::Rendering rendering = TextAtlas::render();
  const std::vector<std::string> order{"message",  "error",    "loading",     "tryAgain",
                                       "gameOver", "watchNow", "watchNowGray"};
  std::vector<std::string> names;
  for (const auto& r : rendering.regions) names.push_back(r.name);
  EXPECT_EQ(names, order);
  const TextAtlas::Region& message = rendering.regions[0];
  // The message is as wide as its wrapping width, whatever its lines measure, plus the padding on
  // both sides; that sum is the 590 in the XML below.
  EXPECT_EQ(message.width, TextAtlas::MESSAGE_WIDTH + 2 * TextAtlas::PADDING);
  EXPECT_EQ(message.x, 1);
  EXPECT_EQ(message.y, 1);
  // Regions in a column are stacked with one pixel between them, as the first one starts at 1
  // rather than 0.
  EXPECT_EQ(rendering.regions[1].y, message.y + message.height + 1);
  EXPECT_EQ(rendering.regions[4].x, TextAtlas::RIGHT_COLUMN_X);
  EXPECT_LT(rendering.regions[4].width, TextAtlas::TITLE_WIDTH) << "\"Game over?\" is short";
  EXPECT_EQ(rendering.regions[5].width, rendering.regions[6].width) << "the two labels of one text";
  const rt::XmlDocument xml = TextAtlas::describe(rendering.regions);
  EXPECT_NE(xml.text().find(R"(<SubTexture name="message" x="1" y="1" width="590")"), std::string::npos)
      << xml.text();
}

TEST_F(TextAtlasTest, ATextTooLongForItsPlaceIsReported) {
  Lang::init(std::string(KOVRA_ASSETS) + "/texts.xml", "en");
  // Overwrites the loaded texts directly; the change lasts until Lang is initialised again.
  Lang::currentTexts["watchNow"] = "Watch this video right now, all of it!";
  // Two words of 4000 letters offer a single space to wrap at.
  Lang::currentTexts["message"] = std::string(4000, 'x') + " " + std::string(4000, 'y');
  TextAtlas::Rendering rendering = TextAtlas::render();
  // The long label can be reported for both of its images, and the message adds a third problem.
  ASSERT_GE(rendering.problems.size(), 3u);
  // PrintToString escapes the quotes inside strings, so the searched text holds a backslash before
  // each of them.
  EXPECT_NE(testing::PrintToString(rendering.problems).find("text \\\"watchNow\\\" (image \\\"watchNow\\\")"),
            std::string::npos)
      << testing::PrintToString(rendering.problems);
  EXPECT_NE(testing::PrintToString(rendering.problems).find("does not fit its atlas column"),
            std::string::npos);
  // Even a text that does not fit must give a region that ends within the bitmap.
  for (const auto& r : rendering.regions) {
    EXPECT_LE(r.y + r.height, TextAtlas::ATLAS_HEIGHT) << r.name << " is cut to the atlas";
  }
}

}  // namespace
