/*
 * Checks how Lang reads the texts file, picks a language for a device locale, steps through its
 * table and refuses a damaged file. Lang keeps its state in statics, so a test calls Lang::init
 * before it looks at anything. The refusal cases write a copy of the real file with one edit, load
 * it and search the error text for the file and the entry at fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "game/texts/Lang.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/lang/Error.hpp"

namespace {

namespace fs = std::filesystem;

const std::string kTexts = std::string(KOVRA_ASSETS) + "/texts.xml";

class LangTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    rt::ArtLibrary::setMain(rt::ArtLibrary::load(std::string(KOVRA_ASSETS) + "/art/library.xml"));
  }
  // The game's texts file with one change, written for the test.
  std::string changed(const std::string& pattern, const std::string& replacement) {
    std::ifstream in(kTexts);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // format_first_only limits the edit to the first match, so a pattern that also fits other
    // languages changes just the earliest one.
    std::string out =
        std::regex_replace(text, std::regex(pattern), replacement, std::regex_constants::format_first_only);
    // A pattern that no longer matches the texts would leave the file valid and make the refusal
    // case fail for a misleading reason, so the mismatch is reported here.
    EXPECT_TRUE(out != text) << "no match for " << pattern;
    fs::path file = fs::path(KOVRA_TEST_OUTPUT) / "texts" / "texts.xml";
    fs::create_directories(file.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the file is complete on
    // disk before its path is returned. Each call overwrites the last copy.
    std::ofstream(file) << out;
    return file.string();
  }
  // Gives the message of the rt::Error that loading raises, or an empty string when the file is
  // accepted; the searches in the refusal test then fail.
  static std::string errorOf(const std::string& file) {
    try {
      Lang::init(file, "en-us");
    } catch (const rt::Error& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(LangTest, TheDeviceLanguageChoosesByExactCodeThenLanguageThenContainment) {
  // Fills Lang::langCodes, which chooseLanguage is given below.
  Lang::init(kTexts, "en-US");
  // "zh-Hant" is in the table as it stands, while "zh-Hant-TW" is not and falls back to the
  // language zh, where zh-hans is the answer. "an" is no language of the table but is contained in
  // "zh-hans". "C" must give en even though "cs" contains that letter.
  const std::pair<const char*, const char*> cases[] = {
      {"en-US", "en"},
      {"pt-BR", "pt-br"},
      {"pt", "pt-pt"},
      {"pt_PT.UTF-8", "pt-pt"},
      {"zh-Hans-CN", "zh-hans"},
      {"zh-Hant-TW", "zh-hans"},
      {"zh-Hant", "zh-hant"},
      {"de_AT", "de"},
      {"ar-EG", "ar"},
      {"hi-IN", "hi"},
      {"ja_JP", "ja"},
      {"an", "zh-hans"},
      {"C", "en"},
      {"POSIX", "en"},
      {"C.UTF-8", "en"},
      {"", "en"},
      {"x!", "en"},
      {"xx-YY", "en"},
  };
  for (auto [device, expected] : cases)
    EXPECT_EQ(Lang::chooseLanguage(Lang::langCodes, device), expected) << device;
}

TEST_F(LangTest, EveryLanguageHasTheSixTextsAndItsFont) {
  Lang::init(kTexts, "ru-RU");
  EXPECT_EQ(Lang::langCodes, Lang::REQUIRED_LANGUAGES());
  EXPECT_EQ(Lang::currentLang, "ru");
  EXPECT_EQ(Lang::font, "DejaVu Sans");
  EXPECT_EQ(Lang::getText("watchNow"), "Смотреть!");
  // An unknown id reads as an empty string and raises nothing.
  EXPECT_EQ(Lang::getText("noSuchText"), "");
  for (const std::string& code : Lang::langCodes)
    EXPECT_EQ(Lang::texts.at(code).texts.size(), Lang::TEXT_IDS().size()) << code;
  EXPECT_EQ(Lang::texts.at("ar").fontName, "FontArabic");
  EXPECT_EQ(Lang::fonts.at("FontHindi"), "Noto Sans Devanagari");
  Lang::init(kTexts, "ko-KR");
  EXPECT_EQ(Lang::font, "Noto Sans CJK KR");
  EXPECT_EQ(Lang::getText("gameOver"), "게임 오버?");
}

TEST_F(LangTest, NextWalksTheTableFromTheFirstLanguage) {
  Lang::init(kTexts, "fi");
  EXPECT_EQ(Lang::currentLang, "fi");
  // The walk does not continue from the language that init chose: after fi the first step gives
  // en, the head of the table.
  Lang::next();
  EXPECT_EQ(Lang::currentLang, "en");
  Lang::next();
  EXPECT_EQ(Lang::currentLang, "ru");
  // From ru, the second place, 20 more steps come back to the first, as they do in a table of 21
  // languages.
  for (int i = 0; i < 20; ++i) Lang::next();
  EXPECT_EQ(Lang::currentLang, "en") << "the walk wraps around";
}

TEST_F(LangTest, AFileWithAMissingOrMalformedEntryIsRefusedNamingTheLanguageAndTheText) {
  // Each row is a pattern, its replacement and a part of the expected message. The last row leaves
  // an opening tag that its closing tag does not match, so the XML itself is broken and just the
  // word "line" is looked for.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {R"(<text id="message">Lives)", R"(<text id="message2">Lives)",
       R"(language "en": text "message2": unknown id)"},
      {R"(\s*<text id="loading">Ładowanie[^<]*</text>)", "", R"(language "pl": text "loading" is missing)"},
      {R"(<text id="error">Ei [^<]*</text>)", R"(<text id="error">  </text>)",
       R"(language "fi": text "error": empty)"},
      {R"(<sv font="FontEurope">[\s\S]*?</sv>)", "", R"(language "sv" is missing)"},
      {R"(<hi font="FontHindi">)", R"(<hi font="FontDevanagari">)",
       R"(language "hi": unknown font "FontDevanagari")"},
      {R"(<ko font="FontKorean">)", R"(<ko>)", R"(no attribute "font")"},
      {R"(<text id="tryAgain">Sorry)", R"(<text id="tryAgain"><b>x</b>Sorry)",
       R"(language "en": text "tryAgain": holds markup)"},
      {R"(<text id="gameOver">Konec)", R"(<text id="watchNow">Konec)",
       R"(language "cs": text "watchNow": given twice)"},
      {R"(<text id="gameOver">Spel voorbij)", R"(<txt id="gameOver">Spel voorbij)", R"(line)"},
  };
  for (auto [pattern, replacement, expected] : cases) {
    const std::string file = changed(pattern, replacement);
    const std::string error = errorOf(file);
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_NE(error.find(expected), std::string::npos) << "expected " << expected << " in: " << error;
  }
}

}  // namespace
