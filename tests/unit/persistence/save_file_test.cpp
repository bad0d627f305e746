/*
 * Tests how a play record becomes the save file and comes back, and what happens when that file is
 * damaged. A record's flag and number tables are first turned into texts, the record is written as
 * JSON, and the JSON is stored as Base64; loading runs the same path backwards and then empties
 * the texts. The tests check the exact format, round trips, lenient field reading and the recovery
 * from unreadable or torn content. The fixture points the persistent directory at its own
 * temporary folder, which must happen before any load or save without an explicit path.
 */
#include "persistence/save_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "nrbf_test_support.h"
#include "persistence/dictionary_extensions.h"
#include "persistence/save_data_json.h"
#include "persistence/save_processor.h"
#include "platform/base64.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/text.h"
#include "temp_folder.h"

namespace velmora {
namespace {

using testing::ReadWhole;

// The left and back room ids and subRoomFlag keep their defaults; a caller that needs a sub room
// sets the flag afterwards.
RoomItem Room(const std::string& id, const std::string& nameJP) {
  RoomItem r;
  r.roomId = id;
  r.rightRoomId = "bg_game01_02";
  r.roomNameJP = nameJP;
  r.roomNameEN = "Study";
  return r;
}

// A record from the middle of a play-through: items, a place, flags, hints and log entries.
SaveData PlayedRecord() {
  SaveData s;
  KeyItem key;
  key.keyId = "item012";
  key.keyNameJP = "小さな鍵";
  key.keyCount = 2;
  // The empty id is deliberate test data: the round trip compares whole items, so dropping empty
  // strings from the list would be noticed.
  key.keySynthesisItemIdList = std::vector<std::string>{"item013", ""};
  s.itemDatas.push_back(key);
  s.roomManagerItem.rmCurrentParentRoomName = "bg_game01_01";
  s.roomManagerItem.rmCurrentSubRoomRectName = "bg_game01_01a";
  s.roomManagerItem.rmLastRoomItem = Room("bg_game01_01", "書斎");
  s.roomManagerItem.rmCurrentRoomItem = Room("bg_game01_01a", "机");
  s.roomManagerItem.rmCurrentRoomItem.subRoomFlag = true;
  s.gameBoolDatas.Set("keop1", true);
  s.gameBoolDatas.Set("bg_game01_01 Object brimvale9_object018", false);
  HintItem hint;
  hint.hintId = "hint001";
  hint.hintTitleJP = "ヒント";
  hint.unlockHint = true;
  s.hintDatas.push_back(hint);
  s.logDatas.push_back({1, "鍵を手に入れた"});
  return s;
}

// Load and SaveProcess take no path in most tests, so they reach the temporary folder only through
// the directory set in SetUp.
class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override { FileSystem::SetPersistentDirectory(folder_.Path()); }

  std::filesystem::path SaveFilePath() const { return folder_.Path() / "SBRIMVALE005.json"; }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the next call reads it.
  void WriteRaw(const std::string& text) const { std::ofstream(SaveFilePath(), std::ios::binary) << text; }
  // Files beside the save file that hold a kept-aside copy.
  std::vector<std::filesystem::path> KeptAside() const {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
      const std::string name = entry.path().filename().string();
      // A search limited to position 0 is a prefix test. SBRIMVALE005.json.corrupt passes it,
      // while the save file itself is ruled out by the first condition.
      if (name != "SBRIMVALE005.json" && name.rfind("SBRIMVALE005.json", 0) == 0) out.push_back(entry.path());
    }
    return out;
  }

  testing::TempFolder folder_{"save"};
};

TEST_F(SaveFileTest, PathIsTheAbsoluteFileInThePersistentDirectory) {
  EXPECT_EQ(SaveFile::Path(), std::filesystem::absolute(SaveFilePath()));
  EXPECT_TRUE(SaveFile::Path().is_absolute());
}

