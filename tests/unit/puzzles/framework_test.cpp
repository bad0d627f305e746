// What every puzzle shares: solving with the exact answer, the unlock one second later and only once, near
// misses, a close during the delay (which unlocks at once), a new game, and the unlock steps with each
// puzzle's consequence.

#include <gtest/gtest.h>

#include <set>

#include "persistence/preference_arrays.h"
#include "persistence/preference_keys.h"
#include "persistence/stored_preferences.h"
#include "puzzle_fixture.h"
#include "puzzle_scripts.h"
#include "puzzles/puzzle_panel.h"

namespace velmora::test {
namespace {

// gtest takes the test's suffix from this, so a puzzle id may occur once per list and must hold
// only letters, digits and underscores.
std::string PuzzleName(const ::testing::TestParamInfo<PuzzleScript>& param) { return param.param.puzzle; }

class SolveTest : public PuzzleTest, public ::testing::WithParamInterface<PuzzleScript> {};

TEST_P(SolveTest, SolvesWithItsAnswerAndUnlocksOnceOneSecondLater) {
  const PuzzleScript& script = GetParam();
  // Drops the seven letters of "gimmick": "gimmick008" gives "008", the form the log lines use.
  const std::string number = script.puzzle.substr(7);
  const bool picture = number == "001" || number == "010" || number == "014" || number == "017";
  LogCapture log;
  Open(script.puzzle);
  Run(script.puzzle, script.steps);
  ASSERT_EQ(host_.SoundCount("se_gimmick"), 1);
  EXPECT_EQ(log.HasLine("GimmickController" + number + " チェックOK"), picture) << "picture dials only";
  // The time is read from the sound and not from the clock, because waits in the script may have
  // moved the clock on since the solve.
  const float solvedAt = host_.sounds.back().time;
  EXPECT_TRUE(host_.unlocks.empty()) << "the unlock waits for the delay";
  for (const std::string& key : script.keys) EXPECT_FALSE(prefs().HasKey(key)) << key << " removed on solving";

  // A press during the delay changes nothing and stores nothing.
  Tap(script.puzzle, script.steps.front().path);
  for (const std::string& key : script.keys) EXPECT_FALSE(prefs().HasKey(key));
  // Steps to 0.9 s after the solve wherever the clock stands: solved at 3.0 and now at 3.2, it
  // steps 0.7. The next 0.2 s then crosses the one-second mark.
  Seconds(solvedAt + 0.9f - Time::time());
  EXPECT_TRUE(host_.unlocks.empty());
  Seconds(0.2f);
  ASSERT_EQ(host_.unlocks.size(), 1u);
  EXPECT_EQ(host_.unlocks[0].what, script.puzzle);
  EXPECT_NEAR(host_.unlocks[0].time - solvedAt, 1.0f, 0.03f);
  EXPECT_EQ(log.HasLine("GimmickController" + number + " クリア"), picture);

  // Two more seconds and another press would bring out a repeated timer or a panel that solves
  // again.
  Seconds(2.0f);
  Tap(script.puzzle, script.steps.front().path);
  EXPECT_EQ(host_.unlocks.size(), 1u) << "exactly once";
  EXPECT_EQ(host_.SoundCount("se_gimmick"), 1);
}

INSTANTIATE_TEST_SUITE_P(Puzzles, SolveTest, ::testing::ValuesIn(SolvingScripts()),
                         PuzzleName);

class NearMissTest : public PuzzleTest, public ::testing::WithParamInterface<PuzzleScript> {};

// The 2 s wait is twice the unlock delay, so a wrongly accepted answer would have both sounded and
// unlocked by the time of the checks.
TEST_P(NearMissTest, StaysUnsolved) {
  const PuzzleScript& script = GetParam();
  Open(script.puzzle);
  Run(script.puzzle, script.steps);
  Seconds(2.0f);
  EXPECT_EQ(host_.SoundCount("se_gimmick"), 0);
  EXPECT_TRUE(host_.unlocks.empty());
}

INSTANTIATE_TEST_SUITE_P(Puzzles, NearMissTest, ::testing::ValuesIn(NearMissScripts()),
                         PuzzleName);

using FrameworkTest = PuzzleTest;

// FinishPendingSolve reports whether it had a solve to finish: false before the answer, true
// inside the delay, false once the unlock is out. The true call must unlock by itself, without the
// clock moving.
TEST_F(FrameworkTest, ClosingDuringTheDelayUnlocksAtOnceAndOnlyOnce) {
  GameObject* puzzle = Open("gimmick008");
  PuzzlePanel* panel = puzzle->FindPath("Panel")->GetComponent<PuzzlePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->FinishPendingSolve()) << "nothing solved yet";
  Run("gimmick008", {{"Panel/Dial1", 5}, {"Panel/Dial2", 2}, {"Panel/Dial3", 3}});
  ASSERT_EQ(host_.SoundCount("se_gimmick"), 1);
  Seconds(0.5f);
  // What the game does when the player closes the close-up within the second.
  EXPECT_TRUE(panel->FinishPendingSolve());
  ASSERT_EQ(host_.unlocks.size(), 1u);
  EXPECT_EQ(host_.unlocks[0].what, "gimmick008");
  // Hiding keeps the instance alive, so the panel pointer still holds for the last call, and the 2
  // s run well past the original delay.
  Close();
  Seconds(2.0f);
  EXPECT_FALSE(panel->FinishPendingSolve());
  EXPECT_EQ(host_.unlocks.size(), 1u) << "the delay does not unlock a second time";
}

TEST_F(FrameworkTest, EveryStoredPuzzleWritesOneOfTheKeysANewGameRemoves) {
  std::set<std::string> written;
  // Collects into a set the listed keys that are stored at this moment; called again after the
  // deletion to show that none is left.
  const auto remember = [&] {
    for (std::string_view key : PreferenceKeys::kPuzzleIntArrayKeys)
      if (prefs().HasKey(key)) written.insert(std::string(key));
    for (std::string_view key : PreferenceKeys::kPuzzleBoolArrayKeys)
      if (prefs().HasKey(key)) written.insert(std::string(key));
  };
  for (const PuzzleScript& script : SolvingScripts()) {
    if (script.keys.empty()) continue;
    Open(script.puzzle);
    // One press is meant to store the state without solving, since solving would remove the key
    // again.
    Tap(script.puzzle, script.steps.front().path);
    if (script.puzzle == "gimmick003") Seconds(kGlide);  // stored on arrival
    if (script.puzzle == "gimmick021") Tap(script.puzzle, "Panel/Number1");
    for (const std::string& key : script.keys) EXPECT_TRUE(prefs().HasKey(key)) << key;
  }
  remember();
  // The set holds nothing but listed keys, so equal sizes mean that each listed key was written by
  // some puzzle. A key added to the lists without a puzzle script that stores it fails here.
  EXPECT_EQ(written.size(), PreferenceKeys::kPuzzleIntArrayKeys.size() + PreferenceKeys::kPuzzleBoolArrayKeys.size());

  StoredPreferences::DeletePuzzleKeys(prefs());
  // Reading the file again shows that the deletion reached the disk and not just the store in
  // memory.
  ReopenPreferences();
  written.clear();
  remember();
  EXPECT_TRUE(written.empty());
  Open("gimmick001");
  EXPECT_EQ(PictureOf("gimmick001", "Panel/Button1"), "brimvale9_gimmick001_bt_s");
}

TEST_F(FrameworkTest, StoredStateIsDurableAtOnce) {
  Open("gimmick012");
  Tap("gimmick012", "Panel/Dial2");
  // A second store reads the file while the first is still open, so it sees nothing but what has
  // already been written out.
  Preferences fromFile(root_ / "persistent" / Preferences::kFileName);
  EXPECT_TRUE(fromFile.HasKey("brimvale9SGMK012")) << "every write is flushed";
}

TEST_F(FrameworkTest, TheStandInHostLogsTheUnlock) {
  // With no host set, Current() falls back to a host that just logs. TearDown clears the host too,
  // so nothing needs restoring.
  PuzzleHost::SetCurrent(nullptr);
  LogCapture log;
  PuzzleHost::Current().UnlockItem("gimmick004");
  EXPECT_TRUE(log.Contains("UnlockItem(gimmick004)"));
}

TEST_F(FrameworkTest, TemplateFieldsThePuzzleDoesNotTakeAreWarnedAndIgnored) {
  nlohmann::json templ = Template("gimmick004");
  // A single press on Dial6 would meet this answer if the field were taken; no unlock after 1.5 s
  // proves that it was ignored.
  templ["children"][0]["components"][0]["answerList"] = {0, 0, 0, 0, 0, 1};
  LogCapture log;
  Open("gimmick004", templ);
  EXPECT_TRUE(log.Contains("field 'answerList' is not a template field of this puzzle"));
  Tap("gimmick004", "Panel/Dial6");
  Seconds(1.5f);
  EXPECT_TRUE(host_.unlocks.empty());
}

TEST_F(FrameworkTest, ALayoutWithTheWrongNumberOfControlsIsLoggedAndStillWorks) {
  nlohmann::json templ = Template("gimmick008");
  // Index 2 is the third dial. The stored array still has one entry per answer position, and the
  // position without a dial stays 0: {0, 1, 0}.
  templ["children"][0]["children"].erase(2);  // two dials for a three-digit answer
  LogCapture log;
  Open("gimmick008", templ);
  EXPECT_TRUE(log.Contains("GimmickController008: the template has 2 controls where the answer has 3 positions"));
  Tap("gimmick008", "Panel/Dial2");
  EXPECT_EQ(PreferenceArrays::GetIntArray(prefs(), "brimvale9SGMK008"), (std::vector<int>{0, 1, 0}));
}

// GameClear differs from a solve by input: no sound, and the stored key stays. The freeze on
// presses and the one-second delay are the same, which is why the dial still reads 1 after a
// second tap.
TEST_F(FrameworkTest, GameClearSolvesWithoutSoundAndKeepsTheStoredKey) {
  GameObject* puzzle = Open("gimmick004");
  Tap("gimmick004", "Panel/Dial1");
  PuzzlePanel* panel = puzzle->FindPath("Panel")->GetComponent<PuzzlePanel>();
  ASSERT_NE(panel, nullptr);
  panel->GameClear();
  EXPECT_TRUE(panel->GetClearStatus());
  Tap("gimmick004", "Panel/Dial1");
  EXPECT_EQ(TextOf("gimmick004", "Panel/Dial1"), "1") << "presses are frozen";
  Seconds(1.1f);
  ASSERT_EQ(host_.unlocks.size(), 1u);
  EXPECT_TRUE(host_.sounds.empty());
  EXPECT_TRUE(prefs().HasKey("brimvale9SGMK004"));
}

TEST_F(FrameworkTest, TheClickDetectorOnlyLogsPresses) {
  GameObject* area = TemplateLoader::Instantiate(
      nlohmann::json::parse(R"({"name": "Area", "sizePx": [300, 300],
                                "components": [{"type": "EventTrigger"}, {"type": "GimmickClickDetector"}]})"),
      nullptr, "area");
  ASSERT_NE(area, nullptr);
  // One frame lets the new object start before the tap reaches it.
  runner_->StepFrames(1);
  LogCapture log;
  ASSERT_TRUE(runner_->TapObject("Area"));
  EXPECT_TRUE(log.HasLine("<color=red>GimmickClickDetector:OnPointerDown</color>"));
}

}  // namespace
}  // namespace velmora::test
