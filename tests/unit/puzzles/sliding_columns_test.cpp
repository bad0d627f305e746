// Sliding columns: steps up to the top and back, gliding at its speed, presses on a gliding piece, the
// check on arrival, and the glide up again on reopening.

#include <gtest/gtest.h>

#include "persistence/preference_arrays.h"
#include "puzzle_fixture.h"
#include "puzzle_scripts.h"
#include "puzzles/sliding_columns.h"

namespace velmora::test {
namespace {

class SlidingColumnsTest : public PuzzleTest {
 protected:
  // The height of one step in world units, converted from 40 design pixels, to compare with
  // transform positions.
  static constexpr float kStep = 40.0f / Design::kPixelsPerUnit;
  float Y(const std::string& candle) { return Find("gimmick003", "Panel/" + candle)->transform().position().y; }
  brimvale9GimmickController003* panel() {
    return Find("gimmick003", "Panel")->GetComponent<brimvale9GimmickController003>();
  }
};

TEST_F(SlidingColumnsTest, FivePressesReachTheTopAndASixthDropsThePieceBack) {
  Open("gimmick003");
  const float base = Y("Candle2");
  TapTimes("gimmick003", "Panel/Candle2", 1);
  for (int i = 0; i < 4; ++i) {
    // The wait comes before each tap because a piece that is still gliding would ignore it.
    Seconds(kGlide);
    Tap("gimmick003", "Panel/Candle2");
  }
  Seconds(kGlide);
  EXPECT_NEAR(Y("Candle2") - base, 5 * kStep, 1e-4f);
  // Lists count from 0, so index 1 is Candle2.
  EXPECT_EQ(panel()->inputList[1], 5);
  Tap("gimmick003", "Panel/Candle2");
  // The way back is five steps long, so it gets more time than the single-step kGlide.
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(Y("Candle2"), base);
  // Back at the bottom the key stays, holding six zeros; it is not removed as it is after a solve.
  EXPECT_EQ(PreferenceArrays::GetIntArray(prefs(), "brimvale9SGMK003"), (std::vector<int>{0, 0, 0, 0, 0, 0}));
}

TEST_F(SlidingColumnsTest, APieceGlidesAtItsSpeedAndNeverPastItsTarget) {
  nlohmann::json templ = Template("gimmick003");
  // A rise of 3 units at 1.5 units per second takes 2 s, long enough to measure halfway.
  templ["children"][0]["components"][1]["intervalPositionY"] = 3.0f;
  templ["children"][0]["components"][1]["speed"] = 1.5f;
  Open("gimmick003", templ);
  const float base = Y("Candle1");
  Tap("gimmick003", "Panel/Candle1");  // pressed on the first frame of the tap
  const float pressedAt = Time::time() - Time::deltaTime();
  Seconds(1.0f);
  EXPECT_NEAR(Y("Candle1") - base, 1.5f * (Time::time() - pressedAt), 0.03f);
  // About 3 s have now passed for a 2 s glide, so a piece that overshot its target would show
  // here.
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(Y("Candle1") - base, 3.0f);
}

TEST_F(SlidingColumnsTest, APressOnAGlidingPieceIsIgnoredAndOtherPiecesTakeTheirs) {
  Open("gimmick003");
  Tap("gimmick003", "Panel/Candle1");
  Tap("gimmick003", "Panel/Candle1");  // still gliding
  Tap("gimmick003", "Panel/Candle5");
  Seconds(kGlide);
  // Candle1 counts one press, not two: the press made during the glide is lost, not kept for
  // later.
  EXPECT_EQ(panel()->inputList, (std::vector<int>{1, 0, 0, 0, 1, 0}));
}

TEST_F(SlidingColumnsTest, TheLastRightPressSolvesOnlyWhenItsPieceArrives) {
  nlohmann::json templ = Template("gimmick003");
  templ["children"][0]["components"][1]["speed"] = 0.5f;
  // One step short of the answer 4, 3, 1, 2, 0, 5: only Candle6 has to rise from 4 to 5.
  PreferenceArrays::SetIntArray(prefs(), "brimvale9SGMK003", std::vector<int>{4, 3, 1, 2, 0, 4});
  Open("gimmick003", templ);
  // Without this wait the tap on Candle6 could fall into its restoring glide and be ignored.
  Seconds(5.0f);  // the restored pieces glide into place first
  ASSERT_EQ(host_.SoundCount("se_gimmick"), 0);
  Tap("gimmick003", "Panel/Candle6");
  EXPECT_EQ(host_.SoundCount("se_gimmick"), 0) << "not at the press";
  Seconds(0.5f);
  EXPECT_EQ(host_.SoundCount("se_gimmick"), 0);
  Seconds(0.5f);
  EXPECT_EQ(host_.SoundCount("se_gimmick"), 1);
  EXPECT_FALSE(prefs().HasKey("brimvale9SGMK003"));
}

TEST_F(SlidingColumnsTest, AColumnArrivingAfterTheUnlockNeitherUnlocksAgainNorStoresAgain) {
  nlohmann::json templ = Template("gimmick003");
  templ["children"][0]["components"][1]["speed"] = 0.5f;
  // The answer except for the last two columns, which the two taps bring from 5 to 0 and from 4 to
  // 5.
  PreferenceArrays::SetIntArray(prefs(), "brimvale9SGMK003", std::vector<int>{4, 3, 1, 2, 5, 4});
  Open("gimmick003", templ);
  Seconds(5.0f);
  Tap("gimmick003", "Panel/Candle5");  // 5 -> 0: a long way down
  Tap("gimmick003", "Panel/Candle6");  // 4 -> 5: one step, arrives first and solves
  Seconds(1.0f);
  // The new values count from the press, so the list already matches when Candle6 arrives,
  // although Candle5 is still on its way down.
  ASSERT_EQ(host_.SoundCount("se_gimmick"), 1);
  Seconds(4.0f);  // the unlock, then candle 5 arrives with the answer still standing
  EXPECT_EQ(host_.unlocks.size(), 1u);
  // If the late arrival stored the list again, the key removed by the solve would be back.
  EXPECT_FALSE(prefs().HasKey("brimvale9SGMK003"));
}

TEST_F(SlidingColumnsTest, ReopeningGlidesRaisedPiecesUpFromTheirStartingPlaces) {
  Open("gimmick003");
  // The starting heights are read with nothing stored, when no piece is raised; the values are
  // stored only after the close.
  const float base1 = Y("Candle1");
  const float base2 = Y("Candle2");
  const float base3 = Y("Candle3");
  Close();
  PreferenceArrays::SetIntArray(prefs(), "brimvale9SGMK003", std::vector<int>{4, 3, 0, 0, 0, 0});
  Open("gimmick003");
  // Two frames are enough for some movement but not for four steps, which tells a glide from a
  // jump.
  runner_->StepFrames(2);
  EXPECT_GT(Y("Candle1"), base1);
  EXPECT_LT(Y("Candle1"), base1 + 4 * kStep) << "gliding, not placed";
  Seconds(1.0f);
  EXPECT_NEAR(Y("Candle1") - base1, 4 * kStep, 1e-4f);
  EXPECT_NEAR(Y("Candle2") - base2, 3 * kStep, 1e-4f);
  EXPECT_FLOAT_EQ(Y("Candle3"), base3);
}

TEST_F(SlidingColumnsTest, APressBesideThePiecesIsIgnored) {
  Open("gimmick003");
  ASSERT_TRUE(runner_->TapObject("Gimmicks/gimmick003/Panel"));  // the panel's centre, above the pieces
  Seconds(kGlide);
  EXPECT_EQ(panel()->inputList, std::vector<int>(6, 0));
  // A press that hits no piece must not write the list either, not even as zeros.
  EXPECT_FALSE(prefs().HasKey("brimvale9SGMK003"));
}

}  // namespace
}  // namespace velmora::test
