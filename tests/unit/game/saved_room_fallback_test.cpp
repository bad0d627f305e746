#include "game/saved_room_fallback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

TEST(SavedRoomFallbackTest, TheFloorIsToldByTheRoomNameElseTheCellIsTaken) {
  const auto known = [](std::string_view id) { return id == "bg_game01_01" || id == "bg_game03_01"; };
  struct Case {
    std::vector<std::string> saved;  // parent room name, room record id, last room id
    const char* landsIn;
  };
  const Case cases[] = {
      {{"bg_game03_02", "bg_game03_02", ""}, "bg_game03_01"},
      {{"bg_game03_02x", "", ""}, "bg_game03_01"},           // a renamed room of floor E
      {{"", "bg_game03_02", ""}, "bg_game03_01"},            // no parent name: the record tells the floor
      {{"bg_game05_02", "bg_game05_02", ""}, "bg_game01_01"},  // floor C's first room is not in the table
      {{"corridor", "", "bg_game03_01"}, "bg_game03_01"},    // the last room tells it
      {{"", "", ""}, "bg_game01_01"},
      {{"bg_gameXY_01", "bg_game", "game01_01"}, "bg_game01_01"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SavedRoomFallback::Choose(c.saved, known, "bg_game01_01"), c.landsIn) << c.saved[0] << "/" << c.saved[1];
  }
  EXPECT_EQ(SavedRoomFallback::FirstRoomOfFloor("bg_game04_01a"), "bg_game04_01");
  EXPECT_EQ(SavedRoomFallback::FirstRoomOfFloor("bg_game4_01"), "");
}

}  // namespace
}  // namespace velmora
