/*
 * Checks the preferences store by writing through one instance and reading through another, so
 * that values have to pass through the JSON file. Other tests write the file by hand to cover
 * damaged content, values of the wrong kind and the exact layout. Changes stay in memory until
 * Save, and a file that cannot be read as a whole is moved aside, while a single bad value is just
 * skipped.
 */
#include "platform/preferences.h"

#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "platform/file_system.h"
#include "platform/log.h"
#include "temp_dir.h"

namespace velmora {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::SetEchoEnabled(false); }
  // Clears the static write fault, which would otherwise make saves fail in later tests.
  void TearDown() override { FileSystem::InjectWriteFault(FileSystem::WriteFault::None); }
  std::filesystem::path File() const { return dir / Preferences::kFileName; }
  TempDir dir;
};

TEST_F(PreferencesTest, SavedValuesComeBackInANewStore) {
  {
    Preferences prefs(File());
    prefs.SetInt("BGM", 1);
    // The two ends of the int range show that nothing is narrowed or rounded on the way through
    // JSON.
    prefs.SetInt("WED_CNT", INT_MIN);
    prefs.SetInt("CFIAS", INT_MAX);
    // 4294967295 is above INT_MAX (2147483647), so a value of this size fits only as a string.
    prefs.SetString("zb_assetbundleversioncache_ab_brimvale9_text", "4294967295");
    prefs.SetString("メモ", "鍵は机の引き出しの中\n\"二段目\"");
    prefs.SetString("empty", "");
    ASSERT_TRUE(prefs.Save());
  }
  // The first store is already destroyed here, so these values can come only from the file.
  Preferences prefs(File());
  EXPECT_EQ(prefs.GetInt("BGM"), 1);
  EXPECT_EQ(prefs.GetInt("WED_CNT"), INT_MIN);
  EXPECT_EQ(prefs.GetInt("CFIAS"), INT_MAX);
  EXPECT_EQ(prefs.GetString("zb_assetbundleversioncache_ab_brimvale9_text"), "4294967295");
  EXPECT_EQ(prefs.GetString("メモ"), "鍵は机の引き出しの中\n\"二段目\"");
  EXPECT_TRUE(prefs.HasKey("empty"));
  // A stored empty string counts as a value, so the default is not used.
  EXPECT_EQ(prefs.GetString("empty", "default"), "");
  EXPECT_EQ(prefs.GetInt("missing", 7), 7);
  EXPECT_EQ(prefs.GetString("missing", "d"), "d");
}

TEST_F(PreferencesTest, FileHasTheDocumentedLayout) {
  Preferences prefs(File());
  prefs.SetInt("SE", 0);
  prefs.SetString("k", "v");
  ASSERT_TRUE(prefs.Save());
  auto saved = nlohmann::json::parse(ReadFile(File()));
  // Comparing parsed JSON ignores key order and white space; only the structure and the values
  // count.
  EXPECT_EQ(saved, nlohmann::json::parse(R"({"format":1,"ints":{"SE":0},"strings":{"k":"v"}})"));
  // A file written by another build in the same layout reads back.
  WriteFile(File(), R"({"format":1,"ints":{"SE":1,"V1.0.0":1},"strings":{"k":"w"}})");
  Preferences reread(File());
  EXPECT_EQ(reread.GetInt("SE"), 1);
  EXPECT_EQ(reread.GetInt("V1.0.0"), 1);
  EXPECT_EQ(reread.GetString("k"), "w");
}

TEST_F(PreferencesTest, DeleteAndKindChangesSurviveSave) {
  Preferences prefs(File());
  prefs.SetInt("brimvale9SGMK001", 3);
  prefs.SetInt("BGM", 1);
  // Setting a key as another kind replaces the old value: after the reload GetInt falls back to
  // its default of -1.
  prefs.SetString("BGM", "now a string");
  prefs.DeleteKey("brimvale9SGMK001");
  ASSERT_TRUE(prefs.Save());
  Preferences reread(File());
  EXPECT_FALSE(reread.HasKey("brimvale9SGMK001"));
  EXPECT_EQ(reread.GetInt("BGM", -1), -1);
  EXPECT_EQ(reread.GetString("BGM"), "now a string");
  reread.DeleteAll();
  EXPECT_FALSE(reread.HasKey("BGM"));
}

