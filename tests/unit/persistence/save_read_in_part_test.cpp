// Saves that are not read whole: what counts as read in part, the copy kept before anything replaces the
// file, and the rule that a file is never replaced before its copy exists.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "persistence/save_data_json.h"
#include "persistence/save_file.h"
#include "persistence/save_tool.h"
#include "persistence/storage_notice_board.h"
#include "platform/base64.h"
#include "platform/file_system.h"
#include "platform/json_depth.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/save_folder_lock.h"
#include "platform/storage_notices.h"
#include "temp_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A small record as the game writes it: a held item, a place, a hint, a log line, saved from play.
json GoodRecord() {
  return json::parse(R"({"itemDatas":[{"keyId":"item004","keyNameEN":"Crowbar","keyCount":1,
    "keySynthesisItemIdList":["item005"]}],
    "roomManagerItem":{"rmCurrentParentRoomName":"bg_game01_04","rmCurrentSubRoomRectName":"",
      "rmLastRoomItem":{"roomId":"bg_game01_01"},"rmCurrentRoomItem":{"roomId":"bg_game01_04","subRoomFlag":false}},
    "serizlizedGameBoolDatas":"","serizlizedGameIntDatas":"",
    "hintDatas":[{"hintId":"hint001","unlockHint":true}],"logDatas":[{"logType":1,"logText":"Got it"}],
    "saved":true})");
}

TEST(SaveReadInPartTest, AnyFieldNotReadAsItStandsMakesTheRecordReadInPart) {
  struct Case {
    const char* name;
    void (*change)(json&);
    bool whole;
  };
  const Case cases[] = {
      {"as written", [](json&) {}, true},
      {"a key that is no field", [](json& r) { r["futureField"] = 3; }, true},
      {"a null field", [](json& r) { r["saved"] = nullptr; }, true},
      {"saved is 1", [](json& r) { r["saved"] = 1; }, false},
      {"saved is \"true\"", [](json& r) { r["saved"] = "true"; }, false},
      {"a room record given as a string", [](json& r) { r["roomManagerItem"]["rmCurrentRoomItem"] = "bg_game01_04"; },
       false},
      {"the place given as a list", [](json& r) { r["roomManagerItem"] = json::array(); }, false},
      {"an item that is no record", [](json& r) { r["itemDatas"][0] = "item004"; }, false},
      {"an id list holding a number", [](json& r) { r["itemDatas"][0]["keySynthesisItemIdList"] = {5}; }, false},
      {"a count past 32 bits", [](json& r) { r["itemDatas"][0]["keyCount"] = 1LL << 40; }, false},
      {"the hints given as a record", [](json& r) { r["hintDatas"] = json::object(); }, false},
      {"a log line of 100,000 characters", [](json& r) { r["logDatas"][0]["logText"] = std::string(100000, 'x'); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json record = GoodRecord();
    c.change(record);
    SaveData read;
    std::string error;
    bool whole = !c.whole;
    LogCapture quiet;
    ASSERT_TRUE(SaveDataJson::Read(record.dump(), read, error, &whole)) << error;
    EXPECT_EQ(whole, c.whole);
    for (const LogItem& line : read.logDatas) EXPECT_LE(line.logText.size(), 16u * 1024u);
  }
}

// A shown text that is cut stays valid UTF-8: it is cut before a character, never inside one.
TEST(SaveReadInPartTest, ALongTextIsCutAtACharacterBoundary) {
  json record = GoodRecord();
  record["logDatas"][0]["logText"] = "x" + [] {
    std::string text;
    for (int i = 0; i < 10000; ++i) text += "鍵";
    return text;
  }();
  SaveData read;
  std::string error;
  bool whole = true;
  LogCapture quiet;
  ASSERT_TRUE(SaveDataJson::Read(record.dump(), read, error, &whole));
  EXPECT_FALSE(whole);
  const std::string& text = read.logDatas.at(0).logText;
  EXPECT_EQ((text.size() - 1) % 3, 0u) << "a character was split";
  EXPECT_FALSE(json::parse("\"" + text + "\"", nullptr, false).is_discarded());
}

class SaveCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileSystem::SetPersistentDirectory(folder_.Path());
    SaveFile::ForgetKeptOriginalsForTesting();
    StorageNoticeBoard::ResetForTesting();
  }
  void TearDown() override {
    FileSystem::InjectWriteFault(FileSystem::WriteFault::None);
    SaveFile::ForgetKeptOriginalsForTesting();
    SaveFile::HoldWrites(false);
    StorageNoticeBoard::ResetForTesting();
  }
  fs::path File() const { return folder_.Path() / "SBRIMVALE005.json"; }
  fs::path Copy(int n = 0) const {
    return folder_.Path() / (n == 0 ? "SBRIMVALE005.json.corrupt" : "SBRIMVALE005.json.corrupt." + std::to_string(n));
  }
  std::string WritePartlyReadable() const {
    json record = GoodRecord();
    record["saved"] = "true";
    const std::string bytes = Base64::Encode(record.dump());
    std::ofstream(File(), std::ios::binary) << bytes;
    return bytes;
  }
  static bool Posted(StorageNotice notice) {
    std::vector<StorageNotice> taken = StorageNotices::Take();
    return std::find(taken.begin(), taken.end(), notice) != taken.end();
  }

  testing::TempFolder folder_{"save-copy"};
};

