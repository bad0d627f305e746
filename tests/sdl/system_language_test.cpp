/*
 * Checks how the game's language is picked: IsJapaneseLocale judges a single locale name, and
 * ChooseSystemLanguage applies an order of precedence to several sources. The answer is "Japanese"
 * or "English" in these cases, with English when no source names a language.
 */
#include "system_language.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(SystemLanguageTest, RecognisesJapaneseLocaleNames) {
  struct Case {
    const char* locale;
    bool japanese;
  };
  // After "ja" the name must end or go on with a separator such as _ - . or @, so "jam" is not
  // Japanese. Case does not matter.
  const Case cases[] = {
      {"ja", true},        {"ja_JP", true},   {"ja_JP.UTF-8", true}, {"ja-JP", true}, {"JA_jp", true},
      {"ja.eucJP", true},  {"ja@x", true},    {"jam", false},        {"jv", false},   {"j", false},
      {"en_US.UTF-8", false}, {"", false},    {"C", false},          {"fr_CA", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsJapaneseLocale(c.locale), c.japanese) << c.locale;
}

TEST(SystemLanguageTest, ChoosesFromOverrideThenPreferredLocalesThenEnvironment) {
  struct Case {
    const char* name;
    std::optional<std::string> override;
    std::vector<std::string> preferred;
    LocaleEnvironment env;
    const char* expected;
  };
  // The three environment values are LC_ALL, LC_MESSAGES and LANG, in that order of precedence.
  // "C" and "POSIX" name no language and are passed over, but "en_GB" ends the search even when
  // "ja_JP" follows it.
  const Case cases[] = {
      {"override wins", "English", {"ja_JP"}, {"ja_JP.UTF-8", {}, {}}, "English"},
      {"override ja", "Japanese", {"en_US"}, {}, "Japanese"},
      {"first preferred decides", {}, {"ja_JP", "en_US"}, {}, "Japanese"},
      {"first preferred is English", {}, {"en_GB", "ja_JP"}, {}, "English"},
      {"C locale skipped", {}, {"C", "ja"}, {}, "Japanese"},
      {"environment when none preferred", {}, {}, {{}, {}, "ja_JP.UTF-8"}, "Japanese"},
      {"LC_ALL over LANG", {}, {}, {"en_US.UTF-8", {}, "ja_JP.UTF-8"}, "English"},
      {"LC_MESSAGES over LANG", {}, {}, {{}, "ja_JP", "en_US"}, "Japanese"},
      {"POSIX LC_ALL names nothing", {}, {}, {"POSIX", {}, "ja_JP"}, "Japanese"},
      {"C.UTF-8 names nothing", {}, {}, {"C.UTF-8", {}, {}}, "English"},
      {"nothing at all", {}, {}, {}, "English"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseSystemLanguage(c.override, c.preferred, c.env), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace velmora
