// Picture dials: cycling, what a press reads, restore with template pictures kept at 0, reset, the log lines.

#include <gtest/gtest.h>

#include "persistence/preference_arrays.h"
#include "puzzle_fixture.h"

namespace velmora::test {
namespace {

using PictureDialTest = PuzzleTest;

TEST_F(PictureDialTest, EachPressShowsTheNextPictureAndWrapsToTheFirst) {
  Open("gimmick001");
  std::vector<std::string> shown;
  // The list has three pictures and starts at "s", so three presses show "m", "l" and "s" again.
  for (int i = 0; i < 3; ++i) {
    Tap("gimmick001", "Panel/Button2");
    shown.push_back(PictureOf("gimmick001", "Panel/Button2"));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"brimvale9_gimmick001_bt_m", "brimvale9_gimmick001_bt_l",
                                             "brimvale9_gimmick001_bt_s"}));
  // Back at the first picture the row is still stored, with all its zeros; unlike a reset, cycling
  // does not remove the key.
  EXPECT_EQ(PreferenceArrays::GetIntArray(prefs(), "brimvale9SGMK001"), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(PictureDialTest, APictureNoListHoldsCountsAsTheFirst) {
  nlohmann::json templ = Template("gimmick014");
  // This picture belongs to another puzzle, so it is in none of the lists here. It counts as index
  // 0, and one press leads to index 1, which is "c".
  templ["children"][0]["children"][0]["components"][0]["sprite"] = "brimvale9_gimmick015_bt";
  Open("gimmick014", templ);
  Tap("gimmick014", "Panel/Button1");
  EXPECT_EQ(PictureOf("gimmick014", "Panel/Button1"), "brimvale9_gimmick014_bt_c");
}

TEST_F(PictureDialTest, APartlyRightRowReopensAsItWasAfterACloseAndARestart) {
  nlohmann::json templ = Template("gimmick010");
  // Button 2 starts on a template picture of its own; at index 0 it must keep it.
  templ["children"][0]["children"][1]["components"][0]["sprite"] = "brimvale9_gimmick010_bt_mouth";
  Open("gimmick010", templ);
  // Three presses from index 0 reach nose, index 3.
  TapTimes("gimmick010", "Panel/Button1", 3);
  TapTimes("gimmick010", "Panel/Button5", 1);
  Tap("gimmick010", "Panel/Button2");  // mouth -> nose (index 3)
  TapTimes("gimmick010", "Panel/Button2", 2);  // -> r_ear -> eye (0)
  // Button 2 went from 3 to 4 and wrapped to 0, so its entry looks the same as that of a button
  // never pressed.
  const std::vector<int> stored = {3, 0, 0, 0, 1};
  EXPECT_EQ(PreferenceArrays::GetIntArray(prefs(), "brimvale9SGMK010"), stored);

  // The first round reopens from the preferences in memory; the second reads them from the file
  // again, so both paths must give the same pictures.
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "restart" : "close and reopen");
    Close();
    if (restart) ReopenPreferences();
    Open("gimmick010", templ);
    EXPECT_EQ(PictureOf("gimmick010", "Panel/Button1"), "brimvale9_gimmick010_bt_nose");
    // A stored 0 does not overwrite the template's picture, so the button shows mouth again and
    // not the eye it showed before the close.
    EXPECT_EQ(PictureOf("gimmick010", "Panel/Button2"), "brimvale9_gimmick010_bt_mouth") << "template picture kept";
    EXPECT_EQ(PictureOf("gimmick010", "Panel/Button5"), "brimvale9_gimmick010_bt_l_ear");
  }
}

TEST_F(PictureDialTest, ResetReturnsEveryButtonToTheFirstPictureAndIsIgnoredOnceSolved) {
  Open("gimmick014");
  TapTimes("gimmick014", "Panel/Button2", 3);
  // The row is not solved yet, so the reset takes effect: the pictures go back to "d" and the
  // stored key is removed.
  Tap("gimmick014", "ResetButton");
  for (const char* button : {"Panel/Button1", "Panel/Button2", "Panel/Button3", "Panel/Button4"})
    EXPECT_EQ(PictureOf("gimmick014", button), "brimvale9_gimmick014_bt_d");
  EXPECT_FALSE(prefs().HasKey("brimvale9SGMK014"));

  // From the reset the answer takes 1, 3, 0 and 2 presses.
  TapTimes("gimmick014", "Panel/Button1", 1);
  // Button 3 has answer index 0 and needs no press, so the row 1, 3, 0, 2 is complete after Button
  // 4.
  TapTimes("gimmick014", "Panel/Button2", 3);
  TapTimes("gimmick014", "Panel/Button4", 2);
  ASSERT_EQ(host_.SoundCount("se_gimmick"), 1);
  Tap("gimmick014", "ResetButton");
  // "a" is index 3, the solved position of Button 2; a reset that took effect would show "d".
  EXPECT_EQ(PictureOf("gimmick014", "Panel/Button2"), "brimvale9_gimmick014_bt_a");
}

