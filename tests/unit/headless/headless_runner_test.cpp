/*
 * Drives HeadlessRunner with scripted taps, drags, time steps and device calls, and checks what
 * game code would see of them. PointerLog sits in the scene as an ordinary component, so a
 * scripted input shows up only once a frame has run and its Update has read it from Input.
 * Comparing its whole event list catches missing, extra and reordered events alike. Audio and
 * device calls go in through Backend and are read back from the runner's own records.
 */
#include "backends/headless/headless_runner.h"

#include <gtest/gtest.h>

#include "platform/audio_clip.h"
#include "platform/backend.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/time.h"

namespace velmora {
namespace {

// Notes, each frame, what the input state says, with the pointer in world units.
class PointerLog : public Component {
 public:
  std::vector<std::string> events;
  Vector2 lastWorld;
  void Update() override {
    if (Input::GetBackKeyDown()) events.push_back("back");
    for (int i = 0; i < Input::touchCount(); ++i) {
      const Touch t = Input::GetTouch(i);
      // The names are indexed by the numeric value of the phase, so their order must match the
      // TouchPhase enumerators.
      static const char* kPhases[] = {"began", "moved", "stationary", "ended", "canceled"};
      events.push_back(std::string("touch ") + kPhases[static_cast<int>(t.phase)]);
      lastWorld = Camera::Main().ScreenToWorldPoint(t.position).xy();
    }
    if (Input::GetMouseButtonDown(0)) Note("down");
    if (Input::GetMouseButtonUp(0)) Note("up");
  }

 private:
  void Note(const char* what) {
    events.push_back(what);
    lastWorld = Camera::Main().ScreenToWorldPoint(Input::mousePosition()).xy();
  }
};

class HeadlessRunnerTest : public ::testing::Test {
 protected:
  HeadlessRunner runner;
  // Members are built in declaration order, so the runner exists before this object is created;
  // keep the runner first.
  PointerLog* pointer = GameObject::Create("Input")->AddComponent<PointerLog>();
};

TEST_F(HeadlessRunnerTest, TapByPathHitsTheObjectCentreThroughTheInputPath) {
  GameObject* room = GameObject::Create("BaseRoom");
  room->transform().localPosition = {1.0f, 0.0f, 0.0f};
  GameObject* drawer = GameObject::Create("object012", room);
  // The world position is the sum of both offsets: x is 1.0 + 0.5 = 1.5 and y is 0 - 2 = -2.
  drawer->transform().localPosition = {0.5f, -2.0f, 0.0f};

  ASSERT_TRUE(runner.TapObject("BaseRoom/object012"));
  EXPECT_EQ(pointer->events, (std::vector<std::string>{"down", "up"}));
  EXPECT_NEAR(pointer->lastWorld.x, 1.5f, 1e-3f);
  EXPECT_NEAR(pointer->lastWorld.y, -2.0f, 1e-3f);
}

TEST_F(HeadlessRunnerTest, TapByPathRefusesMissingHiddenAndOffScreenObjects) {
  GameObject::Create("Hidden")->SetActive(false);
  GameObject::Create("FarAway")->transform().localPosition = {40.0f, 0.0f, 0.0f};
  for (const char* path : {"Nowhere", "Hidden", "FarAway"}) {
    // A fresh capture for each path keeps a message about an earlier path from satisfying the
    // check.
    LogCapture log;
    EXPECT_FALSE(runner.TapObject(path)) << path;
    EXPECT_TRUE(log.Contains(path)) << path;
  }
  EXPECT_TRUE(pointer->events.empty());
}

TEST_F(HeadlessRunnerTest, TouchModeReportsPhasesAndTheBackKey) {
  runner.input().SetTouchMode(true);
  runner.Drag({100.0f, 100.0f}, {300.0f, 100.0f}, 1);
  // The finger is already up, so this idle frame must add no event before the back key.
  runner.StepFrames(1);
  runner.PressBack();
  EXPECT_EQ(pointer->events, (std::vector<std::string>{"touch began", "touch moved", "touch ended", "back"}));
}

TEST_F(HeadlessRunnerTest, HeldPointerIsStationaryBetweenScriptedSteps) {
  runner.input().SetTouchMode(true);
  runner.PointerDown({10.0f, 10.0f});
  // Three events for two stepped frames show that PointerDown runs a frame of its own.
  runner.StepFrames(2);
  EXPECT_EQ(pointer->events, (std::vector<std::string>{"touch began", "touch stationary", "touch stationary"}));
  LogCapture log;
  runner.PointerUp({10.0f, 10.0f});
  runner.PointerUp({10.0f, 10.0f});  // a second release is a scripting slip, not an input
  EXPECT_TRUE(log.Contains("pointer up without a pointer down"));
  EXPECT_EQ(pointer->events.back(), "touch ended");
}

TEST_F(HeadlessRunnerTest, StepsFixedFramesAndGameSeconds) {
  runner.StepFrames(3);
  EXPECT_EQ(Time::frameCount(), 3);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
  // Half a second at 1/60 s is 30 frames, so the count goes from 3 to 33 and the clock to 33 / 60
  // = 0.55 s.
  runner.StepSeconds(0.5f);
  EXPECT_EQ(Time::frameCount(), 33);
  EXPECT_NEAR(Time::time(), 0.55f, 1e-4f);
}

TEST_F(HeadlessRunnerTest, AudioIsRecordedAndDeviceAnswersAsSet) {
  AudioService& audio = Backend::Audio();
  const int channel = AudioService::NewChannel();
  audio.Play(channel, AudioClip{"se_gimmick", {}}, 0.8f, false);
  // The second clip takes over the same channel, but both starts stay on record. The stop then
  // names bgm_main, the clip the channel held last.
  audio.Play(channel, AudioClip{"bgm_main", {}}, 1.0f, true);
  EXPECT_TRUE(audio.IsPlaying(channel));
  audio.Stop(channel);
  EXPECT_FALSE(audio.IsPlaying(channel));
  EXPECT_EQ(runner.audio().PlayedClips(), (std::vector<std::string>{"se_gimmick", "bgm_main"}));
  const AudioEvent& music = runner.audio().events()[1];
  EXPECT_TRUE(music.loop);
  EXPECT_FLOAT_EQ(music.volume, 1.0f);
  EXPECT_EQ(runner.audio().events().back().kind, AudioEvent::Kind::Stop);
  EXPECT_EQ(runner.audio().events().back().clip, "bgm_main");

  EXPECT_FALSE(Backend::IsJapanese());
  runner.SetLanguage("Japanese");
  EXPECT_TRUE(Backend::IsJapanese());
  EXPECT_TRUE(Backend::Device().OpenURL("https://example.invalid/store"));
  EXPECT_EQ(runner.device().openedUrls.size(), 1u);
}

}  // namespace
}  // namespace velmora
