#pragma once
#include <string>
#include <string_view>

namespace rt {

// Locale codes as the device gives them ("en-US", "pt_BR", "zh-Hant-TW", "C.UTF-8").
struct LocaleCode {
  // Lower case, "_" read as "-", without an encoding or modifier ("de_DE.UTF-8@euro" gives
  // "de-de"); empty when the code is not a language tag: empty, "C", "POSIX", or anything
  // whose first subtag is not two or three letters.
  static std::string normalize(std::string_view code);
  // The primary language subtag of a normalized code ("zh" for "zh-hant-tw"); empty for an
  // empty code.
  static std::string languagePart(std::string_view normalized);
};

}  // namespace rt