TEST_F(SaveCopyTest, ASaveReadInPartIsCopiedByteForByteBeforeItIsReplaced) {
  const std::string original = WritePartlyReadable();
  LogCapture log;
  SaveData record = SaveFile::Load(File());
  EXPECT_TRUE(Posted(StorageNotice::SavePartlyUnreadable));
  EXPECT_EQ(record.itemDatas.size(), 1u) << "what could be read is kept";
  EXPECT_FALSE(record.saved);
  ASSERT_TRUE(fs::exists(Copy()));
  EXPECT_EQ(ReadBytes(Copy()), original);
  EXPECT_EQ(ReadBytes(File()), original) << "nothing replaced it yet";
  // Met again at the next start (the player quit before any save): the copy is not made twice.
  SaveFile::Load(File());
  EXPECT_FALSE(fs::exists(Copy(1)));
  ASSERT_TRUE(SaveFile::Write(record, File()));
  EXPECT_EQ(ReadBytes(Copy()), original);
  EXPECT_FALSE(fs::exists(Copy(1))) << "the copy is made once";
}

// The disk refuses the copy at load: the original stays, and every write tries the copy first and is
// refused while it fails (told as saving failed); once space returns the copy is made, then the write.
TEST_F(SaveCopyTest, AFileIsNeverReplacedBeforeItsCopyExists) {
  struct Case {
    const char* name;
    std::string (*prepare)(const fs::path& file);
  };
  const Case cases[] = {
      {"a field of the wrong type",
       [](const fs::path& file) {
         json record = GoodRecord();
         record["saved"] = 1;
         const std::string bytes = Base64::Encode(record.dump());
         std::ofstream(file, std::ios::binary) << bytes;
         return bytes;
       }},
      {"an unreadable flag table",
       [](const fs::path& file) {
         json record = GoodRecord();
         record["serizlizedGameBoolDatas"] = "AAAA";  // Base64, but no dictionary in it
         const std::string bytes = Base64::Encode(record.dump());
         std::ofstream(file, std::ios::binary) << bytes;
         return bytes;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_.Path());
    fs::create_directories(folder_.Path());
    SaveFile::ForgetKeptOriginalsForTesting();
    StorageNoticeBoard::ResetForTesting();
    const std::string original = c.prepare(File());
    LogCapture log;
    FileSystem::InjectWriteFault(FileSystem::WriteFault::Rename);
    SaveData record = SaveFile::Load(File());
    FileSystem::InjectWriteFault(FileSystem::WriteFault::None);
    EXPECT_FALSE(fs::exists(Copy()));
    EXPECT_EQ(ReadBytes(File()), original);

    // The next auto-save, with the disk still full for the copy: refused, and the player told.
    FileSystem::InjectWriteFault(FileSystem::WriteFault::Write);
    EXPECT_FALSE(SaveFile::Write(record, File()));
    FileSystem::InjectWriteFault(FileSystem::WriteFault::None);
    EXPECT_EQ(ReadBytes(File()), original);
    EXPECT_TRUE(StorageNotices::SavingHasFailed());

    // Space is back: the copy first, then the record.
    ASSERT_TRUE(SaveFile::Write(record, File()));
    ASSERT_TRUE(fs::exists(Copy()));
    EXPECT_EQ(ReadBytes(Copy()), original);
    EXPECT_NE(ReadBytes(File()), original);
  }
}

// A wholly unreadable save that cannot be put aside (every name for it taken) is not written over either:
// the writes wait for its copy.
TEST_F(SaveCopyTest, AnUnreadableSaveThatCannotGoAsideIsCopiedBeforeAWrite) {
  std::ofstream(File(), std::ios::binary) << "not a save at all";
  for (int n = 0; n <= 1000; ++n) std::ofstream(Copy(n)) << "";
  LogCapture log;
  SaveData fresh = SaveFile::Load(File());
  EXPECT_TRUE(Posted(StorageNotice::SaveUnreadable));
  EXPECT_FALSE(SaveFile::Write(fresh, File()));
  EXPECT_EQ(ReadBytes(File()), "not a save at all");
  fs::remove(Copy(7));
  ASSERT_TRUE(SaveFile::Write(fresh, File()));
  EXPECT_EQ(ReadBytes(Copy(7)), "not a save at all");
}

TEST_F(SaveCopyTest, ASaveClosedToTheGameIsLeftInPlaceAndNeverReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
  const std::string original = WritePartlyReadable();
  fs::permissions(File(), fs::perms::none);
  LogCapture log;
  SaveData fresh = SaveFile::Load(File());
  EXPECT_TRUE(Posted(StorageNotice::SaveNotReadable));
  EXPECT_TRUE(fresh.itemDatas.empty());
  EXPECT_FALSE(fs::exists(Copy()));
  EXPECT_FALSE(SaveFile::Write(fresh, File()));
  fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes(File()), original);

  // The same for the preference file: not kept aside, not replaced.
  const fs::path prefs = folder_.Path() / Preferences::kFileName;
  const std::string stored = R"({"format":1,"ints":{"BGM":1},"strings":{}})";
  std::ofstream(prefs, std::ios::binary) << stored;
  fs::permissions(prefs, fs::perms::none);
  Preferences store(prefs);
  store.SetInt("BGM", 0);
  EXPECT_FALSE(store.Save());
  fs::permissions(prefs, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes(prefs), stored);
  EXPECT_FALSE(fs::exists(folder_.Path() / "preferences.json.corrupt"));
}