// Other builds read this text: keys, their order, empty lists for absent ones, no tables.
TEST_F(SaveFileTest, JsonKeepsTheFieldOrderAndCompactForm) {
  SaveData s;
  // The first list is absent and the second holds one id, so the expected text shows both forms:
  // an absent list becomes [] and not null.
  s.itemDatas.push_back(KeyItem{"item001", "i1", "鍵", "Key", "", "", 1, std::nullopt, std::vector<std::string>{"a"}});
  // The table texts are not stored before writing, so this flag must leave no trace: both table
  // fields stay empty strings in the expected JSON.
  s.gameBoolDatas.Set("never written as a table", true);
  s.logDatas.push_back({2, "x"});
  // Both room records are left at their defaults, so the same text stands in for each of them
  // below.
  const std::string room =
      R"({"roomId":"","leftRoomId":"","backRoomId":"","rightRoomId":"","subRoomFlag":false,"roomNameJP":"","roomNameEN":""})";
  const std::string expected =
      R"({"itemDatas":[{"keyId":"item001","keyIconFileName":"i1","keyNameJP":"鍵","keyNameEN":"Key",)"
      R"("keyDescriptionJP":"","keyDescriptionEN":"","keyCount":1,"keySynthesisItemIdList":[],)"
      R"("keyMaterialItemIdList":["a"]}],"roomManagerItem":{"rmCurrentParentRoomName":"",)"
      R"("rmCurrentSubRoomRectName":"","rmLastRoomItem":)" + room + R"(,"rmCurrentRoomItem":)" + room +
      R"(},"serizlizedGameBoolDatas":"","serizlizedGameIntDatas":"","hintDatas":[],)"
      R"("logDatas":[{"logType":2,"logText":"x"}],"saved":false})";
  EXPECT_EQ(SaveDataJson::Write(s), expected);
  EXPECT_EQ(SaveFile::Encode(s), Base64::Encode(expected));
}

TEST_F(SaveFileTest, ReadsASaveWithEscapedAndRawJapaneseText) {
  // The test loads a copy, so the shared fixture stays untouched whatever loading does to the
  // file. A failed copy throws and so fails the test.
  std::filesystem::copy_file(std::filesystem::path(VELMORA_FIXTURES_DIR) / "persistence/SBRIMVALE005.json",
                             SaveFilePath());
  SaveData s = SaveFile::Load();
  ASSERT_EQ(s.itemDatas.size(), 1u);
  EXPECT_EQ(s.itemDatas[0].keyNameJP, "小さな鍵");          // raw UTF-8
  EXPECT_EQ(s.itemDatas[0].keyDescriptionJP, "真鍮の鍵");   // \u escapes
  EXPECT_EQ(s.itemDatas[0].keySynthesisItemIdList, (std::vector<std::string>{"item013"}));
  EXPECT_FALSE(s.itemDatas[0].keyMaterialItemIdList.has_value());
  EXPECT_EQ(s.roomManagerItem.rmCurrentRoomItem.roomNameJP, "廊下");
  EXPECT_TRUE(s.saved);
  EXPECT_TRUE(SaveProcessor::CanContinue(s));
  const auto flags = testing::ReadEntries(
      "keop1\ttrue\nke009G\ttrue\nbg_game01_01 Object brimvale9_object018\ttrue\ngimmick003\tfalse\n");
  // The count must match before the loop, which indexes both lists with the same position.
  // Comparing by position also checks the order of the flags.
  ASSERT_EQ(s.gameBoolDatas.Count(), flags.size());
  for (std::size_t i = 0; i < flags.size(); ++i) {
    EXPECT_EQ(s.gameBoolDatas.Entries()[i].first, flags[i].first);
    EXPECT_EQ(s.gameBoolDatas.Entries()[i].second, flags[i].second == "true");
  }
  EXPECT_TRUE(s.serizlizedGameBoolDatas.empty());
  EXPECT_TRUE(s.serizlizedGameIntDatas.empty());
  EXPECT_TRUE(KeptAside().empty());
}

