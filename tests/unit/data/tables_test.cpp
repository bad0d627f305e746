// Each table read from a small fixture (Japanese and English columns), and the lookups over it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/gimmick_items.h"
#include "data/hint_items.h"
#include "data/key_items.h"
#include "data/message_items.h"
#include "data/object_items.h"
#include "data/room_items.h"
#include "data/spare_items.h"
#include "data/story_items.h"
#include "platform/log.h"
#include "tests/unit/data/data_fixtures.h"

namespace velmora {
namespace {

using test::ReadDataFixture;

// The list is a static that outlives a load, so a record planted beforehand shows whether the
// loader clears it or appends. Appending would still return 2 but leave "stale" findable.
TEST(HintItems, ReadsEveryColumnAndStartsLocked) {
  HintItem stale;
  stale.hintId = "stale";
  HintItems::hintItems.push_back(stale);
  ASSERT_EQ(HintItems::LoadHintItemsFromText(ReadDataFixture("hints.tsv")), 2u);
  // The braces fill HintItem in declaration order: id, then title, hint and answer as Japanese and
  // English pairs, then two flags. The flags are not columns of the table, which needs seven
  // fields, so a freshly read record has both false. Reordering the struct's members would break
  // this line.
  const HintItem expected{"hint001",          "最初の部屋",
                          "The first room",   "引き出しを調べよう。",
                          "Look in the drawer.", "鍵は本棚の裏。",
                          "The key is behind the bookcase.", false, false};
  EXPECT_EQ(HintItems::hintItems[0], expected);
  EXPECT_EQ(HintItems::hintItems[1].hintTitleEN, "");
  EXPECT_EQ(HintItems::GetHintItemFromId("stale"), nullptr);  // a load replaces the list
}

// An empty id-list column leaves the optional unset, which differs from holding an empty vector or
// a vector with one empty string. Callers must therefore check for a value before they walk the
// list.
TEST(KeyItems, ReadsItemsWithTheirIdListsAbsentWhenEmpty) {
  ASSERT_EQ(KeyItems::LoadKeyItemsFromText(ReadDataFixture("items.tsv")), 3u);
  const KeyItem* key = KeyItems::GetKeyItemFromId("item001");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->keyNameJP, "錆びた鍵");
  EXPECT_EQ(key->keyNameEN, "Rusty key");
  EXPECT_EQ(key->keyDescriptionJP, "古い鍵だ。");
  EXPECT_EQ(key->keyIconFileName, "item001");
  EXPECT_EQ(key->keyCount, 1);
  // An optional equals a plain vector only when it holds a value, so this one comparison covers
  // both presence and contents.
  EXPECT_EQ(key->keySynthesisItemIdList, (std::vector<std::string>{"item010", "item011"}));
  EXPECT_FALSE(key->keyMaterialItemIdList.has_value());

