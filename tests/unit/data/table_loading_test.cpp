// Loading the tables through the text source: which bundle and asset each table asks for, the
// tutorial resource, and what a missing text does.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "data/game_tables.h"
#include "data/gimmick_items.h"
#include "data/hint_items.h"
#include "data/key_items.h"
#include "data/message_items.h"
#include "data/object_items.h"
#include "data/room_items.h"
#include "data/spare_items.h"
#include "data/story_items.h"
#include "data/table_text_source.h"
#include "platform/log.h"
#include "tests/unit/data/data_fixtures.h"

namespace velmora {
namespace {

// Serves the fixture tables as the bundles would: "bundle/asset" -> file.
class TableLoading : public ::testing::Test {
 protected:
  // Plugs map lookups and a counter into the text source, so tests can remove an asset or the
  // tutorial and load again.
  void SetUp() override {
    for (const char* asset : {"hints", "items", "objects", "rooms", "spares", "stories", "gimmicks"}) {
      assets_[std::string("ab_brimvale9_text/") + asset] = test::ReadDataFixture(std::string(asset) + ".tsv");
    }
    assets_["ab_brimvale9_message/messages"] = test::ReadDataFixture("messages.tsv");
    // The views are copied into a std::string because the map is keyed by one. A missing key gives
    // nullopt, which stands for an asset that cannot be read.
    TableTextSource::SetBundleTextFetch([this](std::string_view bundle, std::string_view asset) {
      auto it = assets_.find(std::string(bundle) + "/" + std::string(asset));
      return it == assets_.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    TableTextSource::SetResourceTextFetch([this](std::string_view path) -> std::optional<std::string> {
      // The flag is read at each fetch, so a test can switch the tutorial off and on between two
      // loads.
      if (path != "Text/tutorial" || !tutorialPresent_) return std::nullopt;
      return test::ReadDataFixture("tutorial.tsv");
    });
    TableTextSource::SetReleaseUnusedResources([this] { ++releases_; });
  }
  // The installed callbacks hold this, so they must be removed before the fixture is destroyed.
  void TearDown() override { TableTextSource::Reset(); }

  std::map<std::string, std::string> assets_;
  bool tutorialPresent_ = true;
  int releases_ = 0;
};

// The six story rows are four stories and two tutorial rows. The release callback runs once for
// the whole load, not once for each of the eight tables.
TEST_F(TableLoading, EveryTableReadsItsOwnAsset) {
  EXPECT_TRUE(GameTables::InitProcess("brimvale9"));
  EXPECT_EQ(StoryItems::storyItems.size(), 6u);  // stories, then the tutorial
  EXPECT_EQ(KeyItems::keyItems.size(), 3u);
  EXPECT_EQ(RoomItems::roomItems.size(), 3u);
  EXPECT_EQ(SpareItems::spareItems.size(), 2u);
  EXPECT_EQ(GimmickItems::gimmickItems.size(), 2u);
  EXPECT_EQ(ObjectItems::objectItems.size(), 2u);
  EXPECT_EQ(HintItems::hintItems.size(), 2u);
  EXPECT_EQ(MessageItems::GetMessageItemAtIndex(1)->messageId, "me_d000036");
  EXPECT_EQ(releases_, 1);
}

// The "items" asset fills KeyItems. Losing it makes the overall result false, but the other tables
// are still read, as the message count shows.
TEST_F(TableLoading, OneMissingTableDoesNotStopTheOthers) {
  assets_.erase("ab_brimvale9_text/items");
  LogCapture log;
  EXPECT_FALSE(GameTables::InitProcess("brimvale9"));
  EXPECT_TRUE(KeyItems::keyItems.empty());
  EXPECT_EQ(MessageItems::messageItems.size(), 2u);
  EXPECT_TRUE(log.Contains("Text table \"items\" could not be read from ab_brimvale9_text."));
}

TEST_F(TableLoading, AMissingAssetLeavesAnEmptyTableAndALogLine) {
  // The first load fills the table, so finding it empty later shows that a failed load drops the
  // old rows instead of keeping them.
  RoomItems::InitProcess("brimvale9");
  ASSERT_FALSE(RoomItems::roomItems.empty());
  assets_.erase("ab_brimvale9_text/rooms");
  LogCapture log;
  EXPECT_FALSE(RoomItems::InitProcess("brimvale9"));
  EXPECT_TRUE(RoomItems::roomItems.empty());
  // Looking up an id in the empty table and passing the resulting index on must end in a null
  // pointer, so the two calls can be chained without a check between them.
  EXPECT_EQ(RoomItems::GetRoomItemAtIndex(RoomItems::GetRoomItemIndexFromId("bg_game01_01")), nullptr);
  EXPECT_TRUE(log.Contains("Text table \"rooms\" could not be read from ab_brimvale9_text."));
}

// Either half missing makes the result false, yet the other half is kept. The second load ends
// with 2 rows, not 4 + 2, because each load replaces the table.
TEST_F(TableLoading, StoriesLoadWithoutTheTutorialAndTheTutorialWithoutStories) {
  tutorialPresent_ = false;
  LogCapture log;
  EXPECT_FALSE(StoryItems::InitProcess("brimvale9"));
  EXPECT_EQ(StoryItems::storyItems.size(), 4u);
  EXPECT_TRUE(log.Contains("Text resource \"Text/tutorial\" could not be read."));

  tutorialPresent_ = true;
  assets_.erase("ab_brimvale9_text/stories");
  EXPECT_FALSE(StoryItems::InitProcess("brimvale9"));
  ASSERT_EQ(StoryItems::storyItems.size(), 2u);
  EXPECT_EQ(StoryItems::storyItems[0].storyId, "tutorial001");
}

// A plain test without the fixture, so it resets the source itself. With no fetch installed, a
// table fails with the same log line as when its asset is missing.
TEST(TableTextSourceUnplugged, FindsNothingAndSaysSo) {
  TableTextSource::Reset();
  LogCapture log;
  EXPECT_FALSE(MessageItems::InitProcess("brimvale9"));
  EXPECT_TRUE(MessageItems::messageItems.empty());
  EXPECT_TRUE(log.Contains("Text table \"messages\" could not be read from ab_brimvale9_message."));
}

}  // namespace
}  // namespace velmora