TEST_F(SaveFileTest, SaveFromPlayAndLoadGiveTheRecordBack) {
  SaveData s = PlayedRecord();
  // A flag that was only looked up is saved with false.
  EXPECT_FALSE(DictionaryExtensions::TryGetValueEx(&s.gameBoolDatas, "ke030S", false));
  // SaveProcess changes the record it is given: it marks it as saved and fills in the table texts,
  // which the checks below rely on.
  SaveProcessor::SaveProcess(&s, false);
  EXPECT_TRUE(s.saved);
  EXPECT_FALSE(s.serizlizedGameIntDatas.empty()) << "an empty number table still has a text";

  SaveData back = SaveFile::Load();
  // The loaded record is compared with s, not with a new PlayedRecord, because the lookup above
  // added a flag to s.
  EXPECT_EQ(back.itemDatas, s.itemDatas);
  EXPECT_EQ(back.roomManagerItem.rmCurrentRoomItem, s.roomManagerItem.rmCurrentRoomItem);
  EXPECT_EQ(back.roomManagerItem.rmLastRoomItem, s.roomManagerItem.rmLastRoomItem);
  EXPECT_EQ(back.roomManagerItem.rmCurrentSubRoomRectName, "bg_game01_01a");
  EXPECT_EQ(back.gameBoolDatas, s.gameBoolDatas);
  // The flag added by the lookup went in last, and its place at the end survives the round trip.
  EXPECT_EQ(back.gameBoolDatas.Entries().back(), (BoolTable::Entry{"ke030S", false}));
  EXPECT_TRUE(back.gameIntDatas.Empty());
  EXPECT_EQ(back.hintDatas, s.hintDatas);
  ASSERT_EQ(back.logDatas.size(), 1u);
  EXPECT_EQ(back.logDatas[0].logText, "鍵を手に入れた");
  EXPECT_TRUE(back.saved);
  EXPECT_TRUE(back.serizlizedGameBoolDatas.empty()) << "texts are emptied after a load";

  // Loading emptied the texts, so this save has to build them again from the restored table.
  // Equality with the text of the first table shows that neither entries nor order were lost.
  SaveProcessor::SaveProcess(&back, false);
  EXPECT_EQ(back.serizlizedGameBoolDatas, DictionaryExtensions::SaveDict(s.gameBoolDatas));
}

TEST_F(SaveFileTest, FirstStartWritesAFreshRecordThatDoesNotContinue) {
  ASSERT_FALSE(std::filesystem::exists(SaveFilePath()));
  SaveData s = SaveFile::Load();
  EXPECT_FALSE(s.saved);
  EXPECT_FALSE(SaveProcessor::CanContinue(s));
  ASSERT_TRUE(std::filesystem::exists(SaveFilePath()));
  std::string error;
  // The file is decoded directly instead of loaded again, so the check sees what the first load
  // wrote without any recovery step in between.
  auto written = SaveFile::Decode(ReadWhole(SaveFilePath()), error);
  ASSERT_TRUE(written.has_value()) << error;
  EXPECT_FALSE(written->saved);
  EXPECT_TRUE(written->roomManagerItem.rmCurrentRoomItem.roomId.empty());
}

