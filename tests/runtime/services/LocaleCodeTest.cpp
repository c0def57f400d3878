/*
 * Pins how device locale strings become lower-case, hyphen-separated codes, with an empty string
 * for anything that names no language.
 */
#include <gtest/gtest.h>

#include "runtime/services/LocaleCode.hpp"

namespace {

TEST(LocaleCode, NormalizesDeviceCodesAndRefusesNonLanguages) {
  // For example, de_DE.UTF-8@euro loses its encoding and modifier and becomes de-de, while C.UTF-8
  // is refused as a whole.
  const std::pair<const char*, const char*> cases[] = {
      {"en-US", "en-us"},
      {"pt_BR", "pt-br"},
      {"de_DE.UTF-8@euro", "de-de"},
      {"zh-Hant-TW", "zh-hant-tw"},
      {"C", ""},
      {"POSIX", ""},
      {"C.UTF-8", ""},
      {"", ""},
      {"x", ""},
      {"12-34", ""},
      {"en US", ""},
      {"fil", "fil"},
  };
  for (auto [code, expected] : cases) EXPECT_EQ(rt::LocaleCode::normalize(code), expected) << code;
}

TEST(LocaleCode, LanguagePartIsThePrimarySubtag) {
  EXPECT_EQ(rt::LocaleCode::languagePart("zh-hant-tw"), "zh");
  EXPECT_EQ(rt::LocaleCode::languagePart("en"), "en");
  EXPECT_EQ(rt::LocaleCode::languagePart(""), "");
}

}  // namespace
