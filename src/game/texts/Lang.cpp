/*
 * Loads the table of localised texts, checks it, and copies one language's texts and font family
 * into the static state that getText reads. The order inside init matters: fonts are registered
 * first because the table's font names are checked against them, and the language is chosen last,
 * from the codes just read. Any failure throws, and a new table is stored only after the whole
 * file has passed.
 */
#include "game/texts/Lang.hpp"

#include <algorithm>
#include <set>

#include "runtime/art/ArtLibrary.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/files/XmlDocument.hpp"
#include "runtime/files/XmlElement.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/services/LocaleCode.hpp"
#include "runtime/stage/Device.hpp"

const std::vector<std::string>& Lang::FONTS() {
  static const std::vector<std::string> names{"FontArabic", "FontEurope", "FontChinese",
                                              "FontJapan",  "FontKorean", "FontHindi"};
  return names;
}

const std::vector<std::string>& Lang::REQUIRED_LANGUAGES() {
  static const std::vector<std::string> codes{"en",    "ru", "it",      "de",      "es", "fr", "pt-pt",
                                              "pt-br", "nl", "tr",      "sv",      "fi", "id", "pl",
                                              "cs",    "ja", "zh-hans", "zh-hant", "ko", "ar", "hi"};
  return codes;
}

const std::vector<std::string>& Lang::TEXT_IDS() {
  static const std::vector<std::string> ids{"gameOver", "watchNow", "message",
                                            "error",    "loading",  "tryAgain"};
  return ids;
}

void Lang::init(const std::string& assetsFolder) {
  const std::vector<std::string>& preferred = rt::Device::current().languages;
  // A device without preferred languages passes an empty view, which leads chooseLanguage to its
  // fallback.
  init(assetsFolder + "/" + TEXTS_FILE,
       preferred.empty() ? std::string_view() : std::string_view(preferred[0]));
}

void Lang::init(const std::string& textsFile, std::string_view deviceLanguage) {
  registerFonts();
  readTable(textsFile);
  langIndex = 0;
  select(chooseLanguage(langCodes, deviceLanguage));
}

void Lang::registerFonts() {
  // Cleared first, so a repeated init keeps no old families.
  fonts.clear();
  for (const std::string& name : FONTS()) {
    const std::string& family = rt::ArtLibrary::main().fontFamily(name);
    if (!rt::TextField::hasFontFamily(family))
      throw rt::Error("font " + name + ": the font family \"" + family + "\" is not installed");
    fonts[name] = family;
  }
}

void Lang::readTable(const std::string& textsFile) {
  rt::XmlDocument document = rt::XmlDocument::load(textsFile);
  rt::XmlElement root = document.root();
  if (root.name() != "texts") root.fail("the root element is not \"texts\"");
  // Both are filled locally and moved into the static members at the end, so a bad file leaves the
  // earlier table standing.
  std::map<std::string, Language> table;
  // Keeps the file's order, which the sorted map loses; next() and the partial match in
  // chooseLanguage depend on it.
  std::vector<std::string> codes;
  for (const rt::XmlElement& element : root.children()) {
    const std::string code(element.name());
    const std::string where = "language \"" + code + "\"";
    // chooseLanguage compares these codes with a normalised device code, so one in another form
    // might never match.
    if (rt::LocaleCode::normalize(code) != code)
      element.fail(where + ": the code is not a lower-case language code");
    if (table.count(code)) element.fail(where + ": given twice");
    Language language;
    language.fontName = element.requireText("font");
    if (!fonts.count(language.fontName)) element.fail(where + ": unknown font \"" + language.fontName + "\"");
    for (const rt::XmlElement& text : element.children()) {
      if (text.name() != "text") text.fail(where + ": \"" + std::string(text.name()) + "\" is not a text");
      const std::string id = text.requireText("id");
      const std::string what = where + ": text \"" + id + "\"";
      if (std::find(TEXT_IDS().begin(), TEXT_IDS().end(), id) == TEXT_IDS().end())
        text.fail(what + ": unknown id");
      if (language.texts.count(id)) text.fail(what + ": given twice");
      if (text.hasChildElements()) text.fail(what + ": holds markup");
      std::string content = text.text();
      // Text made only of white space counts as empty; other text is stored with its surrounding
      // space.
      if (content.find_first_not_of(" \t\r\n") == std::string::npos) text.fail(what + ": empty");
      language.texts[id] = std::move(content);
    }
    // Unknown and repeated ids were refused above, so a language that passes has exactly the ids
    // of TEXT_IDS.
    for (const std::string& id : TEXT_IDS())
      if (!language.texts.count(id)) element.fail(where + ": text \"" + id + "\" is missing");
    codes.push_back(code);
    table[code] = std::move(language);
  }
  // Languages beyond the required ones are allowed.
  for (const std::string& code : REQUIRED_LANGUAGES())
    if (!table.count(code)) root.fail("language \"" + code + "\" is missing");
  texts = std::move(table);
  langCodes = std::move(codes);
}

std::string Lang::chooseLanguage(const std::vector<std::string>& codes, std::string_view deviceLanguage) {
  const bool hasEnglish = std::find(codes.begin(), codes.end(), "en") != codes.end();
  // For an empty list the result is "en" although no such code exists, and select would throw on
  // it.
  const std::string fallback = hasEnglish || codes.empty() ? "en" : codes.front();
  const std::string sys = rt::LocaleCode::normalize(deviceLanguage);
  if (sys.empty()) return fallback;
  const std::string lang = rt::LocaleCode::languagePart(sys);
  // The full code is tried before its language part, so "pt-br" is not reduced to "pt" when it is
  // listed.
  for (const std::string& wanted : {sys, lang})
    if (std::find(codes.begin(), codes.end(), wanted) != codes.end()) return wanted;
  // With "pt-ao" neither that code nor "pt" is in the list, so this returns whichever of "pt-pt"
  // and "pt-br" the file has first.
  for (const std::string& code : codes)
    if (code.find(lang) != std::string::npos) return code;
  return fallback;
}

void Lang::select(const std::string& code) {
  currentLang = code;
  // at() throws for a code missing from the table. The font lookup below succeeds for a loaded
  // table, since readTable checked each font name.
  const Language& language = texts.at(code);
  font = fonts.at(language.fontName);
  currentTexts = language.texts;
}

std::string Lang::getText(std::string_view textId) {
  auto found = currentTexts.find(std::string(textId));
  // An unknown id gives an empty string, with no error or log line.
  return found == currentTexts.end() ? std::string() : found->second;
}

void Lang::next() {
  if (langCodes.empty()) return;
  // langIndex is the language to select next, not the current one: after init it is 0, so the
  // first call picks the file's first language whatever the device's was. With 21 codes, index 20
  // is followed by 0.
  select(langCodes[static_cast<std::size_t>(langIndex) % langCodes.size()]);
  langIndex = static_cast<std::int32_t>((static_cast<std::size_t>(langIndex) + 1) % langCodes.size());
}
