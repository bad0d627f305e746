// Number and letter dials and the two-row lock: the values shown at creation, wrapping, the two rows stored
// apart, restore, reset, and damaged stored values or texts.

#include <gtest/gtest.h>

#include "persistence/preference_arrays.h"
#include "puzzle_fixture.h"

namespace velmora::test {
namespace {

using TextDialTest = PuzzleTest;

// Looks mostly at the first and last wheel of a row. Digits start at "0", the letters of 009 and
// 016 at "A" and those of 021 at a lower-case "a".
TEST_F(TextDialTest, AFreshPuzzleShowsTheFirstValueOfEveryWheel) {
  struct Case {
    std::string puzzle;
    std::vector<std::string> dials;
    std::string first;
  };
  const std::vector<Case> cases = {
      {"gimmick004", {"Panel/Dial1", "Panel/Dial6"}, "0"},
      {"gimmick009", {"Panel/Dial1", "Panel/Dial3"}, "A"},
      {"gimmick016", {"Panel/Dial2", "Panel/Dial4"}, "A"},
      {"gimmick021", {"Panel/Letter1", "Panel/Letter4"}, "a"},
      {"gimmick021", {"Panel/Number1", "Panel/Number4"}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.puzzle);
    Open(c.puzzle);
    for (const std::string& dial : c.dials) EXPECT_EQ(TextOf(c.puzzle, dial), c.first) << dial;
  }
}

TEST_F(TextDialTest, WheelsMoveForwardOneStepAPressAndWrap) {
  struct Case {
    std::string puzzle;
    std::string dial;
    int presses;
    std::string shown;
  };
  // The press counts sit on and around the wrap: the wheel of 009 has twelve letters, so 11
  // presses show "Z" and 12 show "A" again. The digits of 021 have ten values, so 13 presses show
  // 13 - 10 = 3.
  const std::vector<Case> cases = {
      {"gimmick018", "Panel/Dial1", 9, "9"},   {"gimmick018", "Panel/Dial2", 10, "0"},
      {"gimmick009", "Panel/Dial1", 7, "N"},   {"gimmick009", "Panel/Dial2", 11, "Z"},
      {"gimmick009", "Panel/Dial3", 12, "A"},  {"gimmick016", "Panel/Dial1", 10, "X"},
      {"gimmick021", "Panel/Letter1", 9, "Y"}, {"gimmick021", "Panel/Letter2", 10, "a"},
      {"gimmick021", "Panel/Number1", 13, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.puzzle + " " + c.dial);
    // Several cases use the same puzzle; without this, wheels turned in an earlier case would be
    // restored at the next Open.
    prefs().DeleteAll();
    Open(c.puzzle);
    TapTimes(c.puzzle, c.dial, c.presses);
    EXPECT_EQ(TextOf(c.puzzle, c.dial), c.shown);
  }
}

TEST_F(TextDialTest, TheTwoRowLockStoresBothRowsAndOpensOnlyWithBoth) {
  Open("gimmick021");
  // The letter row is now complete, but the digits read 0, 9, 0, 0 instead of 1, 9, 8, 6, so the
  // lock must stay shut.
  Run("gimmick021", {{"Panel/Letter1", 7}, {"Panel/Letter2", 3}, {"Panel/Letter4", 2}, {"Panel/Number2", 9}});
  // Letters are stored as positions on the wheel, not as characters: 7 comes back as "N" and 3 as
  // "o" below.
  EXPECT_EQ(PreferenceArrays::GetIntArray(prefs(), "brimvale9SGMK021"), (std::vector<int>{7, 3, 0, 2}));
  EXPECT_EQ(PreferenceArrays::GetIntArray(prefs(), "brimvale9SGMK021S"), (std::vector<int>{0, 9, 0, 0}));
  EXPECT_EQ(host_.SoundCount("se_gimmick"), 0);

  Close();
  // Reads the file again, so the rest of the answer builds on values that survived a restart.
  ReopenPreferences();
  Open("gimmick021");
  EXPECT_EQ(TextOf("gimmick021", "Panel/Letter1"), "N");
  EXPECT_EQ(TextOf("gimmick021", "Panel/Letter2"), "o");
  EXPECT_EQ(TextOf("gimmick021", "Panel/Number2"), "9");
  // Adds only the three missing digits; Number2 must still count as 9 from the restored state.
  Run("gimmick021", {{"Panel/Number1", 1}, {"Panel/Number3", 8}, {"Panel/Number4", 6}});
  EXPECT_EQ(host_.SoundCount("se_gimmick"), 1);
  EXPECT_FALSE(prefs().HasKey("brimvale9SGMK021"));
  EXPECT_FALSE(prefs().HasKey("brimvale9SGMK021S"));
}

TEST_F(TextDialTest, NumberDialsStoreTheDigitsAndReopenAsLeft) {
  Open("gimmick019");
  Run("gimmick019", {{"Panel/Dial1", 5}, {"Panel/Dial5", 12}});
  // Twelve presses on Dial5 are stored as the digit shown, 12 - 10 = 2, not as a press count.
  EXPECT_EQ(PreferenceArrays::GetIntArray(prefs(), "brimvale9SGMK019"), (std::vector<int>{5, 0, 0, 0, 2}));
  Close();
  Open("gimmick019");
  EXPECT_EQ(TextOf("gimmick019", "Panel/Dial1"), "5");
  EXPECT_EQ(TextOf("gimmick019", "Panel/Dial5"), "2");
}

TEST_F(TextDialTest, ResetShowsTheFirstValuesAndRemovesBothKeys) {
  Open("gimmick021");
  Run("gimmick021", {{"Panel/Letter3", 4}, {"Panel/Number3", 4}});
  Tap("gimmick021", "ResetButton");
  EXPECT_EQ(TextOf("gimmick021", "Panel/Letter3"), "a");
  EXPECT_EQ(TextOf("gimmick021", "Panel/Number3"), "0");
  EXPECT_FALSE(prefs().HasKey("brimvale9SGMK021"));
  EXPECT_FALSE(prefs().HasKey("brimvale9SGMK021S"));
  // "f" is the second letter of this wheel. A reset that changed only the text and kept position 4
  // would move on to a later letter.
  Tap("gimmick021", "Panel/Letter3");
  EXPECT_EQ(TextOf("gimmick021", "Panel/Letter3"), "f");
}

TEST_F(TextDialTest, AStoredIndexOffTheWheelShowsTheFirstValueWithALogLine) {
  // Position 7 is valid, 40 lies past the twelve letters and -3 before the first. One bad entry
  // must not spoil the good one beside it.
  PreferenceArrays::SetIntArray(prefs(), "brimvale9SGMK009", std::vector<int>{7, 40, -3});
  // Has to exist before Open, because the stored values are read and reported while the puzzle
  // opens.
  LogCapture log;
  Open("gimmick009");
  EXPECT_TRUE(log.Contains("brimvale9SGMK009[1] = 40 is out of range"));
  EXPECT_EQ(TextOf("gimmick009", "Panel/Dial1"), "N");
  EXPECT_EQ(TextOf("gimmick009", "Panel/Dial2"), "A");
  EXPECT_EQ(TextOf("gimmick009", "Panel/Dial3"), "A");
}

TEST_F(TextDialTest, AShownTextThatIsNoValueCountsAsTheFirst) {
  Open("gimmick008");
  // Past the top, or below the bottom, the wheel starts again at 0 rather than showing a digit it lacks.
  const std::vector<std::pair<std::string, int>> cases = {{"x", 1}, {"", 1}, {"12", 0}, {"-4", 0}, {"9", 0}};
  // Each round overwrites the text, so the earlier rounds leave no trace. "x" and the empty text
  // count as 0 and step to 1, while "9" steps past the top and wraps to 0.
  for (const auto& [shown, next] : cases) {
    SCOPED_TRACE(shown);
    Find("gimmick008", "Panel/Dial1")->GetComponentInChildren<Text>(true)->text = shown;
    Tap("gimmick008", "Panel/Dial1");
    EXPECT_EQ(TextOf("gimmick008", "Panel/Dial1"), std::to_string(next));
    // The stored digit must follow the corrected value, not the damaged text.
    EXPECT_EQ(PreferenceArrays::GetIntArray(prefs(), "brimvale9SGMK008")[0], next);
  }
}

}  // namespace
}  // namespace velmora::test