// The preference file follows the same rule: read in part (a value of the wrong kind skipped), it is copied
// aside as it was before the first save replaces it, and not replaced while the copy cannot be made.
TEST_F(SaveCopyTest, APreferenceFileReadInPartIsCopiedBeforeTheFirstSave) {
  const fs::path prefs = folder_.Path() / Preferences::kFileName;
  const fs::path copy = folder_.Path() / "preferences.json.corrupt";
  const std::string stored = R"({"format":1,"ints":{"BGM":1,"brimvale9SGMK001":"AQMAAAA="},"strings":{}})";
  std::ofstream(prefs, std::ios::binary) << stored;
  LogCapture log;
  Preferences store(prefs);
  EXPECT_TRUE(Posted(StorageNotice::SavePartlyUnreadable));
  EXPECT_EQ(store.GetInt("BGM"), 1);
  store.SetInt("BGM", 0);
  FileSystem::InjectWriteFault(FileSystem::WriteFault::Rename);
  EXPECT_FALSE(store.Save());
  FileSystem::InjectWriteFault(FileSystem::WriteFault::None);
  EXPECT_EQ(ReadBytes(prefs), stored);
  EXPECT_FALSE(fs::exists(copy));
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadBytes(copy), stored);
  EXPECT_EQ(Preferences(prefs).GetInt("BGM", 5), 0);
  store.SetInt("BGM", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(fs::exists(folder_.Path() / "preferences.json.corrupt.1")) << "copied once";
}

TEST_F(SaveCopyTest, AGameBuiltOnMissingDataWritesNoSave) {
  std::ofstream(File(), std::ios::binary) << "earlier save";
  SaveFile::HoldWrites(true);
  LogCapture log;
  EXPECT_FALSE(SaveFile::Write(SaveData{}, File()));
  EXPECT_EQ(ReadBytes(File()), "earlier save");
  SaveFile::HoldWrites(false);
  EXPECT_TRUE(SaveFile::Write(SaveData{}, File()));
}

// Saving failed is told once per session, whichever writer failed; each other notice once as well, and the
// board waits while a message is showing.
TEST_F(SaveCopyTest, EachNoticeIsToldOncePerSessionAndWaitsForAFreeDialog) {
  LogCapture log;
  StorageNotices::ReportSavingFailed("the save file");
  StorageNotices::ReportSavingFailed("the preferences");
  StorageNotices::Post(StorageNotice::SavePartlyUnreadable);
  EXPECT_EQ(StorageNoticeBoard::NextMessage(false, /*dialogFree=*/false), std::nullopt);
  const std::optional<std::string> shown = StorageNoticeBoard::NextMessage(false, true);
  ASSERT_TRUE(shown);
  EXPECT_EQ(*shown, std::string(StorageNoticeBoard::Text(StorageNotice::SavingFailed, false)) + "\n\n" +
                        std::string(StorageNoticeBoard::Text(StorageNotice::SavePartlyUnreadable, false)));
  StorageNotices::ReportSavingFailed("the save file");
  EXPECT_EQ(StorageNoticeBoard::NextMessage(false, true), std::nullopt) << "told once per session";
  EXPECT_TRUE(log.Contains("Saving failed again"));
}