  // item010 is the mirror case of item001: it has materials but no synthesis list, so a loader
  // that swapped the two columns would fail on one of the two records.
  const KeyItem* lamp = KeyItems::GetKeyItemFromId("item010");
  ASSERT_NE(lamp, nullptr);
  EXPECT_FALSE(lamp->keySynthesisItemIdList.has_value());
  EXPECT_EQ(lamp->keyMaterialItemIdList, (std::vector<std::string>{"item001", "item002"}));
  // A negative count is read as it stands, neither clamped to zero nor refused.
  EXPECT_EQ(KeyItems::GetKeyItemFromId("item012")->keyCount, -3);
}

// The lookup removes the text "brimvale9_" from the id and then compares exactly. In
// "brimvale9item012" the underscore is absent, so nothing is removed and no record matches; an
// empty id matches none either.
TEST(KeyItems, FromIdDropsTheProjectPrefixSoSpriteNamesFindTheirItem) {
  KeyItems::LoadKeyItemsFromText(ReadDataFixture("items.tsv"));
  struct Case {
    const char* id;
    const char* found;  // nullptr: no record
  };
  const Case cases[] = {
      {"item012", "item012"},
      {"brimvale9_item012", "item012"},
      {"brimvale9_brimvale9_item012", "item012"},
      {"item012brimvale9_", "item012"},  // every occurrence, not just a leading one
      {"ITEM012", nullptr},              // ids compare exactly
      {"brimvale9item012", nullptr},
      {"item099", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const KeyItem* item = KeyItems::GetKeyItemFromId(c.id);
    if (c.found == nullptr) {
      EXPECT_EQ(item, nullptr) << c.id;
    } else {
      // A fatal check is needed here because the next line dereferences the item; the streamed id
      // tells which row of the table failed.
      ASSERT_NE(item, nullptr) << c.id;
      EXPECT_EQ(item->keyId, c.found) << c.id;
    }
  }
}

TEST(KeyItems, ANonNumericCountIsLoggedAndTheItemKept) {
  LogCapture log;
  // The line has nine tab-separated columns. "many" stands in the seventh, and the two tabs after
  // it yield the empty id lists. The bad count falls back to 0 and the rest of the record
  // survives, unlike a bad page in the stories table, which drops its line.
  ASSERT_EQ(KeyItems::LoadKeyItemsFromText("item020\ti\t名\tName\t説明\tText\tmany\t\t\n"), 1u);
  EXPECT_EQ(KeyItems::keyItems[0].keyCount, 0);
  EXPECT_EQ(KeyItems::keyItems[0].keyNameJP, "名");
  EXPECT_TRUE(log.Contains("Table \"items\" line 1: keyCount \"many\" is not an integer"));
}

// Lines are split at the newline alone, so a file with CRLF endings keeps "\r" in its last column.
// The last material id becomes "item002\r", which an exact id comparison does not match with
// "item002"; the log line is the hint to look for.
TEST(KeyItems, ACarriageReturnStaysInTheLastId) {
  LogCapture log;
  KeyItems::LoadKeyItemsFromText("item010\ti\t名\tName\t説明\tText\t1\t\titem001,item002\r\n");
  EXPECT_EQ(KeyItems::keyItems[0].keyMaterialItemIdList, (std::vector<std::string>{"item001", "item002\r"}));
  EXPECT_TRUE(log.Contains("carriage return"));
}

TEST(MessageItems, ReadsTextsWithTheirPageMarks) {
  ASSERT_EQ(MessageItems::LoadMessageItemsFromText(ReadDataFixture("messages.tsv")), 2u);
  const MessageItem* message = MessageItems::GetMessageItemFromId("me_d000001");
  ASSERT_NE(message, nullptr);
  // "\\n" in the literal is a backslash followed by the letter n, two characters. The loader
  // leaves the mark as text and does not turn it into a line break.
  EXPECT_EQ(message->messageTextJP, "扉には鍵がかかっている。\\n開かない。");
  EXPECT_EQ(message->messageTextEN, "The door is locked.\\nIt will not open.");
}

TEST(ObjectItems, ReadsDescriptionsAndRelationalIdAndDropsThePrefix) {
  ASSERT_EQ(ObjectItems::LoadObjectItemsFromText(ReadDataFixture("objects.tsv")), 2u);
  // The prefix is dropped from the id that is asked for, as in the key items lookup, so a prefixed
  // name finds the plain "object018" record.
  const ObjectItem* picture = ObjectItems::GetObjectItemFromId("brimvale9_object018");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->objectDescriptionJP, "壁に絵が掛かっている。");
  EXPECT_EQ(picture->objectDescriptionEN, "A picture hangs on the wall.");
  EXPECT_EQ(picture->objectRelationalId, "object018_open");
  // An empty relational column reads as an empty string, where an empty id list of a key item
  // reads as an absent value.
  EXPECT_EQ(ObjectItems::GetObjectItemFromId("object001")->objectRelationalId, "");
}

TEST(RoomItems, SubRoomOnlyForAnExactCapitalY) {
  struct Case {
    const char* column;
    bool subRoom;
  };
  const Case cases[] = {{"Y", true}, {"y", false}, {"YES", false}, {"", false}, {"N", false}, {" Y", false}};
  for (const Case& c : cases) {
    // Seven columns: the room id, three empty neighbour ids, the flag under test and the two
    // names. Each round's load replaces the previous list, which is why the size stays 1 through
    // all six cases.
    RoomItems::LoadRoomItemsFromText(std::string("bg_game01_02a\t\t\t\t") + c.column + "\t机\tDesk\n");
    ASSERT_EQ(RoomItems::roomItems.size(), 1u);
    // The quotes around the column make the empty case and the leading space of " Y" visible in a
    // failure message.
    EXPECT_EQ(RoomItems::roomItems[0].subRoomFlag, c.subRoom) << '"' << c.column << '"';
  }
}

TEST(RoomItems, AnUnknownRoomResolvesToTheFirstRecord) {
  ASSERT_EQ(RoomItems::LoadRoomItemsFromText(ReadDataFixture("rooms.tsv")), 3u);
  EXPECT_EQ(RoomItems::GetRoomItemIndexFromId("bg_game01_02"), 1);
  // 0 is both the index of the first room and the answer for an unknown id, so a caller cannot
  // tell the two apart from the index alone. Passing it on to GetRoomItemAtIndex lands in the
  // first room, as the checks below follow through.
  EXPECT_EQ(RoomItems::GetRoomItemIndexFromId("bg_game09_09"), 0);
  const RoomItem* room = RoomItems::GetRoomItemAtIndex(RoomItems::GetRoomItemIndexFromId("bg_game09_09"));
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->roomId, "bg_game01_01");
  EXPECT_EQ(room->leftRoomId, "bg_game01_04");
  EXPECT_EQ(room->backRoomId, "");
  EXPECT_EQ(room->rightRoomId, "bg_game01_02");
  EXPECT_EQ(room->roomNameJP, "ロビー");
  EXPECT_EQ(room->roomNameEN, "Lobby");
  EXPECT_TRUE(RoomItems::GetRoomItemAtIndex(2)->subRoomFlag);
}

