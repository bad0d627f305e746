// Pouring counters: the one-second pour with its sound, the counters, presses ignored while pouring or
// flashing, and the reset with the red flash after fifteen measures.

#include <gtest/gtest.h>

#include "puzzle_fixture.h"
#include "puzzle_scripts.h"
#include "puzzles/pouring_counters.h"

namespace velmora::test {
namespace {

// Both helpers look the panel up again on each call, because every Open destroys the old instance;
// a pointer kept across an Open would dangle.
class PouringCountersTest : public PuzzleTest {
 protected:
  brimvale9GimmickController013* panel() {
    return Find("gimmick013", "Panel")->GetComponent<brimvale9GimmickController013>();
  }
  // A counter that cannot be found reads "<missing>", so a broken template fails the comparison
  // instead of crashing.
  std::vector<std::string> Counts() {
    return {TextOf("gimmick013", "Panel/Count1"), TextOf("gimmick013", "Panel/Count2"),
            TextOf("gimmick013", "Panel/Count3")};
  }
};

TEST_F(PouringCountersTest, APourShowsThePictureOverTheContainerForOneSecond) {
  Open("gimmick013");
  EXPECT_EQ(Counts(), (std::vector<std::string>{"0", "0", "0"}));
  GameObject* pouring = Find("gimmick013", "Panel/Pouring");
  EXPECT_FALSE(pouring->activeSelf());
  // Taken before the tap, since a pour may move the picture sideways to its container but must
  // keep its height.
  const float pictureY = pouring->transform().position().y;
  Tap("gimmick013", "Panel/Pot3");
  EXPECT_TRUE(pouring->activeSelf());
  EXPECT_FLOAT_EQ(pouring->transform().position().x, Find("gimmick013", "Panel/Pot3")->transform().position().x);
  EXPECT_FLOAT_EQ(pouring->transform().position().y, pictureY);
  EXPECT_EQ(host_.SoundCount("se_water"), 1);
  EXPECT_EQ(Counts(), (std::vector<std::string>{"0", "0", "1"}));

  Tap("gimmick013", "Panel/Pot1");  // during the pour
  EXPECT_EQ(Counts(), (std::vector<std::string>{"0", "0", "1"}));
  EXPECT_EQ(host_.SoundCount("se_water"), 1);
  // 0.85 s and then 0.15 s make up the full second, so the picture is checked shortly before and
  // at the end of the pour.
  Seconds(0.85f);
  EXPECT_TRUE(pouring->activeSelf());
  Seconds(0.15f);
  EXPECT_FALSE(pouring->activeSelf());
}

// The script makes 4 + 3 + 4 = 11 pours and the tap the twelfth, giving 5, 3 and 4. SolvingScripts
// pours the same counts in another order.
TEST_F(PouringCountersTest, TheAnswerInAnyOrderSolvesAtTheEndOfTheTwelfthPour) {
  Open("gimmick013");
  Run("gimmick013", {{"Panel/Pot3", 4, kPour}, {"Panel/Pot2", 3, kPour}, {"Panel/Pot1", 4, kPour}});
  Tap("gimmick013", "Panel/Pot1");
  Seconds(0.9f);
  EXPECT_EQ(host_.SoundCount("se_gimmick"), 0);
  Seconds(0.2f);
  EXPECT_EQ(host_.SoundCount("se_gimmick"), 1);
  EXPECT_EQ(host_.SoundCount("se_water"), 12);
}

TEST_F(PouringCountersTest, FifteenMeasuresWithoutTheAnswerResetTheCountersWithARedFlash) {
  Open("gimmick013");
  // 6 + 8 = 14 measures. At the twelfth the counts are 6, 6 and 0, which is not the answer, and
  // counting simply goes on.
  Run("gimmick013", {{"Panel/Pot1", 6, kPour}, {"Panel/Pot2", 8, kPour}});
  Image* flash = Find("gimmick013", "Panel/Flash")->GetComponent<Image>();
  EXPECT_EQ(flash->color, brimvale9GimmickController013::kClearColor);
  Tap("gimmick013", "Panel/Pot3");  // the fifteenth
  Seconds(0.9f);
  EXPECT_EQ(Counts(), (std::vector<std::string>{"6", "8", "1"})) << "reset only after the pour";
  Seconds(0.15f);
  EXPECT_EQ(Counts(), (std::vector<std::string>{"0", "0", "0"}));
  EXPECT_TRUE(panel()->blinkFlag);
  // The flag is already up here; the flash gets one more frame before its colour is compared.
  runner_->StepFrames(1);
  EXPECT_EQ(flash->color, brimvale9GimmickController013::kFlashColor);

  Tap("gimmick013", "Panel/Pot2");  // during the flash
  EXPECT_EQ(Counts(), (std::vector<std::string>{"0", "0", "0"}));
  Seconds(0.5f);
  EXPECT_FALSE(panel()->blinkFlag);
  EXPECT_EQ(flash->color, brimvale9GimmickController013::kClearColor);
  // The picture must end clear but still enabled, not switched off by the flash.
  EXPECT_TRUE(flash->enabled());
  Tap("gimmick013", "Panel/Pot2");
  EXPECT_EQ(Counts(), (std::vector<std::string>{"0", "1", "0"}));
  EXPECT_EQ(host_.SoundCount("se_gimmick"), 0);
}

TEST_F(PouringCountersTest, EveryOpeningStartsFromZero) {
  Open("gimmick013");
  Tap("gimmick013", "Panel/Pot1");
  // Lets the pour finish, so that a completed measure is what the next opening has to forget.
  Seconds(kPour);
  Close();
  Open("gimmick013");
  EXPECT_EQ(Counts(), (std::vector<std::string>{"0", "0", "0"}));
}

}  // namespace
}  // namespace velmora::test