TEST_F(SaveFileTest, FieldsReadLenientlyKeyByKey) {
  struct Case {
    const char* json;
    bool saved;
    std::size_t logs;
    const char* warning;  // a fragment of the expected log line, or empty for none
  };
  // In the case with three log entries, 5000000000 is above the 32-bit maximum of 2147483647, so
  // only that field is reported and its entry stays. The bare 3 is no record and yields no entry,
  // which leaves two.
  const Case cases[] = {
      {R"({})", false, 0, ""},
      {R"({"saved":true,"unknownField":[1,2],"itemDatas":null})", true, 0, ""},
      {R"({"saved":"yes"})", false, 0, "saved is not true or false"},
      {R"({"saved":true,"logDatas":[{"logType":5000000000,"logText":"a"},3,{"logText":"b"}]})", true, 2,
       "logDatas[0].logType is not a 32-bit integer"},
      {R"({"roomManagerItem":{"rmCurrentRoomItem":{"roomId":7}}})", false, 0,
       "roomManagerItem.rmCurrentRoomItem.roomId is not a string"},
      {R"({"itemDatas":{"keyId":"item001"}})", false, 0, "itemDatas is not a list"},
  };
  for (const auto& c : cases) {
    // A new capture for each case keeps a warning from an earlier case from satisfying, or
    // spoiling, the check of a later one.
    LogCapture log;
    SaveData s;
    std::string error;
    // Read succeeds even for fields of the wrong type: such a field costs a warning, not the
    // record. The error text is for input that is refused as a whole.
    ASSERT_TRUE(SaveDataJson::Read(c.json, s, error)) << c.json << ": " << error;
    EXPECT_EQ(s.saved, c.saved) << c.json;
    EXPECT_EQ(s.logDatas.size(), c.logs) << c.json;
    if (*c.warning != '\0') {
      EXPECT_TRUE(log.Contains(c.warning)) << c.json;
    } else {
      // Unknown keys, null fields and missing fields are accepted without a word in the log.
      EXPECT_TRUE(log.Lines().empty()) << c.json;
    }
  }
}

// A hostile save with megabytes of text in the fields the game shows: each is cut to what a box can show and
// told; the rest of the record is read whole.
TEST_F(SaveFileTest, ShownTextsLongerThanAnyBoxAreCut) {
  const std::string huge(1'000'000, 'x');
  const std::string json = R"({"saved":true,"logDatas":[{"logType":1,"logText":")" + huge +
                           R"("}],"itemDatas":[{"keyId":"item001","keyNameJP":")" + huge +
                           R"(","keyDescriptionEN":")" + huge + R"("}]})";
  LogCapture log;
  SaveData s;
  std::string error;
  ASSERT_TRUE(SaveDataJson::Read(json, s, error)) << error;
  EXPECT_TRUE(s.saved);
  ASSERT_EQ(s.logDatas.size(), 1u);
  ASSERT_EQ(s.itemDatas.size(), 1u);
  for (const std::string* text : {&s.logDatas[0].logText, &s.itemDatas[0].keyNameJP, &s.itemDatas[0].keyDescriptionEN}) {
    // Each character here is a single byte, so the cut lands exactly on the limit. With longer
    // characters the result could be a little shorter.
    EXPECT_EQ(text->size(), kMaxShownTextBytes);
  }
  EXPECT_EQ(s.itemDatas[0].keyId, "item001");
  EXPECT_TRUE(log.Contains("Save file: logDatas[0].logText: a text of 1000000 bytes is cut"));
  EXPECT_TRUE(log.Contains("Save file: itemDatas[0].keyNameJP"));
}

// The mended fault: the unreadable file used to be overwritten by the next save.
TEST_F(SaveFileTest, AnUnreadableFileIsKeptAsideAndAFreshRecordUsed) {
  // Each content fails at a different stage: the Base64 decoding, the JSON syntax of a cut-off
  // object, a byte that can never occur in UTF-8, and valid JSON whose top level is a list. The
  // empty file must be treated as unreadable too, not as a first start.
  const std::pair<const char*, std::string> cases[] = {
      {"not Base64", "this is not base64!"},
      {"Base64 of no JSON", Base64::Encode(std::string("{\"saved\":tru"))},
      {"Base64 of bad UTF-8", Base64::Encode(std::string("{\"saved\":true,\"logDatas\":[{\"logText\":\"\xff\"}]}"))},
      {"JSON that is no record", Base64::Encode(std::string("[1,2,3]"))},
      {"empty file", ""},
  };
  for (const auto& [what, content] : cases) {
    SCOPED_TRACE(what);
    // Copies from the previous case are removed first, so the count of exactly one below holds for
    // each case on its own.
    for (const auto& aside : KeptAside()) std::filesystem::remove(aside);
    WriteRaw(content);
    LogCapture log;
    SaveData s = SaveFile::Load();
    EXPECT_FALSE(s.saved);
    EXPECT_TRUE(log.Contains("is unreadable"));
    const auto aside = KeptAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadWhole(aside[0]), content);
    // The next save writes a readable file and leaves the kept copy alone.
    SaveProcessor::SaveProcess(&s, false);
    std::string error;
    EXPECT_TRUE(SaveFile::Decode(ReadWhole(SaveFilePath()), error).has_value()) << error;
    EXPECT_EQ(ReadWhole(aside[0]), content);
  }
}