TEST(SpareItems, ReadsDescriptions) {
  ASSERT_EQ(SpareItems::LoadSpareItemsFromText(ReadDataFixture("spares.tsv")), 2u);
  const SpareItem* spare = SpareItems::GetSpareItemFromId("spare027");
  ASSERT_NE(spare, nullptr);
  EXPECT_EQ(spare->spareDescriptionJP, "金庫の扉だ。");
  EXPECT_EQ(spare->spareDescriptionEN, "The safe door.");
}

TEST(GimmickItems, ReadsDescriptionsAndUnlockMessages) {
  ASSERT_EQ(GimmickItems::LoadGimmickItemsFromText(ReadDataFixture("gimmicks.tsv")), 2u);
  const GimmickItem expected{"gimmick001", "四桁の数字を合わせる。", "Set the four digits.", "金庫が開いた！",
                             "The safe opened!"};
  EXPECT_EQ(*GimmickItems::GetGimmickItemFromId("gimmick001"), expected);
  // Empty unlock columns still make a full record; the message is simply an empty string.
  EXPECT_EQ(GimmickItems::GetGimmickItemFromId("gimmick003")->gimmickUnlockMessageJP, "");
}

TEST(StoryItems, ReadsStoriesThenTheTutorial) {
  // Both texts end up in one list, stories first and tutorial after them, and the returned count
  // covers the two together.
  ASSERT_EQ(StoryItems::LoadStoryItemsFromText(ReadDataFixture("stories.tsv"), ReadDataFixture("tutorial.tsv")), 6u);
  // A story has one line per page, and its pages share the story id, so the page number is part of
  // what identifies a record.
  EXPECT_EQ(StoryItems::storyItems[2], (StoryItem{"story001", 2, "扉の向こうで足音がする。", "Footsteps beyond the door."}));
  EXPECT_EQ(StoryItems::storyItems[4].storyId, "tutorial001");
  // The index lookup stops at the first record with the id, so for a story of several pages it
  // gives the place where the story begins.
  EXPECT_EQ(StoryItems::GetStoryItemIndexFromId("tutorial001"), 4);
}

