/*
 * Checks the preference helpers at two levels. Arrays are first encoded and decoded as plain text,
 * with the block layout spelled out byte by byte and bad blocks matched to their log lines. The
 * fixture then puts a Preferences store on a file in its own temporary folder, and tests open a
 * second store on that file to see what has really been flushed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "persistence/preference_arrays.h"
#include "persistence/preference_keys.h"
#include "persistence/stored_preferences.h"
#include "platform/base64.h"
#include "platform/log.h"
#include "nrbf_test_support.h"
#include "temp_folder.h"

namespace velmora {
namespace {

std::string B64(std::vector<std::uint8_t> bytes) { return Base64::Encode(bytes); }

TEST(PreferenceArrays, EncodeTheDocumentedByteBlocks) {
  const std::vector<int> ints = {1, -1, std::numeric_limits<int>::min()};
  // Block type 1, then four little-endian bytes for each number, with no count: three numbers make
  // 13 bytes, and the minimum ends in 0x80.
  EXPECT_EQ(PreferenceArrays::EncodeIntArray(ints),
            B64({1, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0x80}));
  EXPECT_EQ(PreferenceArrays::EncodeIntArray({}), B64({1}));
  // Nine switches: bit i of byte 5 + i / 8, least significant first, unused bits zero.
  const std::vector<bool> bools = {true, false, true, false, false, false, false, true, true};
  // Switches 0, 2 and 7 give 1 + 4 + 128 = 0x85, and the ninth is bit 0 of the next byte. The
  // count comes first because the bits alone cannot tell 9 switches from 16.
  EXPECT_EQ(PreferenceArrays::EncodeBoolArray(bools), B64({2, 9, 0, 0, 0, 0x85, 0x01}));
  EXPECT_EQ(PreferenceArrays::EncodeBoolArray({}), B64({2, 0, 0, 0, 0}));

  EXPECT_EQ(PreferenceArrays::DecodeIntArray("k", PreferenceArrays::EncodeIntArray(ints)), ints);
  EXPECT_EQ(PreferenceArrays::DecodeBoolArray("k", PreferenceArrays::EncodeBoolArray(bools)), bools);
}

TEST(PreferenceArrays, WrongLayoutsReadEmptyWithTheirLogLine) {
  struct Case {
    bool intArray;
    std::string text;
    std::string line;
  };
  // The log line tells a broken block from one of the other type: {2, 1, 0, 0, 0} has a length
  // that an int block could have, so its type is reported, whereas {1, 1, 0, 0} leaves 3 bytes
  // after the type, too few for a number.
  const Case cases[] = {
      {true, B64({1, 1, 0, 0}), "Corrupt preference file for brimvale9SGMK001"},
      {true, "", "Corrupt preference file for brimvale9SGMK001"},
      {true, "not base64", "Corrupt preference file for brimvale9SGMK001"},
      {true, B64({2, 1, 0, 0, 0}), "brimvale9SGMK001 is not a Int32 array"},
      {false, B64({2, 1, 0, 0}), "Corrupt preference file for brimvale9SGMK001"},
      {false, B64({1, 1, 0, 0, 0, 1}), "brimvale9SGMK001 is not a boolean array"},
      // A count larger than the bits that follow would read past the block.
      {false, B64({2, 9, 0, 0, 0, 0xff}), "Corrupt preference file for brimvale9SGMK001"},
      {false, B64({2, 0xff, 0xff, 0xff, 0xff, 0xff}), "Corrupt preference file for brimvale9SGMK001"},
      {false, "%%%", "Corrupt preference file for brimvale9SGMK001"},
  };
  for (const auto& c : cases) {
    // A new capture for each case keeps lines of earlier cases out of the check.
    LogCapture log;
    const bool empty = c.intArray ? PreferenceArrays::DecodeIntArray("brimvale9SGMK001", c.text).empty()
                                  : PreferenceArrays::DecodeBoolArray("brimvale9SGMK001", c.text).empty();
    EXPECT_TRUE(empty) << c.text;
    EXPECT_TRUE(log.HasLine(c.line)) << c.text << " -> " << (log.Lines().empty() ? "" : log.Lines()[0].text);
  }
}

class StoredPreferencesTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder_.Path() / Preferences::kFileName; }

  testing::TempFolder folder_{"prefs"};
};

TEST_F(StoredPreferencesTest, BoolsReadTrueOnlyForAStoredOne) {
  Preferences store(File());
  const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (auto [stored, expected] : cases) {
    store.SetInt("BGM", stored);
    EXPECT_EQ(StoredPreferences::GetBool(store, "BGM"), expected) << stored;
  }
  EXPECT_FALSE(StoredPreferences::GetBool(store, "absent"));
  StoredPreferences::SetBool(store, "SE", true);
  EXPECT_EQ(store.GetInt("SE"), 1);
}

TEST_F(StoredPreferencesTest, ArraysRoundTripThroughTheStoreAndAbsentKeysAreQuietlyEmpty) {
  Preferences store(File());
  LogCapture log;
  EXPECT_TRUE(PreferenceArrays::GetIntArray(store, "brimvale9SGMK003").empty());
  EXPECT_TRUE(PreferenceArrays::GetBoolArray(store, "brimvale9SGMK005").empty());
  // An absent key logs nothing, whereas decoding an empty text is reported as corrupt in the test
  // above.
  EXPECT_TRUE(log.Lines().empty());
  const std::vector<int> digits = {3, 1, 4};
  PreferenceArrays::SetIntArray(store, "brimvale9SGMK003", digits);
  PreferenceArrays::SetBoolArray(store, "brimvale9SGMK005", {false, true});
  ASSERT_TRUE(store.Save());
  Preferences reloaded(File());
  EXPECT_EQ(PreferenceArrays::GetIntArray(reloaded, "brimvale9SGMK003"), digits);
  EXPECT_EQ(PreferenceArrays::GetBoolArray(reloaded, "brimvale9SGMK005"), (std::vector<bool>{false, true}));
}

TEST_F(StoredPreferencesTest, WatchEndingCountCyclesAndIsFlushed) {
  Preferences store(File());
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) seen.push_back(StoredPreferences::AdvanceWatchEndingCount(store));
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1, 2}));
  // No Save is called here, so a new store sees 2 only if the advance itself flushed.
  EXPECT_EQ(Preferences(File()).GetInt("WED_CNT"), 2);
  store.SetInt("WED_CNT", std::numeric_limits<int>::max());
  // At the largest int, adding 1 first would overflow; the count must wrap to 0.
  EXPECT_EQ(StoredPreferences::AdvanceWatchEndingCount(store), 0);
}

TEST_F(StoredPreferencesTest, NewGameRemovesOnlyThePuzzleKeysAndFlushes) {
  Preferences store(File());
  for (auto key : PreferenceKeys::kPuzzleIntArrayKeys) PreferenceArrays::SetIntArray(store, key, std::vector<int>{1});
  for (auto key : PreferenceKeys::kPuzzleBoolArrayKeys) PreferenceArrays::SetBoolArray(store, key, {true});
  // Several of these begin with brimvale9 like the array keys used above, so deletion has to go by
  // whole keys and not by that prefix.
  const std::string_view kept[] = {"BGM", "SE", "brimvale9CLR", "brimvale9CLR1", "brimvale9PLY", "WED_CNT", "V1.0.0"};
  for (auto key : kept) store.SetInt(key, 1);
  store.SetString("zb_assetbundleversioncache_ab_brimvale9_text", "12345");

  StoredPreferences::DeletePuzzleKeys(store);
  // The values set above were not saved by the test, so finding the kept ones here shows that the
  // deletion wrote the whole store.
  Preferences reloaded(File());
  for (auto key : PreferenceKeys::kPuzzleIntArrayKeys) EXPECT_FALSE(reloaded.HasKey(key)) << key;
  for (auto key : PreferenceKeys::kPuzzleBoolArrayKeys) EXPECT_FALSE(reloaded.HasKey(key)) << key;
  for (auto key : kept) EXPECT_EQ(reloaded.GetInt(key), 1) << key;
  EXPECT_EQ(reloaded.GetString("zb_assetbundleversioncache_ab_brimvale9_text"), "12345");
}

// The preference file is replaced atomically too: a flush that cannot write keeps the old file.
TEST_F(StoredPreferencesTest, AFailedFlushLeavesThePreviousFileWhole) {
  // A name so long that no temporary file can be made beside it: every flush must fail.
  const auto file = folder_.Path() / (std::string(240, 'p') + ".json");
  const std::string previous = R"({"format":1,"ints":{"BGM":1},"strings":{}})";
  // The temporary stream closes at the end of the statement, so the store below reads a complete
  // file.
  std::ofstream(file, std::ios::binary) << previous;
  Preferences store(file);
  ASSERT_TRUE(StoredPreferences::GetBool(store, "BGM"));
  LogCapture log;
  // Both flushing calls are tried, and each would change the file if it could write: BGM would
  // become 0.
  StoredPreferences::SetBoolAndFlush(store, "BGM", false);
  StoredPreferences::DeletePuzzleKeys(store);
  EXPECT_EQ(testing::ReadWhole(file), previous);
  EXPECT_TRUE(log.Contains("Could not save preferences"));
}

}  // namespace
}  // namespace velmora
