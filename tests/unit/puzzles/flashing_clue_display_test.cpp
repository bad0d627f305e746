// The flashing clue display: the flash order and moments of one cycle, each fade's shape, and the next cycle.

#include <gtest/gtest.h>

#include "effects/picture_color.h"
#include "puzzle_fixture.h"

namespace velmora::test {
namespace {

class FlashingClueDisplayTest : public PuzzleTest {
 protected:
  GameObject* OpenDisplay() {
    GameObject* display = TemplateLoader::Instantiate(Template("spare040"), nullptr, "spare040");
    // One frame lets the display run once before a test starts to measure time.
    runner_->StepFrames(1);
    return display;
  }
  // Pictures are numbered from 1 to 6; n must name one that exists, since the results are
  // dereferenced.
  static float Alpha(GameObject* display, int n) {
    return GetPictureColor(*display->FindPath("Picture" + std::to_string(n)))->a;
  }
};

TEST_F(FlashingClueDisplayTest, PicturesFlashInTheOrderOfTheButtonsAtOneSecondSteps) {
  LogCapture log;
  GameObject* display = OpenDisplay();
  const float start = Time::time();
  std::vector<std::pair<int, float>> flashes;  // picture, seconds after the start
  // Seven entries, so that the picture number serves as the index; entry 0 stays unused.
  std::vector<bool> fading(7, false);
  // 8.5 s takes in the start of the next cycle at about 8 s but not its first flash at about 9 s,
  // hence exactly six flashes below.
  while (Time::time() - start < 8.5f) {
    runner_->StepFrames(1);
    for (int n = 1; n <= 6; ++n) {
      const bool dimmed = Alpha(display, n) < 1.0f;
      // Only the change from full to dimmed counts, so a fade that spans many frames is recorded
      // once, at its first frame.
      if (dimmed && !fading[static_cast<std::size_t>(n)]) flashes.emplace_back(n, Time::time() - start);
      fading[static_cast<std::size_t>(n)] = dimmed;
    }
  }
  const std::vector<int> order = {5, 4, 2, 3, 6, 1};
  ASSERT_GE(flashes.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(flashes[i].first, order[i]);
    // The flash at index 0 is due after 1 s and the one at index 5 after 6 s.
    EXPECT_NEAR(flashes[i].second, static_cast<float>(i + 1), 0.05f) << "picture " << order[i];
  }
  // The shorter text is a prefix of the longer one, so equal results put picture 5 first among
  // these lines.
  EXPECT_EQ(log.Find("Update:ResetAnimation5"), log.Find("Update:ResetAnimation"));
  EXPECT_TRUE(log.HasLine("Update:ResetAnimationAll"));
  ASSERT_EQ(flashes.size(), 6u) << "the next cycle starts at about 8 s and flashes picture 5 one second later";
}

TEST_F(FlashingClueDisplayTest, AFlashFadesOutInSevenTenthsAndBackInTwoTenths) {
  GameObject* display = OpenDisplay();
  Seconds(1.0f);  // picture 5 starts
  Seconds(0.35f);
  // Half of the 0.7 s fade-out has passed.
  EXPECT_NEAR(Alpha(display, 5), 0.5f, 0.05f);
  Seconds(0.35f);
  EXPECT_LT(Alpha(display, 5), 0.1f);
  Seconds(0.1f);
  // 0.8 s into the flash, 0.1 s of the 0.2 s fade-in is done.
  EXPECT_NEAR(Alpha(display, 5), 0.5f, 0.1f);
  Seconds(0.15f);
  // At 0.95 s the flash, 0.9 s long in all, is over, and picture 4 is not due until 1 s.
  EXPECT_FLOAT_EQ(Alpha(display, 5), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(display, 4), 1.0f) << "no two flashes overlap";
}

TEST_F(FlashingClueDisplayTest, TheNextCycleStartsAgainWithPictureFive) {
  LogCapture log;
  GameObject* display = OpenDisplay();
  Seconds(8.1f);
  ASSERT_TRUE(log.HasLine("Update:ResetAnimationAll"));
  // The first cycle wrote the same lines, so they are dropped before the second is observed.
  log.Clear();
  // This reaches about 9.1 s: picture 5 has just begun to fade, and picture 4 would follow at
  // about 10 s.
  Seconds(1.0f);
  EXPECT_TRUE(log.HasLine("Update:ResetAnimation5"));
  EXPECT_FALSE(log.HasLine("Update:ResetAnimation4"));
  EXPECT_LT(Alpha(display, 5), 1.0f);
}

}  // namespace
}  // namespace velmora::test
