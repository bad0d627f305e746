/*
 * Runs small playthrough scripts against a HeadlessRunner and checks the ScriptResult, which holds
 * success or the failing line with a message. The scene is a Room with a DoorSwitch and a Door
 * child: a tap hides the door and plays a sound, so a script can see its own effect through the
 * expect commands. Syntax is checked for the whole script before the first frame runs; then
 * commands run in order until one fails. An optional callback answers verbs that belong to the
 * game.
 */
#include "backends/headless/playthrough_script.h"

#include <gtest/gtest.h>

#include "backends/headless/headless_runner.h"
#include "platform/audio_clip.h"
#include "platform/backend.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/time.h"

namespace velmora {
namespace {

// Hides the door when the pointer goes down over the centre of the screen, and plays a sound.
class DoorSwitch : public Component {
 public:
  void Update() override {
    if (!Input::GetMouseButtonDown(0)) return;
    // The result of FindChild is used at once, so this component needs an owner with a child named
    // Door.
    gameObject()->FindChild("Door")->SetActive(false);
    Backend::Audio().Play(channel_, AudioClip{"se_door", {}}, 1.0f, false);
  }

 private:
  int channel_ = AudioService::NewChannel();
};

class PlaythroughScriptTest : public ::testing::Test {
 protected:
  // GoogleTest constructs the fixture, and with it the runner, before it calls SetUp, so the scene
  // is made after the runner exists.
  void SetUp() override {
    GameObject* room = GameObject::Create("Room");
    room->AddComponent<DoorSwitch>();
    GameObject::Create("Door", room);
  }
  HeadlessRunner runner;
};

TEST_F(PlaythroughScriptTest, RunsEngineCommandsAndHandsTheRestToTheGame) {
  std::vector<std::string> asked;
  const ScriptResult result = PlaythroughScript::RunText(R"(
# open the door
lang Japanese
expect-active Room/Door
wait 0.5
tap Room      # the room's centre is the screen's centre
expect-inactive Room/Door
expect-sound se_door
expect-flag ke002 true
)", runner, [&](const ScriptCommand& c) -> std::optional<std::string> {
    // at() throws when an argument is missing, so this handler suits only verbs with two or more
    // arguments.
    asked.push_back(c.verb + " " + c.args.at(0) + " " + c.args.at(1));
    // An empty optional means the game has no complaint; result.ok below depends on it.
    return std::nullopt;
  });
  EXPECT_TRUE(result.ok) << result.line << ": " << result.message;
  EXPECT_TRUE(Backend::IsJapanese());
  EXPECT_EQ(Time::frameCount(), 32);  // 30 frames of waiting, then down and up
  EXPECT_EQ(asked, (std::vector<std::string>{"expect-flag ke002 true"}));
}

struct BadLine {
  const char* script;
  int line;
  const char* reason;
};

TEST_F(PlaythroughScriptTest, BadLinesFailBeforeAnythingRuns) {
  for (const BadLine& c : {BadLine{"frames 2\nwait soon", 2, "'wait' needs seconds"},
                           BadLine{"wait 100000", 1, "from 0 to 600"},
                           BadLine{"frames 1.5", 1, "whole number"},
                           BadLine{"\n\ntap-at 10", 3, "takes 2 argument"},
                           BadLine{"drag 1 2 3 x", 1, "not 'x'"},
                           BadLine{"tap", 1, "an object path"},
                           BadLine{"lang Klingon", 1, "Japanese or English"}}) {
    const ScriptResult result = PlaythroughScript::RunText(c.script, runner);
    EXPECT_FALSE(result.ok) << c.script;
    EXPECT_EQ(result.line, c.line) << c.script;
    EXPECT_NE(result.message.find(c.reason), std::string::npos) << c.script << " -> " << result.message;
  }
  EXPECT_EQ(Time::frameCount(), 0);
}

TEST_F(PlaythroughScriptTest, FirstFailingCommandStopsTheRun) {
  struct Case {
    const char* script;
    int line;
    const char* reason;
  };
  // The cases share one scene. The failed tap in the first presses nothing, so for the next two
  // the door is still active and no sound has been played. No callback is passed, so the last verb
  // has no taker.
  for (const Case& c : {Case{"frames 1\ntap Nowhere\nframes 5", 2, "nothing to tap at 'Nowhere'"},
                        Case{"expect-inactive Room/Door", 1, "is active"},
                        Case{"expect-sound se_door", 1, "was not played"},
                        Case{"expect-room bg_game01_01", 1, "unknown command 'expect-room'"}}) {
    const ScriptResult result = PlaythroughScript::RunText(c.script, runner);
    EXPECT_FALSE(result.ok) << c.script;
    EXPECT_EQ(result.line, c.line) << c.script;
    EXPECT_NE(result.message.find(c.reason), std::string::npos) << c.script << " -> " << result.message;
  }
}

TEST_F(PlaythroughScriptTest, EachSoundIsCountedOnce) {
  const ScriptResult result = PlaythroughScript::RunText("tap Room\nexpect-sound se_door\nexpect-sound se_door", runner);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.line, 3);
}

}  // namespace
}  // namespace velmora
