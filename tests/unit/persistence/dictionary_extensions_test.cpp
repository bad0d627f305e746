/*
 * Checks the table helpers: lookups that store the default they hand out, replacement, and saving
 * to and loading from text.
 */
#include "persistence/dictionary_extensions.h"

#include <gtest/gtest.h>

#include "platform/log.h"

namespace velmora {
namespace {

TEST(DictionaryExtensions, TryGetValueExRemembersTheKeysItWasAskedFor) {
  BoolTable flags;
  DictionaryExtensions::AddOrReplace(flags, "keop1", true);
  EXPECT_TRUE(DictionaryExtensions::TryGetValueEx(&flags, "keop1", false));
  EXPECT_FALSE(DictionaryExtensions::TryGetValueEx(&flags, "ke002", false));
  EXPECT_FALSE(DictionaryExtensions::TryGetValueEx(&flags, "ke002", true)) << "stored, not re-defaulted";
  ASSERT_EQ(flags.Count(), 2u);
  // Entries keep the order in which they were added, and replacing a value, as below, does not
  // move its entry.
  EXPECT_EQ(flags.Entries()[1], (BoolTable::Entry{"ke002", false}));
  DictionaryExtensions::AddOrReplace(flags, "keop1", false);
  EXPECT_EQ(flags.Entries()[0], (BoolTable::Entry{"keop1", false}));

  // Without a table the default comes back. The extra parentheses stop the macro from splitting at
  // the comma between the template arguments.
  EXPECT_TRUE((DictionaryExtensions::TryGetValueEx<std::string, bool>(nullptr, "x", true)));
}

TEST(DictionaryExtensions, LoadDictGivesAnEmptyTableForUnreadableText) {
  BoolTable previous;
  // This entry must not turn up in the results: unreadable text gives an empty table, not the
  // previous one.
  previous.Set("kept?", true);
  for (const char* bad : {"not base64!!", "", "AAEAAAD/////"}) {
    // A new capture each round, so a line logged for one text cannot count for the next.
    LogCapture log;
    EXPECT_TRUE(DictionaryExtensions::LoadDict(previous, bad).Empty()) << bad;
    EXPECT_TRUE(log.Contains("Cannot read the flag table")) << bad;
  }
  IntTable numbers;
  EXPECT_FALSE(DictionaryExtensions::SaveDict(numbers).empty());
  EXPECT_TRUE(DictionaryExtensions::LoadDict(numbers, DictionaryExtensions::SaveDict(numbers)).Empty());
}

}  // namespace
}  // namespace velmora