TEST_F(PictureDialTest, SolvingWritesTheCheckLineThenTheClearLineAfterTheUnlock) {
  LogCapture log;
  Open("gimmick001");
  // Button 4 is left out because its answer is index 0, the picture it starts with.
  Run("gimmick001", {{"Panel/Button1", 2}, {"Panel/Button2", 1}, {"Panel/Button3", 2}, {"Panel/Button5", 1}});
  EXPECT_TRUE(log.HasLine("GimmickController001 チェックOK"));
  // The clear line belongs to the unlock, so it must not appear while the delay is running.
  EXPECT_FALSE(log.HasLine("GimmickController001 クリア"));
  Seconds(1.1f);
  ASSERT_EQ(host_.unlocks.size(), 1u);
  EXPECT_TRUE(log.HasLine("GimmickController001 クリア"));
}

TEST_F(PictureDialTest, ADamagedStoredRowIsLoggedAndShownSafely) {
  struct Case {
    std::vector<int> stored;
    std::string warning;
    std::string button1;
  };
  // In the first row only index 1 is out of range, so Button1 still shows its own entry, 2. In the
  // second the row is too short but entry 0 is usable and gives index 1. In the third the row is
  // too long, and its -1 falls back to the first picture.
  const std::vector<Case> cases = {
      {{2, 9, 1, 0, 1}, "brimvale9SGMK001[1] = 9 is out of range", "brimvale9_gimmick001_bt_l"},
      {{1, 1}, "holds 2 entries instead of 5", "brimvale9_gimmick001_bt_m"},
      {{-1, 0, 0, 0, 0, 0, 0}, "holds 7 entries instead of 5", "brimvale9_gimmick001_bt_s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    // The row is stored before the puzzle opens because that is when it is read and checked.
    PreferenceArrays::SetIntArray(prefs(), "brimvale9SGMK001", c.stored);
    LogCapture log;
    Open("gimmick001");
    EXPECT_TRUE(log.Contains(c.warning));
    EXPECT_EQ(PictureOf("gimmick001", "Panel/Button1"), c.button1);
    // Button5 is index 4, beyond the end of the row with two entries; the write has to produce all
    // five.
    Tap("gimmick001", "Panel/Button5");  // every position stays writable
    EXPECT_EQ(PreferenceArrays::GetIntArray(prefs(), "brimvale9SGMK001").size(), 5u);
  }
}

TEST_F(PictureDialTest, ATemplateMayGiveItsOwnPictureListsButNotAnEmptyOne) {
  nlohmann::json templ = Template("gimmick001");
  auto& panel = templ["children"][0]["components"][0];
  // This list leaves out "m", so a single press leads from "s" straight to "l".
  panel["selectList1"] = {"brimvale9_gimmick001_bt_s", "brimvale9_gimmick001_bt_l"};
  // An empty list has no picture to show, so it is refused and the built-in list stays: one press
  // gives "m" as usual.
  panel["selectList2"] = nlohmann::json::array();
  LogCapture log;
  Open("gimmick001", templ);
  EXPECT_TRUE(log.Contains("field 'selectList2' is an empty list"));
  Tap("gimmick001", "Panel/Button1");
  Tap("gimmick001", "Panel/Button2");
  EXPECT_EQ(PictureOf("gimmick001", "Panel/Button1"), "brimvale9_gimmick001_bt_l");
  EXPECT_EQ(PictureOf("gimmick001", "Panel/Button2"), "brimvale9_gimmick001_bt_m");
}

TEST_F(PictureDialTest, APictureMissingFromTheBundleIsLoggedAndTheStateStillReadsRight) {
  nlohmann::json templ = Template("gimmick017");
  // The second picture is one that the bundle does not hold.
  templ["children"][0]["components"][0]["selectList1"] = {"brimvale9_gimmick017_bt_d", "brimvale9_gimmick017_bt_x"};
  LogCapture log;
  Open("gimmick017", templ);
  Tap("gimmick017", "Panel/Button1");
  EXPECT_TRUE(log.Contains("'brimvale9_gimmick017_bt_x' is not in ab_brimvale9_sprite"));
  // The button takes on the name even though no image was found. The next press reads that name as
  // index 1 and wraps to "d"; without it the picture would count as the first and the button would
  // stay on "x".
  EXPECT_EQ(PictureOf("gimmick017", "Panel/Button1"), "brimvale9_gimmick017_bt_x");
  Tap("gimmick017", "Panel/Button1");
  EXPECT_EQ(PictureOf("gimmick017", "Panel/Button1"), "brimvale9_gimmick017_bt_d");
}

}  // namespace
}  // namespace velmora::test