TEST_F(PreferencesTest, UnreadableFileIsKeptAsideAndStoreStartsEmpty) {
  const char* cases[] = {
      R"({"format":1,"ints":{"BGM":1)",              // torn write
      "",                                            // empty file
      "not json at all",                             //
      R"([1,2,3])",                                  // not an object
      R"({"ints":{"BGM":1}})",                       // no format
      R"({"format":2,"ints":{"BGM":1}})",            // a layout this build does not know
      "{\"format\":1,\"strings\":{\"k\":\"\xff\"}}",  // not UTF-8
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    // A folder for each case keeps the name preferences.json.corrupt free; in a shared folder the
    // second copy would get a numbered name.
    TempDir folder;
    auto file = folder / Preferences::kFileName;
    WriteFile(file, text);
    LogCapture log;
    Preferences prefs(file);
    EXPECT_FALSE(prefs.HasKey("BGM"));
    EXPECT_TRUE(log.Contains("unreadable"));
    EXPECT_EQ(ReadFile(folder / "preferences.json.corrupt"), text);
    // The store stays usable after the bad file is moved away, and saving writes a new
    // preferences.json without touching the kept copy.
    prefs.SetInt("SE", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(ReadFile(folder / "preferences.json.corrupt"), text);
    EXPECT_EQ(Preferences(file).GetInt("SE"), 1);
  }
}

TEST_F(PreferencesTest, ValuesOfTheWrongKindAreSkippedAndTheRestKept) {
  // Each bad entry breaks a different rule: 4294967296 is 2^32 and does not fit an int, 1.5 is not
  // whole, and true and "1" are not numbers. BGM appears in both sections, and the int is the one
  // kept.
  WriteFile(File(), R"({"format":1,
    "ints":{"BGM":1,"asText":"1","fraction":1.5,"huge":4294967296,"flag":true,"SE":0},
    "strings":{"ok":"値","number":5,"BGM":"clash"},
    "extra":{"ignored":true}})");
  LogCapture log;
  Preferences prefs(File());
  EXPECT_EQ(prefs.GetInt("BGM"), 1);
  EXPECT_EQ(prefs.GetInt("SE", 9), 0);
  EXPECT_EQ(prefs.GetString("ok"), "値");
  for (const char* skipped : {"asText", "fraction", "huge", "flag", "number"}) {
    EXPECT_FALSE(prefs.HasKey(skipped)) << skipped;
    EXPECT_TRUE(log.Contains(std::string("\"") + skipped + "\"")) << skipped;
  }
  EXPECT_EQ(prefs.GetString("BGM", "int wins"), "int wins");
  // The file as a whole was readable, so skipped values must not cause it to be set aside.
  EXPECT_FALSE(FileSystem::Exists(dir / "preferences.json.corrupt"));
}

TEST_F(PreferencesTest, SectionThatIsNotAnObjectIsSkipped) {
  WriteFile(File(), R"({"format":1,"ints":[1,2],"strings":{"k":"v"}})");
  LogCapture log;
  Preferences prefs(File());
  EXPECT_EQ(prefs.GetString("k"), "v");
  EXPECT_TRUE(log.Contains("\"ints\" is not an object"));
}

TEST_F(PreferencesTest, FailedSaveKeepsThePreviousFile) {
  Preferences prefs(File());
  prefs.SetInt("BGM", 1);
  ASSERT_TRUE(prefs.Save());
  prefs.SetInt("BGM", 0);
  FileSystem::InjectWriteFault(FileSystem::WriteFault::Sync);
  LogCapture log;
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(log.Contains("Could not save preferences"));
  FileSystem::InjectWriteFault(FileSystem::WriteFault::None);
  // The store in memory holds 0 by now, but a fresh one reads the 1 from the last save that
  // succeeded.
  EXPECT_EQ(Preferences(File()).GetInt("BGM"), 1);
}

// A store built without a path works in memory, and Save reports failure.
TEST_F(PreferencesTest, StoreWithoutFileNeverWrites) {
  Preferences prefs;
  prefs.SetInt("BGM", 1);
  LogCapture log;
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(prefs.GetInt("BGM"), 1);
}

TEST_F(PreferencesTest, CurrentIsAnEmptyStoreUntilOneIsSet) {
  Preferences mine(File());
  Preferences::SetCurrent(&mine);
  Preferences::Current().SetInt("SE", 1);
  EXPECT_EQ(mine.GetInt("SE"), 1);
  // Must come before mine goes out of scope, because Current would otherwise still refer to a
  // destroyed store.
  Preferences::SetCurrent(nullptr);
  EXPECT_FALSE(Preferences::Current().HasKey("SE"));
}

}  // namespace
}  // namespace velmora