TEST_F(SaveFileTest, AnUnreadableTableStartsEmptyAndTheRestIsKept) {
  SaveData s = PlayedRecord();
  s.gameIntDatas.Set("n", 4);
  // The texts are stored first and one is then replaced by hand. The record goes out through
  // SaveFile::Write, since SaveProcess would build the texts again and overwrite the torn one.
  SaveProcessor::StoreTableTexts(s);
  s.serizlizedGameBoolDatas = "AAEAAAD/////AQAA";  // a torn message
  s.saved = true;
  ASSERT_TRUE(SaveFile::Write(s));
  // These bytes must be read before loading, because Load replaces the file with what it could
  // recover.
  const std::string original = ReadWhole(SaveFilePath());

  LogCapture log;
  SaveData loaded = SaveFile::Load();
  EXPECT_TRUE(log.Contains("Cannot read the flag table"));
  EXPECT_TRUE(loaded.gameBoolDatas.Empty());
  EXPECT_EQ(loaded.gameIntDatas.Count(), 1u);
  EXPECT_EQ(loaded.itemDatas, s.itemDatas);
  EXPECT_TRUE(loaded.saved);
  const auto aside = KeptAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadWhole(aside[0]), original);
  // What could be read was stored again, the good number table included.
  SaveData again = SaveFile::Load();
  EXPECT_EQ(again.itemDatas, s.itemDatas);
  EXPECT_EQ(again.gameIntDatas, loaded.gameIntDatas);
  // The rewritten file is fully readable, so the second load adds no further copy.
  EXPECT_EQ(KeptAside().size(), 1u);
}

// A save torn at any length is read or refused cleanly, never half-read into a crash.
TEST_F(SaveFileTest, EveryTruncationOfASaveIsReadOrRefusedCleanly) {
  SaveData s = PlayedRecord();
  SaveProcessor::StoreTableTexts(s);
  const std::string text = SaveFile::Encode(s);
  LogCapture quiet;
  // The loop cuts at every length from 0 to one short of the full text. Base64 turns four
  // characters into three bytes, so a cut at a multiple of four leaves whole groups and tests the
  // JSON step, while other cuts end inside a group.
  for (std::size_t n = 0; n < text.size(); ++n) {
    std::string error;
    auto record = SaveFile::Decode(std::string_view(text).substr(0, n), error);
    // A refusal must come with an error text; an empty result without a reason fails the test.
    EXPECT_TRUE(record.has_value() || !error.empty()) << n;
    if (record) {
      EXPECT_TRUE(SaveFile::RestoreTables(*record) || quiet.Contains("Cannot read")) << n;
    }
  }
}

// The mended fault: the file used to be truncated and rewritten in place, so a failed write lost it.
TEST_F(SaveFileTest, AFailedWriteLeavesThePreviousFileWhole) {
  // A name so long that no temporary file can be made beside it: every write must fail.
  const auto file = folder_.Path() / (std::string(240, 's') + ".json");
  // The name has 245 bytes, which fits the usual Linux limit of 255, so this direct write works.
  // Only ten bytes are left for anything added to the name.
  std::ofstream(file, std::ios::binary) << "previous save";
  LogCapture log;
  SaveData s = PlayedRecord();
  EXPECT_FALSE(SaveFile::Write(s, file));
  EXPECT_TRUE(log.Contains("Could not write the save file"));
  EXPECT_EQ(ReadWhole(file), "previous save");
  // The folder belongs to this test alone, so the one expected entry is the earlier save itself.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path())) ++files;
  EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

}  // namespace
}  // namespace velmora
