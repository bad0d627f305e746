/*
 * Checks that DelayMethod runs a callback once, after a wait counted in scaled game time and tied
 * to an owner component. Callbacks append to ran or are missing from it, which shows both order
 * and number, and the runner supplies time in frames of 1/60 s.
 */
#include "platform/delay.h"

#include <gtest/gtest.h>

#include "backends/headless/headless_runner.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/time.h"

namespace velmora {
namespace {

// Has no behaviour; it exists to own delayed routines.
class Host : public Component {};

class DelayTest : public ::testing::Test {
 protected:
  HeadlessRunner runner;
  // Members are initialised in declaration order, so the runner has to stand above this line,
  // which already creates an engine object.
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  std::vector<std::string> ran;
};

TEST_F(DelayTest, RunsOnceInDueOrderWithTiesInStartOrder) {
  DelayMethod(*host, 0.3f, [&] { ran.push_back("0.3"); });
  DelayMethod(*host, 0.2f, [&] { ran.push_back("0.2 first"); });
  DelayMethod(*host, 0.2f, [&] { ran.push_back("0.2 second"); });
  DelayMethod(*host, 0.0f, [&] { ran.push_back("0"); });
  // Even a wait of zero is not served inside DelayMethod; it takes the next frame.
  runner.StepFrames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"0"}));
  runner.StepFrames(11);  // 0.2 s = 12 frames of 1/60 s
  EXPECT_EQ(ran.size(), 3u);
  runner.StepFrames(6);   // 0.3 s = 18 frames
  EXPECT_EQ(ran, (std::vector<std::string>{"0", "0.2 first", "0.2 second", "0.3"}));
  // Half a second more shows that finished routines neither repeat nor stay in the pending list.
  runner.StepFrames(30);
  EXPECT_EQ(ran.size(), 4u);
  EXPECT_EQ(DelayedRoutines::pendingCount(), 0u);
}

TEST_F(DelayTest, WaitsInScaledGameTime) {
  Time::SetTimeScale(0.5f);
  DelayMethod(*host, 0.5f, [&] { ran.push_back("done"); });
  // At half speed, 0.5 s of game time takes one second of frames, so 59 are one too few.
  runner.StepFrames(59);
  EXPECT_TRUE(ran.empty());
  runner.StepFrames(1);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(DelayTest, PausedTimeHoldsRoutines) {
  DelayMethod(*host, 0.1f, [&] { ran.push_back("done"); });
  Time::SetTimeScale(0.0f);
  runner.StepFrames(60);
  EXPECT_TRUE(ran.empty());
  Time::SetTimeScale(1.0f);
  // The paused second counted for nothing: the full 0.1 s, 6 frames, is still needed.
  runner.StepFrames(6);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(DelayTest, DiesWithItsOwnerButNotWithAnInactiveOwner) {
  Host* other = GameObject::Create("Other")->AddComponent<Host>();
  DelayMethod(*host, 0.1f, [&] { ran.push_back("host"); });
  DelayMethod(*other, 0.1f, [&] { ran.push_back("other"); });
  host->gameObject()->SetActive(false);
  // The object goes at the end of the first frame, well before its routine is due in the sixth.
  // Deactivating the other owner does not stop its routine.
  GameObject::Destroy(other->gameObject());
  runner.StepFrames(10);
  EXPECT_EQ(ran, (std::vector<std::string>{"host"}));
}

TEST_F(DelayTest, RoutineStartedByARoutineWaitsForALaterFrame) {
  DelayMethod(*host, 0.0f, [&] {
    ran.push_back("outer");
    // Waiting for a later frame keeps a routine that restarts itself with no delay from holding
    // one frame forever.
    DelayMethod(*host, 0.0f, [&] { ran.push_back("inner"); });
  });
  runner.StepFrames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"outer"}));
  runner.StepFrames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(DelayTest, NegativeOrNonFiniteWaitRunsNextRound) {
  DelayMethod(*host, -1.0f, [&] { ran.push_back("negative"); });
  // Comparisons with NaN are false, so an unadjusted NaN due time would never count as reached.
  DelayMethod(*host, std::numeric_limits<float>::quiet_NaN(), [&] { ran.push_back("nan"); });
  runner.StepFrames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"negative", "nan"}));
}

}  // namespace
}  // namespace velmora