TEST(StoryItems, ANonNumericPageIsLoggedAndTheLineSkipped) {
  LogCapture log;
  // The page cannot be defaulted as a key item's count is. Of the two lines the first is dropped,
  // so page 2 moves up to index 0 and the returned count is 1.
  EXPECT_EQ(StoryItems::LoadStoryItemsFromText("story001\tone\t一\tOne\nstory001\t2\t二\tTwo\n", ""), 1u);
  EXPECT_EQ(StoryItems::storyItems[0].storyPage, 2);
  EXPECT_TRUE(log.Contains("Table \"stories\" line 1: storyPage \"one\" is not an integer"));
}

// The lookups every table shares, shown on the gimmicks table.
TEST(TableLookups, ByIndexByIdAndMissing) {
  // The third line repeats the first id with other texts, so the id lookup further down can show
  // which of the two it returns.
  GimmickItems::LoadGimmickItemsFromText(
      "gimmick001\ta\tA\t\t\ngimmick003\tb\tB\t\t\ngimmick001\tduplicate\tDuplicate\t\t\n");
  EXPECT_EQ(GimmickItems::GetGimmickItemAtIndex(1)->gimmickId, "gimmick003");
  // With three lines the valid indexes end at 2, so 3 is just past the end; it and a negative
  // index both give a null pointer instead of reading outside the list.
  EXPECT_EQ(GimmickItems::GetGimmickItemAtIndex(3), nullptr);
  EXPECT_EQ(GimmickItems::GetGimmickItemAtIndex(-1), nullptr);
  EXPECT_EQ(GimmickItems::GetGimmickItemIndexFromId("gimmick003"), 1);
  // The missing id gives 0, the same as gimmick001 itself. GetGimmickItemFromId is the lookup that
  // tells a missing record apart, by returning null.
  EXPECT_EQ(GimmickItems::GetGimmickItemIndexFromId("gimmick009"), 0);
  EXPECT_EQ(GimmickItems::GetGimmickItemFromId("gimmick001")->gimmickDescriptionJP, "a");  // first wins
  EXPECT_EQ(GimmickItems::GetGimmickItemFromId("gimmick009"), nullptr);
  EXPECT_EQ(GimmickItems::GetGimmickItemFromId("Gimmick003"), nullptr);

  // Loading an empty text empties the list. The index lookup still answers 0 although no record is
  // there, so the result of GetGimmickItemAtIndex has to be checked for null.
  GimmickItems::LoadGimmickItemsFromText("");
  EXPECT_EQ(GimmickItems::GetGimmickItemAtIndex(0), nullptr);
  EXPECT_EQ(GimmickItems::GetGimmickItemIndexFromId("gimmick001"), 0);
}

TEST(TableLookups, MalformedLinesAreSkippedAndTheGoodOnesKept) {
  LogCapture log;
  const std::string text =
      "hint001\t題\tTitle\t本文\tText\t答え\tAnswer\n"
      "hint002\t題\tTitle\n"  // too short
      "\n"
      "hint003\t題\tTitle\t本文\tText\t答え\tAnswer\textra\n";
  ASSERT_EQ(HintItems::LoadHintItemsFromText(text), 2u);
  EXPECT_EQ(HintItems::GetHintItemAtIndex(1)->hintId, "hint003");
  EXPECT_EQ(HintItems::GetHintItemAtIndex(1)->hintAnswerDescriptionEN, "Answer");
  EXPECT_TRUE(log.Contains("Table \"hints\" line 2 has 3 fields, 7 needed; line skipped."));
  EXPECT_TRUE(log.Contains("Table \"hints\" line 3"));
}

}  // namespace
}  // namespace velmora
