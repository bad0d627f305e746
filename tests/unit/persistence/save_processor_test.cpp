/*
 * Runs SaveProcessor against a real save file in a temporary folder that belongs to the running
 * test. Typically a test builds a record with Playing, passes it to a SaveProcessor call, and
 * compares the record in memory with what comes back from disk. There are two ways back: OnDisk
 * decodes the raw file and so still shows the serialized flag text, while SaveFile::Load restores
 * the flags themselves and leaves that text empty. The redirect in SetUp has to happen before any
 * save, because SaveFile::Path depends on it.
 */
#include "persistence/save_processor.h"

#include <gtest/gtest.h>

#include "nrbf_test_support.h"
#include "persistence/dictionary_extensions.h"
#include "persistence/preference_arrays.h"
#include "persistence/preference_keys.h"
#include "platform/file_system.h"
#include "temp_folder.h"

namespace velmora {
namespace {

class SaveProcessorTest : public ::testing::Test {
 protected:
  // folder_ is a member, so the directory has already been emptied and created when SetUp runs.
  void SetUp() override { FileSystem::SetPersistentDirectory(folder_.Path()); }

  // A decoding failure is reported with the decoder's message but does not stop the test: an empty
  // record comes back, so callers can compare fields without touching an empty optional.
  SaveData OnDisk() const {
    std::string error;
    auto record = SaveFile::Decode(testing::ReadWhole(SaveFile::Path()), error);
    EXPECT_TRUE(record.has_value()) << error;
    return record.value_or(SaveData{});
  }

  // Holds one flag, so the serialized text has something to show, and a current room, which
  // CanContinue demands. The saved mark keeps its default, so a change to it comes from the call
  // under test.
  SaveData Playing() const {
    SaveData s;
    s.gameBoolDatas.Set("keop1", true);
    s.roomManagerItem.rmCurrentRoomItem.roomId = "bg_game01_01";
    return s;
  }

  testing::TempFolder folder_{"save-processor"};
};

// The flag text and the saved mark follow separate rules: a save from play updates both, a
// new-game write updates neither, and the other two refresh the text while saved stays false.
TEST_F(SaveProcessorTest, EachSaveWritesWhatItsRuleSays) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*save)(SaveData*);
    bool textsRefreshed;
    bool savedAfter;
  };
  const Case cases[] = {
      {"from play", [](SaveData* s) { SaveProcessor::SaveProcess(s, false); }, true, true},
      {"new-game write", [](SaveData* s) { SaveProcessor::SaveProcess(s, true); }, false, false},
      {"at first", [](SaveData* s) { SaveProcessor::SaveProcessAtFirst(s); }, true, false},
      {"hint unlock", [](SaveData* s) { SaveProcessor::SaveUnlockedHint(s); }, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Saving changes the record as well as the file, so each case starts from a new one. The file
    // is shared by the cases and must be read before the next save replaces it.
    SaveData s = Playing();
    c.save(&s);
    EXPECT_EQ(s.saved, c.savedAfter);
    SaveData disk = OnDisk();
    EXPECT_EQ(disk.saved, c.savedAfter);
    // Playing leaves this text empty, so text found on disk can only have been produced by the
    // save itself.
    EXPECT_EQ(disk.serizlizedGameBoolDatas.empty(), !c.textsRefreshed);
    if (c.textsRefreshed) {
      // Comparing with SaveDict's own output keeps the test independent of the text format.
      EXPECT_EQ(disk.serizlizedGameBoolDatas, DictionaryExtensions::SaveDict(s.gameBoolDatas));
    }
  }
}

TEST_F(SaveProcessorTest, WithoutARecordNothingIsWritten) {
  SaveProcessor::SaveProcess(nullptr, false);
  SaveProcessor::SaveProcessAtFirst(nullptr);
  SaveProcessor::SaveUnlockedHint(nullptr);
  // This holds only because the folder starts empty; a file left from an earlier run would hide
  // the result.
  EXPECT_FALSE(std::filesystem::exists(SaveFile::Path()));
  EXPECT_FALSE(SaveProcessor::CheckSaveDataExist(nullptr));
}

// The mended fault: right after a load the texts are empty, so a hint unlock without a save from
// play before it used to write a file with no flags.
TEST_F(SaveProcessorTest, HintUnlockRightAfterALoadKeepsTheFlags) {
  SaveData s = Playing();
  SaveProcessor::SaveProcess(&s, false);
  SaveData loaded = SaveFile::Load();
  // Makes sure the starting state is the awkward one: the flags live only in gameBoolDatas, and
  // the hint save has to build the text from them.
  ASSERT_TRUE(loaded.serizlizedGameBoolDatas.empty());
  loaded.hintDatas.push_back(HintItem{"hint001", "", "", "", "", "", "", true, false});
  SaveProcessor::SaveUnlockedHint(&loaded);
  SaveData again = SaveFile::Load();
  EXPECT_EQ(again.gameBoolDatas, s.gameBoolDatas);
  ASSERT_EQ(again.hintDatas.size(), 1u);
  EXPECT_TRUE(again.hintDatas[0].unlockHint);
}

