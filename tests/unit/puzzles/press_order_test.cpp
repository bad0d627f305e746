// Press-order buttons: the check only at the answer's length, the red flash and its timing, the identity of
// a button in 015, and a close forgetting the presses.

#include <gtest/gtest.h>

#include "puzzle_fixture.h"
#include "puzzles/press_order.h"

namespace velmora::test {
namespace {

using PressOrderTest = PuzzleTest;

// Takes the instance returned by Open. The panel pointer is good only until the next Open, which
// destroys that instance.
PressOrderPanel* PanelOf(GameObject* puzzle) { return puzzle->FindPath("Panel")->GetComponent<PressOrderPanel>(); }

// The answer is 2, 1, 3, 2, 3. This sequence is wrong from its first press, yet four presses must
// raise no flash.
TEST_F(PressOrderTest, AWrongSequenceIsOnlyReportedWhenItIsComplete) {
  PressOrderPanel* panel = PanelOf(Open("gimmick002"));
  Run("gimmick002", {{"Panel/Button1"}, {"Panel/Button2"}, {"Panel/Button3"}, {"Panel/Button2"}});
  EXPECT_FALSE(panel->blinkFlag);
  Tap("gimmick002", "Panel/Button3");
  EXPECT_TRUE(panel->blinkFlag);
  // The list is optional, so its presence is asserted before it is read; after a wrong try it is
  // present but empty.
  ASSERT_TRUE(panel->inputList.has_value());
  EXPECT_TRUE(panel->inputList->empty()) << "all five presses discarded";
}

// Only the seventh press differs from the answer 2, 1, 2, 1, 1, 2, 2. The second run follows
// without a wait, so if the flash swallowed a press the sequence would stay short and never solve.
TEST_F(PressOrderTest, AfterAWrongSeventhPressTheNextPressStartsANewSequence) {
  Open("gimmick006");
  Run("gimmick006", {{"Panel/Button2"}, {"Panel/Button1"}, {"Panel/Button2"}, {"Panel/Button1"}, {"Panel/Button1"},
                     {"Panel/Button2"}, {"Panel/Button1"}});
  EXPECT_EQ(host_.SoundCount("se_gimmick"), 0);
  // Presses during the flash count towards the new sequence.
  Run("gimmick006", {{"Panel/Button2"}, {"Panel/Button1"}, {"Panel/Button2"}, {"Panel/Button1"}, {"Panel/Button1"},
                     {"Panel/Button2"}, {"Panel/Button2"}});
  EXPECT_EQ(host_.SoundCount("se_gimmick"), 1);
}

TEST_F(PressOrderTest, TheFlashTogglesEveryPictureForHalfASecondThenShowsItPlain) {
  GameObject* puzzle = Open("gimmick002");
  Run("gimmick002", {{"Panel/Button1"}, {"Panel/Button1"}, {"Panel/Button1"}, {"Panel/Button1"}, {"Panel/Button1"}});
  // Button3 was not pressed, so its flashing shows that the whole panel takes part.
  Image* image = puzzle->FindPath("Panel/Button3")->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  const float start = Time::time();
  int toggles = 0;
  bool shown = image->enabled();
  float lastFlashFrame = start;
  // Watches for a full second, twice the length of the flash, to see the picture settle afterwards
  // as well.
  while (Time::time() - start < 1.0f) {
    if (PanelOf(puzzle)->blinkFlag) {
      EXPECT_EQ(image->color, PressOrderControl::kFlashColor);
      lastFlashFrame = Time::time();
    }
    if (image->enabled() != shown) ++toggles;
    shown = image->enabled();
    runner_->StepFrames(1);
  }
  EXPECT_NEAR(lastFlashFrame - start, 0.5f, 0.05f);
  // 0.5 / 0.07 is about 7.1, so seven toggles are expected, with one either way for frame timing.
  EXPECT_GE(toggles, 6);  // about every 0.07 s over 0.5 s
  EXPECT_LE(toggles, 8);
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(image->color, Color::White());
}

TEST_F(PressOrderTest, In015TheIdentityIsThePictureObjectsNameNotThePicture) {
  GameObject* puzzle = Open("gimmick015");
  for (int i = 1; i <= 6; ++i) {
    Image* picture = puzzle->FindPath("Panel/Button" + std::to_string(i) + "/Gimmick015Button" + std::to_string(i))
                         ->GetComponent<Image>();
    // All six buttons get the same picture, borrowed from another puzzle, so only the object names
    // can tell them apart.
    ShowControlPicture(*picture, "brimvale9_gimmick002_bt_u");
  }
  Run("gimmick015", {{"Panel/Button5"}, {"Panel/Button4"}, {"Panel/Button2"}, {"Panel/Button3"}, {"Panel/Button6"},
                     {"Panel/Button1"}});
  EXPECT_EQ(host_.SoundCount("se_gimmick"), 1);
}

TEST_F(PressOrderTest, ClosingForgetsThePresses) {
  Open("gimmick002");
  Run("gimmick002", {{"Panel/Button2"}, {"Panel/Button1"}, {"Panel/Button3"}});
  Close();
  Open("gimmick002");
  // If the three presses before the close were kept, these two would complete 2, 1, 3, 2, 3 and
  // solve the puzzle.
  Run("gimmick002", {{"Panel/Button2"}, {"Panel/Button3"}});
  EXPECT_EQ(host_.SoundCount("se_gimmick"), 0);
  // With 2, 3 already entered, the third press here completes 2, 3, 2, 1, 3, which is wrong and
  // dropped. The last two presses then only begin another sequence.
  Run("gimmick002", {{"Panel/Button2"}, {"Panel/Button1"}, {"Panel/Button3"}, {"Panel/Button2"}, {"Panel/Button3"}});
  EXPECT_EQ(host_.SoundCount("se_gimmick"), 0) << "the two presses before were a wrong sequence";
}

}  // namespace
}  // namespace velmora::test