TEST(StorageNoticeTextTest, EveryNoticeReadsInBothLanguages) {
  const StorageNotice notices[] = {StorageNotice::SavePartlyUnreadable, StorageNotice::SaveUnreadable,
                                   StorageNotice::SaveNotReadable, StorageNotice::SavingFailed,
                                   StorageNotice::AnotherGameRunning};
  std::vector<std::string_view> seen;
  for (StorageNotice notice : notices) {
    const std::string_view japanese = StorageNoticeBoard::Text(notice, true);
    const std::string_view english = StorageNoticeBoard::Text(notice, false);
    EXPECT_TRUE(std::any_of(japanese.begin(), japanese.end(), [](char c) { return (c & 0x80) != 0; })) << english;
    EXPECT_TRUE(std::none_of(english.begin(), english.end(), [](char c) { return (c & 0x80) != 0; })) << english;
    EXPECT_EQ(std::find(seen.begin(), seen.end(), english), seen.end()) << "two notices share a text: " << english;
    seen.push_back(english);
  }
}

// One game per save folder: while another process holds the folder, neither the save file nor the
// preferences are written, and the player is told.
TEST_F(SaveCopyTest, ASecondGameOnTheFolderWritesNothing) {
  std::ofstream(File(), std::ios::binary) << "the first game's save";
  const int first = ::open((folder_.Path() / SaveFolderLock::kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(first, 0);
  ASSERT_EQ(::flock(first, LOCK_EX), 0);
  LogCapture log;
  EXPECT_FALSE(SaveFolderLock::Acquire(folder_.Path()));
  EXPECT_TRUE(Posted(StorageNotice::AnotherGameRunning));
  EXPECT_FALSE(SaveFile::Write(SaveData{}, File()));
  Preferences store(folder_.Path() / Preferences::kFileName);
  store.SetInt("BGM", 1);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(ReadBytes(File()), "the first game's save");
  EXPECT_FALSE(fs::exists(folder_.Path() / Preferences::kFileName));
  ::close(first);
  SaveFolderLock::Release();

  // The first game has ended: the lock is free (nothing stale to clean up) and saving works.
  EXPECT_TRUE(SaveFolderLock::Acquire(folder_.Path()));
  EXPECT_TRUE(SaveFile::Write(SaveData{}, File()));
  SaveFolderLock::Release();
}

TEST(JsonDepthTest, NestingIsMeasuredOutsideStringsAndBounded) {
  struct Case {
    std::string text;
    int depth;
  };
  const Case cases[] = {
      {"1", 0},
      {"{}", 1},
      {R"({"a":[{"b":[]}]})", 4},
      {R"({"a":"[[[[{{{{"})", 1},
      {R"({"a":"\"[[["})", 1},
      {std::string(100000, '[') + std::string(100000, ']'), JsonDepth::kMaxDepth + 1},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonDepth::Measure(c.text), c.depth) << c.text.substr(0, 40);
  LogCapture log;
  EXPECT_TRUE(JsonDepth::Parse(std::string(100000, '[') + std::string(100000, ']'), "a test").is_discarded());
  EXPECT_TRUE(log.Contains("a test: the JSON nests deeper than"));
  EXPECT_EQ(JsonDepth::Parse(std::string(JsonDepth::kMaxDepth, '[') + std::string(JsonDepth::kMaxDepth, ']'), "x")
                .is_array(),
            true);
}

// The save tool exists to look into damaged saves: a deeply nested one is reported, not a crash.
TEST(SaveToolDepthTest, ShowReportsADeeplyNestedSave) {
  testing::TempFolder folder("save-tool-depth");
  const fs::path file = folder.Path() / "deep.json";
  std::ofstream(file, std::ios::binary)
      << Base64::Encode("{\"itemDatas\":" + std::string(200000, '[') + std::string(200000, ']') + "}");
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  LogCapture quiet;
  const std::string args[] = {"show", file.string()};
  EXPECT_EQ(SaveTool::Run(args, in, out, err), 1);
  EXPECT_NE(err.str().find("not a save file: its JSON nests deeper than 512 levels"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace velmora
