// Tile swap: selecting, swapping places, the arrangement stored after every press and restored, and a
// damaged stored arrangement.

#include <gtest/gtest.h>

#include "persistence/preference_arrays.h"
#include "puzzle_fixture.h"
#include "puzzles/tile_swap.h"

namespace velmora::test {
namespace {

// Finds the puzzle's parts by their path under Panel. X uses the found object unchecked, so the
// puzzle has to be open and the tile has to exist before it is called.
class TileSwapTest : public PuzzleTest {
 protected:
  float X(const std::string& tile) { return Find("gimmick020", "Panel/" + tile)->transform().position().x; }
  // Returns -1 when the tile or its image is missing; no opacity checked here equals that, so the
  // expectation fails instead of the test crashing.
  float Alpha(const std::string& tile) {
    GameObject* object = Find("gimmick020", "Panel/" + tile);
    Image* image = object != nullptr ? object->GetComponent<Image>() : nullptr;
    return image != nullptr ? image->color.a : -1.0f;
  }
  brimvale9GimmickController020Manager* panel() {
    GameObject* object = Find("gimmick020", "Panel");
    return object != nullptr ? object->GetComponent<brimvale9GimmickController020Manager>() : nullptr;
  }
  std::vector<int> Stored() { return PreferenceArrays::GetIntArray(prefs(), "brimvale9SGMK020"); }
};

TEST_F(TileSwapTest, TheFirstPressSelectsAndTheSecondSwapsTheTwoTiles) {
  Open("gimmick020");
  // Both places are read before the first press, because the swap is checked as an exchange of
  // these two values.
  const float x1 = X("Tile1");
  const float x4 = X("Tile4");
  Tap("gimmick020", "Panel/Tile1");
  EXPECT_FLOAT_EQ(Alpha("Tile1"), 0.6f);
  EXPECT_EQ(Stored(), (std::vector<int>{0, 1, 2, 3, 4})) << "stored after the selecting press too";
  Tap("gimmick020", "Panel/Tile4");
  EXPECT_FLOAT_EQ(X("Tile1"), x4);
  EXPECT_FLOAT_EQ(X("Tile4"), x1);
  EXPECT_FLOAT_EQ(Alpha("Tile1"), 1.0f);
  EXPECT_FLOAT_EQ(Alpha("Tile4"), 1.0f);
  // Counting from 0, tiles 1 and 4 are entries 0 and 3; exchanging them turns {0, 1, 2, 3, 4} into
  // {3, 1, 2, 0, 4}.
  EXPECT_EQ(Stored(), (std::vector<int>{3, 1, 2, 0, 4}));
}

TEST_F(TileSwapTest, PressingTheSelectedTileAgainEndsTheSelectionAndMovesNothing) {
  Open("gimmick020");
  const float x2 = X("Tile2");
  Run("gimmick020", {{"Panel/Tile2"}, {"Panel/Tile2"}});
  EXPECT_FLOAT_EQ(X("Tile2"), x2);
  EXPECT_FLOAT_EQ(Alpha("Tile2"), 1.0f);
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->selectedButton.Get(), nullptr);
  Tap("gimmick020", "Panel/Tile3");
  EXPECT_FLOAT_EQ(Alpha("Tile3"), 0.6f) << "the next press selects again";
}

TEST_F(TileSwapTest, AReopenedPuzzleShowsTheArrangementWithNothingSelected) {
  Open("gimmick020");
  const float x1 = X("Tile1");
  const float x3 = X("Tile3");
  const float x5 = X("Tile5");
  // An odd number of presses on purpose: the first two swap tiles 1 and 3, and the third leaves
  // tile 5 selected when the puzzle closes. The selection must not come back with the arrangement.
  Run("gimmick020", {{"Panel/Tile1"}, {"Panel/Tile3"}, {"Panel/Tile5"}});
  Close();
  ReopenPreferences();
  LogCapture log;
  Open("gimmick020");
  EXPECT_FLOAT_EQ(X("Tile1"), x3);
  EXPECT_FLOAT_EQ(X("Tile3"), x1);
  EXPECT_FLOAT_EQ(X("Tile5"), x5);
  EXPECT_TRUE(log.Contains("GimmickController020: Tile1 at"));
  for (const char* tile : {"Tile1", "Tile3", "Tile5"}) EXPECT_FLOAT_EQ(Alpha(tile), 1.0f) << tile;
  // Two more swaps finish it from there: tiles 1 and 2, then 2 and 4, then 4 and 5.
  Run("gimmick020", {{"Panel/Tile1"}, {"Panel/Tile2"}, {"Panel/Tile2"}, {"Panel/Tile4"}, {"Panel/Tile4"},
                     {"Panel/Tile5"}});
  // One sound in total, so the unfinished arrangements on the way must not have played it.
  EXPECT_EQ(host_.SoundCount("se_gimmick"), 1);
}

TEST_F(TileSwapTest, AStoredArrangementThatIsNotOneIsLoggedAndTheTilesStayPut) {
  // Each entry breaks a different rule: 0 appears twice, 9 is no place, two values are too few,
  // and six are too many even though none repeats.
  const std::vector<std::vector<int>> damaged = {{0, 0, 1, 2, 3}, {0, 1, 2, 3, 9}, {1, 0}, {4, 3, 2, 1, 0, 5}};
  for (const auto& stored : damaged) {
    SCOPED_TRACE(::testing::PrintToString(stored));
    PreferenceArrays::SetIntArray(prefs(), "brimvale9SGMK020", stored);
    LogCapture log;
    Open("gimmick020");
    EXPECT_TRUE(log.Contains("is not an arrangement of 5 tiles"));
    const float x1 = X("Tile1");
    const float x2 = X("Tile2");
    EXPECT_LT(x1, x2) << "template places kept";
    Run("gimmick020", {{"Panel/Tile1"}, {"Panel/Tile2"}});
    // Starting from {0, 1, 2, 3, 4}, one swap of the first two tiles gives this result, so the
    // damaged values were dropped and are now overwritten.
    EXPECT_EQ(Stored(), (std::vector<int>{1, 0, 2, 3, 4}));
    prefs().DeleteKey("brimvale9SGMK020");
  }
}

TEST_F(TileSwapTest, ATemplateStartingArrangementMustBeOne) {
  nlohmann::json templ = Template("gimmick020");
  // Place 1 is listed twice and place 0 is missing, while the length is still right.
  templ["children"][0]["components"][0]["inputList"] = {1, 1, 2, 3, 4};
  LogCapture log;
  Open("gimmick020", templ);
  EXPECT_TRUE(log.Contains("field 'inputList' must list the places 0 to 4 once each"));
  // A selecting press already stores the arrangement without changing it, so one tap is enough to
  // reveal which one the puzzle fell back to.
  Tap("gimmick020", "Panel/Tile5");
  EXPECT_EQ(Stored(), (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace velmora::test
