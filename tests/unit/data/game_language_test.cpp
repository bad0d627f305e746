/*
 * Checks which of two texts is shown: the Japanese one for the exact name "Japanese", the English
 * one otherwise, and dots when the chosen text is empty. The first test passes the language in,
 * while the second goes through the process-wide source.
 */
#include "data/game_language.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(GameLanguage, OnlyJapaneseSelectsTheJapaneseTextAndEmptyShowsDots) {
  struct Case {
    const char* language;
    const char* textJP;
    const char* textEN;
    const char* shown;
  };
  const Case cases[] = {
      {"Japanese", "鍵", "Key", "鍵"},
      {"English", "鍵", "Key", "Key"},
      {"French", "鍵", "Key", "Key"},
      {"japanese", "鍵", "Key", "Key"},  // the name compares exactly
      {"", "鍵", "Key", "Key"},
      {"Japanese", "", "Key", "……"},    // no fallback to the other language
      {"English", "鍵", "", "……"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameLanguage::Shown(c.textJP, c.textEN, c.language), c.shown) << c.language;
  }
}

// The source is static, so it is cleared at the start, in case an earlier test left one, and again
// at the end.
TEST(GameLanguage, TheSourceDecidesAtEachUseAndEnglishWithoutOne) {
  GameLanguage::SetSystemLanguageSource(nullptr);
  EXPECT_FALSE(GameLanguage::IsJapanese());
  EXPECT_EQ(GameLanguage::Shown("鍵", "Key"), "Key");
  GameLanguage::SetSystemLanguageSource([] { return std::string("Japanese"); });
  EXPECT_TRUE(GameLanguage::IsJapanese());
  EXPECT_EQ(GameLanguage::Shown("鍵", "Key"), "鍵");
  GameLanguage::SetSystemLanguageSource(nullptr);
}

}  // namespace
}  // namespace velmora