TEST_F(SaveProcessorTest, NewGameEmptiesTheRecordAndThePuzzleState) {
  // The preferences file sits in the same temporary folder as the save file, so it disappears with
  // it.
  Preferences store(folder_.Path() / Preferences::kFileName);
  PreferenceArrays::SetIntArray(store, "brimvale9SGMK001", std::vector<int>{1, 2});
  PreferenceArrays::SetBoolArray(store, "brimvale9SGMK005", {true});
  // A setting that is not puzzle state; it must survive the reset that removes the two array keys.
  store.SetInt("BGM", 1);
  SaveData s = Playing();
  // The lists, the text and the mark are filled first, since clearing fields that were already
  // empty would prove nothing.
  s.itemDatas.push_back(KeyItem{});
  s.logDatas.push_back({0, "x"});
  s.serizlizedGameBoolDatas = "stale";
  s.saved = true;

  SaveProcessor::AllInitProcess(&s, store);
  EXPECT_TRUE(s.itemDatas.empty() && s.logDatas.empty() && s.hintDatas.empty() && s.gameBoolDatas.Empty());
  EXPECT_TRUE(s.serizlizedGameBoolDatas.empty());
  EXPECT_FALSE(s.saved);
  // The reset also reaches the disk: the record loaded back cannot be continued either.
  EXPECT_FALSE(SaveProcessor::CanContinue(SaveFile::Load()));
  // A second Preferences on the same file sees what was written out, not what the first object
  // holds in memory.
  Preferences reloaded(store.File());
  EXPECT_FALSE(reloaded.HasKey("brimvale9SGMK001"));
  EXPECT_FALSE(reloaded.HasKey("brimvale9SGMK005"));
  EXPECT_EQ(reloaded.GetInt("BGM"), 1);
}

TEST_F(SaveProcessorTest, ContinueNeedsASaveFromPlayAndACurrentRoom) {
  const std::tuple<bool, const char*, bool> cases[] = {
      {true, "bg_game01_01", true}, {false, "bg_game01_01", false}, {true, "", false}};
  for (auto [saved, room, expected] : cases) {
    SaveData s;
    s.saved = saved;
    s.roomManagerItem.rmCurrentRoomItem.roomId = room;
    EXPECT_EQ(SaveProcessor::CanContinue(s), expected) << saved << " " << room;
    // CheckSaveDataExist looks at the mark alone. In the third row it is true for a record without
    // a room, while CanContinue is false.
    EXPECT_EQ(SaveProcessor::CheckSaveDataExist(&s), saved);
  }
}

TEST_F(SaveProcessorTest, SavingThePlaceCopiesOnlyWhatTheRoomManagerHas) {
  SaveData s = Playing();
  s.roomManagerItem.rmCurrentParentRoomName = "bg_game01_01";
  s.roomManagerItem.rmCurrentSubRoomRectName = "bg_game01_01a";
  s.roomManagerItem.rmLastRoomItem.roomId = "bg_game01_01";
  const std::string parent = "bg_game02_01";
  RoomItem current;
  current.roomId = "bg_game02_01";
  // A null argument means "leave this part as it is": the sub-room name and the last room keep
  // their values, while the parent name and the current room move to bg_game02_01.
  SaveProcessor::SaveRoomManagerItem(&s, &parent, nullptr, nullptr, &current);
  EXPECT_EQ(s.roomManagerItem.rmCurrentParentRoomName, "bg_game02_01");
  EXPECT_EQ(s.roomManagerItem.rmCurrentSubRoomRectName, "bg_game01_01a");
  EXPECT_EQ(s.roomManagerItem.rmLastRoomItem.roomId, "bg_game01_01");
  EXPECT_EQ(s.roomManagerItem.rmCurrentRoomItem, current);
  SaveProcessor::SaveRoomManagerItem(nullptr, &parent, nullptr, nullptr, &current);  // no record: nothing
}

// Items take the table row except for their count; hints take hint and answer texts but keep their
// titles and both marks.
TEST_F(SaveProcessorTest, RefreshTakesTableTextsButKeepsCountsAndMarks) {
  SaveData s;
  s.itemDatas.push_back(KeyItem{"item001", "old", "古い", "Old", "古い説明", "old text", 3, std::nullopt, std::nullopt});
  s.itemDatas.push_back(KeyItem{"item099", "gone", "消えた", "Gone", "", "", 1, std::nullopt, std::nullopt});
  s.hintDatas.push_back(HintItem{"hint001", "題", "Title", "旧", "old", "旧答", "old answer", true, true});
  // The table row has count 1 where the record has 3, and it brings a list with item002 that the
  // record lacks, so both directions of the merge show.
  const std::vector<KeyItem> items = {
      KeyItem{"item001", "new", "新しい", "New", "説明", "text", 1, std::vector<std::string>{"item002"}, std::nullopt}};
  const std::vector<HintItem> hints = {
      HintItem{"hint001", "新題", "New title", "新", "new", "新答", "new answer", false, false}};

  SaveProcessor::RefreshItemInfo(s, items);
  SaveProcessor::RefreshHintInfo(s, hints);
  // Expected is the table row with the player's count put back: new texts, the item002 list, and 3
  // instead of 1.
  KeyItem expected = items[0];
  expected.keyCount = 3;
  EXPECT_EQ(s.itemDatas[0], expected);
  EXPECT_EQ(s.itemDatas[1].keyNameJP, "消えた") << "an item no longer in the table keeps its texts";
  // The title stays "Title" although the table says "New title", and both marks stay true although
  // the table has false.
  EXPECT_EQ(s.hintDatas[0], (HintItem{"hint001", "題", "Title", "新", "new", "新答", "new answer", true, true}));
}

}  // namespace
}  // namespace velmora
