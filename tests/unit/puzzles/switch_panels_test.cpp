// Switch panels: turning over, the off name given at creation, restore at the start, reset.

#include <gtest/gtest.h>

#include "persistence/preference_arrays.h"
#include "puzzle_fixture.h"

namespace velmora::test {
namespace {

using SwitchPanelTest = PuzzleTest;

// Names of pictures packed into the fixture's sprite bundle, compared with what PictureOf reports
// as shown.
constexpr const char* kOff = "brimvale9_gimmick007_bt_off";
constexpr const char* kOn = "brimvale9_gimmick007_bt_on";

TEST_F(SwitchPanelTest, TwoPressesBringASwitchBackToOff) {
  Open("gimmick007");
  Tap("gimmick007", "Panel/Switch2");
  EXPECT_EQ(PictureOf("gimmick007", "Panel/Switch2"), kOn);
  // The array counts from 0, so Switch2 is entry 1.
  EXPECT_TRUE(PreferenceArrays::GetBoolArray(prefs(), "brimvale9SGMK007")[1]);
  Tap("gimmick007", "Panel/Switch2");
  EXPECT_EQ(PictureOf("gimmick007", "Panel/Switch2"), kOff);
  // Turning the last switch off leaves thirteen stored false values, not a missing key.
  EXPECT_EQ(PreferenceArrays::GetBoolArray(prefs(), "brimvale9SGMK007"), std::vector<bool>(13, false));
}

TEST_F(SwitchPanelTest, EverySwitchStartsOffWhateverItsTemplatePicture) {
  nlohmann::json templ = Template("gimmick007");
  // The fifth child of the panel is Switch5; its template now shows the on picture.
  templ["children"][0]["children"][4]["components"][0]["sprite"] = kOn;
  Open("gimmick007", templ);
  EXPECT_EQ(PictureOf("gimmick007", "Panel/Switch5"), kOff);
  // Had the template picture counted as state, this press would turn the switch off instead of on.
  Tap("gimmick007", "Panel/Switch5");
  EXPECT_EQ(PictureOf("gimmick007", "Panel/Switch5"), kOn);
}

TEST_F(SwitchPanelTest, SwitchesLeftOnReopenOnAfterACloseAndARestart) {
  Open("gimmick007");
  Run("gimmick007", {{"Panel/Switch1"}, {"Panel/Switch13"}});
  // The first pass reopens with the same preference object; the second reads the file afresh, so
  // the values must have reached the disk.
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "restart" : "close and reopen");
    Close();
    if (restart) ReopenPreferences();
    Open("gimmick007");
    EXPECT_EQ(PictureOf("gimmick007", "Panel/Switch1"), kOn);
    EXPECT_EQ(PictureOf("gimmick007", "Panel/Switch2"), kOff);
    EXPECT_EQ(PictureOf("gimmick007", "Panel/Switch13"), kOn);
  }
  // Shows that a restored switch is really on, not merely drawn so, since one press turns it off.
  Tap("gimmick007", "Panel/Switch13");
  EXPECT_EQ(PictureOf("gimmick007", "Panel/Switch13"), kOff);
}

TEST_F(SwitchPanelTest, ResetTurnsEverySwitchOffAndTheNextOpeningShowsThemOff) {
  Open("gimmick011");
  Run("gimmick011", {{"Panel/Switch3"}, {"Panel/Switch12"}});
  // The reset button sits directly under the puzzle, not under Panel.
  Tap("gimmick011", "ResetButton");
  EXPECT_EQ(PictureOf("gimmick011", "Panel/Switch3"), "brimvale9_gimmick011_bt_off");
  EXPECT_FALSE(prefs().HasKey("brimvale9SGMK011"));
  Close();
  Open("gimmick011");
  EXPECT_EQ(PictureOf("gimmick011", "Panel/Switch12"), "brimvale9_gimmick011_bt_off");
}

TEST_F(SwitchPanelTest, TheOrderOfPressesDoesNotMatterOnlyThePattern) {
  Open("gimmick011");
  // The pattern is 3, 5, 8, 11 and 12. Switch1 is pressed twice and cancels itself out, so only
  // Switch3 is lacking after this run.
  Run("gimmick011", {{"Panel/Switch12"}, {"Panel/Switch1"}, {"Panel/Switch11"}, {"Panel/Switch8"}, {"Panel/Switch1"},
                     {"Panel/Switch5"}});
  EXPECT_EQ(host_.SoundCount("se_gimmick"), 0);
  Tap("gimmick011", "Panel/Switch3");
  EXPECT_EQ(host_.SoundCount("se_gimmick"), 1);
}

}  // namespace
}  // namespace velmora::test
