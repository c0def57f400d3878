#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The localised texts of the rewarded-video window: the six texts in every language of
// assets/texts.xml, the language chosen from the device's preferred language, and the font
// family to set them in. init() runs once, before anything else is read, and refuses a texts
// file that lacks a language or a text or holds a malformed entry (rt::Error naming the file,
// the language and the text id).
class Lang {
 public:
  Lang() = delete;

  struct Language {
    std::string fontName;  // the font class, e.g. "FontEurope"
    std::map<std::string, std::string> texts;
  };

  // The embedded font classes of the art library, in registration order.
  static const std::vector<std::string>& FONTS();
  // The languages every texts file must have, in table order.
  static const std::vector<std::string>& REQUIRED_LANGUAGES();
  // The ids every language must have.
  static const std::vector<std::string>& TEXT_IDS();
  static constexpr const char* TEXTS_FILE = "texts.xml";

  static inline std::map<std::string, std::string> fonts;  // font class -> family
  static inline std::map<std::string, Language> texts;
  static inline std::vector<std::string> langCodes;
  static inline std::string currentLang;
  static inline std::map<std::string, std::string> currentTexts;
  static inline std::string font;  // family of the chosen language's font
  static inline std::int32_t langIndex = 0;

  // Reads `<assetsFolder>/texts.xml` and chooses from the device's first preferred language
  // (rt::Device::current().languages).
  static void init(const std::string& assetsFolder);
  // The same with the table and the device language given.
  static void init(const std::string& textsFile, std::string_view deviceLanguage);

  // The chosen language's text; "" for an id it does not have.
  static std::string getText(std::string_view textId);
  static void next();

  // The code chosen for a device language among the table's codes: the exact code, else its
  // language part, else the first code that contains the language part; English ("en", the
  // first code otherwise) when none matches or the device language is no language ("C", "POSIX", "").
  static std::string chooseLanguage(const std::vector<std::string>& codes, std::string_view deviceLanguage);

 private:
  static void registerFonts();
  static void readTable(const std::string& textsFile);
  static void select(const std::string& code);
};
