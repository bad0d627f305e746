/*
 * Plays scripted pointer states through InputGestureManager and checks which receiver is called,
 * in what order and with what GestureInfo. The fixture installs ScriptedPointer as the input
 * service; a test queues states first, then steps the engine, which uses one state per frame. On a
 * down the manager asks the registered receivers in order, and the first to accept gets the calls
 * up to the end of that gesture. Receivers write into one shared journal, so calls to different
 * receivers can be compared as a single sequence.
 */
#include "input/input_gesture_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/game_gesture_manager.h"
#include "input/home_gesture_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/text.h"
#include "scripted_pointer.h"

namespace velmora {
namespace {

using testing::ScriptedPointer;

// Writes "<name>:<event>" for every call into a shared journal.
class RecordingReceiver : public InputGesture {
 public:
  // The journal is held by reference and must outlive the receiver. The fixed accepts answer is
  // enough to steer which receiver gets a gesture.
  RecordingReceiver(std::string name, int order, std::vector<std::string>& journal, bool accepts = true)
      : name_(std::move(name)), order_(order), journal_(journal), accepts_(accepts) {}

  int Order() const override { return order_; }
  bool IsGestureProcess(const GestureInfo&) override { return accepts_; }
  void OnGestureDown(const GestureInfo& g) override { Note("down", g); }
  void OnGestureUp(const GestureInfo& g) override { Note("up", g); }
  void OnGestureDrag(const GestureInfo& g) override { Note("drag", g); }
  void OnGestureFlick(const GestureInfo& g) override { Note("flick", g); }

  // A copy of the newest info, so a test can read it after the call has returned.
  GestureInfo last;

 private:
  void Note(const char* event, const GestureInfo& g) {
    journal_.push_back(name_ + ":" + event);
    last = g;
  }
  std::string name_;
  int order_;
  std::vector<std::string>& journal_;
  bool accepts_;
};

// Ties the receiver's life to a GameObject, so that destroying the object removes a receiver the
// manager still has registered. The plain recording receivers are locals of the tests and live
// until their scope ends.
class ReceiverComponent : public Component, public RecordingReceiver {
 public:
  explicit ReceiverComponent(std::vector<std::string>& journal) : RecordingReceiver("comp", 0, journal) {}
};

class GestureTest : public ::testing::Test {
 protected:
  // The manager is reached through a shared instance, so that is reset along with the engine. The
  // services point at this fixture's pointer, which is why TearDown must uninstall them before the
  // fixture goes.
  void SetUp() override {
    Engine::Reset();
    InputGestureManager::ResetInstance();
    services.input = &pointer;
    Backend::Install(services);
  }
  void TearDown() override {
    // The scene is cleared while the scripted input is still installed, so components being torn
    // down still have a backend.
    Engine::Reset();
    Backend::Uninstall();
  }

  InputGestureManager& MakeManager() {
    GameObject* object = GameObject::Create("GestureManager");
    // The GameObject owns the component, so the returned reference must not be used after the next
    // Engine::Reset.
    return *object->AddComponent<InputGestureManager>();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) Engine::Step();
  }
  // A mouse press at `from`, held over `path` one frame per point, released at the last point.
  void MouseStroke(Vector2 from, const std::vector<Vector2>& path) {
    pointer.MouseDown(from);
    // The path needs at least one point, since back() is undefined on an empty vector. The
    // condition i + 1 < size leaves out the last point, which is the release.
    for (size_t i = 0; i + 1 < path.size(); ++i) pointer.MouseHeld(path[i]);
    pointer.MouseUp(path.back());
    // One press, size - 1 held frames and one release make size + 1 frames; a path of two points
    // takes three.
    Run(static_cast<int>(path.size()) + 1);
  }

  ScriptedPointer pointer;
  BackendServices services;
  std::vector<std::string> journal;
};

TEST_F(GestureTest, RegistrationKeepsOrderAndRegistrationOrderForTies) {
  InputGestureManager& manager = MakeManager();
  // Lower orders come first, which gives b (0), d (3), then a and c, which share 5 and keep the
  // order in which they were registered.
  RecordingReceiver a("a", 5, journal), b("b", 0, journal), c("c", 5, journal), d("d", 3, journal);
  for (InputGesture* r : std::vector<InputGesture*>{&a, &b, &c, &d}) manager.RegisterGesture(r);
  manager.RegisterGesture(&a);  // twice: still once

  std::vector<InputGesture*> order;
  for (const auto& r : manager.gestures) order.push_back(r.receiver);
  EXPECT_EQ(order, (std::vector<InputGesture*>{&b, &d, &a, &c}));

  EXPECT_TRUE(manager.UnregisterGesture(&d));
  // The return value tells whether something was removed, so a repeated call is harmless but
  // reports false.
  EXPECT_FALSE(manager.UnregisterGesture(&d));
  EXPECT_EQ(manager.gestures.size(), 3u);
}

TEST_F(GestureTest, FirstAcceptingReceiverInOrderGetsTheWholeGesture) {
  struct Case {
    bool firstAccepts;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {true, {"zero:down", "zero:drag", "zero:drag", "zero:up"}},
      {false, {"five:down", "five:drag", "five:drag", "five:up"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstAccepts);
    // The receivers of the previous case are already out of scope, so the old manager must go
    // before another frame runs.
    Engine::Reset();
    InputGestureManager::ResetInstance();
    journal.clear();
    InputGestureManager& manager = MakeManager();
    RecordingReceiver five("five", 5, journal), zero("zero", 0, journal, c.firstAccepts);
    // five is registered first, yet zero is asked first because of its lower order. When zero
    // refuses, five gets the gesture from its down onwards. The three frames have no movement, so
    // no flick follows.
    manager.RegisterGesture(&five);
    manager.RegisterGesture(&zero);
    MouseStroke({10, 10}, {{10, 10}, {10, 10}});
    EXPECT_EQ(journal, c.expected);
    EXPECT_FALSE(manager.IsProcessing());
  }
}

TEST_F(GestureTest, NoReceiverAcceptingMeansNothingIsCalled) {
  InputGestureManager& manager = MakeManager();
  RecordingReceiver no("no", 0, journal, false);
  manager.RegisterGesture(&no);
  // The pointer moves and is released, so down, drag and up would all show if the refusal were
  // ignored.
  MouseStroke({1, 1}, {{2, 2}, {3, 3}});
  EXPECT_TRUE(journal.empty());
}

TEST_F(GestureTest, MouseTapDeliversDownAndDragInOneFrameThenUp) {
  InputGestureManager& manager = MakeManager();
  RecordingReceiver r("r", 0, journal);
  manager.RegisterGesture(&r);

  pointer.MouseDown({100, 200});
  Run(1);
  // A mouse press gives its first drag in the same frame, unlike a touch, whose began frame gives
  // only a down.
  EXPECT_EQ(journal, (std::vector<std::string>{"r:down", "r:drag"}));
  EXPECT_TRUE(r.last.IsDown);
  EXPECT_TRUE(r.last.IsDrag);
  EXPECT_EQ(r.last.ScreenPosition, Vector3(100, 200, 0));
  EXPECT_EQ(r.last.DeltaPosition, Vector3::Zero());

  pointer.MouseUp({130, 240});
  Run(1);
  // The release moves the pointer by 130 - 100 = 30 and 240 - 200 = 40 since the last frame, yet
  // the up is the final call and no flick follows.
  EXPECT_EQ(journal.back(), "r:up");
  EXPECT_TRUE(r.last.IsUp);
  EXPECT_FALSE(r.last.IsDrag);
  EXPECT_EQ(r.last.DeltaPosition, Vector3(30, 40, 0));
  EXPECT_EQ(r.last.ScreenPosition, Vector3(130, 240, 0));
}

TEST_F(GestureTest, DragMeasuresDurationAndDisplacementOverTheTrace) {
  InputGestureManager& manager = MakeManager();
  RecordingReceiver r("r", 0, journal);
  manager.RegisterGesture(&r);
  pointer.MouseDown({0, 0});
  pointer.MouseHeld({10, 0});
  pointer.MouseHeld({25, 5});
  Run(3);
  // DragDistance spans the stroke from (0, 0), while DeltaPosition covers just the last frame: 25
  // - 10 = 15 and 5 - 0 = 5. DeltaTime counts three frames, the press included.
  EXPECT_EQ(r.last.DragDistance, Vector3(25, 5, 0));
  EXPECT_EQ(r.last.DeltaPosition, Vector3(15, 5, 0));
  EXPECT_NEAR(r.last.DeltaTime, 3.0 / 60.0, 1e-6);
}

TEST_F(GestureTest, TraceKeepsOnlyTheNewestPositions) {
  InputGestureManager& manager = MakeManager();
  RecordingReceiver r("r", 0, journal);
  manager.RegisterGesture(&r);
  pointer.MouseDown({0, 0});
  // With the press, 31 positions go in, x 0 to 30. The limit of 20 leaves 11 to 30, so the
  // distance is 30 - 11 = 19 and the time 20 frames, although the pointer has moved 30 in 31
  // frames.
  for (int i = 1; i <= 30; ++i) pointer.MouseHeld({static_cast<float>(i), 0});
  Run(31);
  ASSERT_EQ(manager.tracePositionQueue.size(), 20u);
  ASSERT_EQ(manager.traceTimeQueue.size(), 20u);
  EXPECT_EQ(manager.tracePositionQueue.front(), Vector3(11, 0, 0));
  EXPECT_EQ(r.last.DragDistance, Vector3(19, 0, 0));  // newest minus oldest held
  EXPECT_NEAR(r.last.DeltaTime, 20.0 / 60.0, 1e-6);
}

TEST_F(GestureTest, WithoutTraceDurationAndDisplacementAccumulate) {
  InputGestureManager& manager = MakeManager();
  // Switched off before the first frame, so the whole stroke is handled the same way.
  manager.IsTrace = false;
  RecordingReceiver r("r", 0, journal);
  manager.RegisterGesture(&r);
  pointer.MouseDown({0, 0});
  pointer.MouseHeld({10, 0});
  pointer.MouseHeld({30, 0});
  Run(3);
  // With two positions kept, the queue alone would give 30 - 10 = 20; the full 30 comes from
  // adding up the steps.
  EXPECT_EQ(manager.TraceQueryCount, 2);
  EXPECT_EQ(manager.tracePositionQueue.size(), 2u);
  // Per frame the two-point trace vector is added: 0, then 10, then 20.
  EXPECT_EQ(r.last.DragDistance, Vector3(30, 0, 0));
  EXPECT_NEAR(r.last.DeltaTime, 3.0 / 60.0, 1e-6);
}

TEST_F(GestureTest, TraceVectorOffsetsFollowTheRules) {
  InputGestureManager& manager = MakeManager();
  // The x values are 0, 1, 4, 9, 16 and 25. Their uneven gaps make an index that is off by one
  // show up as a wrong difference.
  for (int i = 0; i < 6; ++i) manager.tracePositionQueue.push_back({static_cast<float>(i * i), 0});
  struct Case {
    int start, end;
    float expected;
  };
  // start counts forward from the oldest position, end counts back from the newest. So {0, 2}
  // means indexes 0 and 5 - 2 = 3, giving 9 - 0 = 9. {4, 3} means indexes 4 and 2, which are put
  // in order first: 16 - 4 = 12, not -12.
  const Case cases[] = {
      {0, 0, 25},    // newest minus oldest
      {1, 0, 24},    // 25 - 1
      {-3, 0, 25},   // negative start counts from the oldest
      {9, 0, 0},     // start past the end is the newest
      {0, 2, 9},     // end two back from the newest
      {0, 9, 25},    // end before the oldest falls back to the newest
      {4, 3, 12},    // crossed offsets (4 and 2): the later minus the earlier
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "," + std::to_string(c.end));
    EXPECT_EQ(manager.GetTraceVector(c.start, c.end).x, c.expected);
  }
  manager.tracePositionQueue.clear();
  // With no positions the answer is a zero vector, not a read from an empty queue.
  EXPECT_EQ(manager.GetTraceVector(0, 0), Vector3::Zero());
}

TEST_F(GestureTest, FlickOnlyWhenTheEndOfTheSwipeFollowsItsDirection) {
  struct Case {
    const char* name;
    std::vector<Vector2> path;
    bool flick;
  };
  // Both strokes that turn still finish to the right of their start, so the overall displacement
  // alone would let them pass. Their last steps go left or straight up, which only a comparison of
  // the end with the whole can tell. Without movement there is no direction to compare.
  const std::vector<Case> cases = {
      {"straight swipe", {{10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}, {70, 0}, {80, 0}}, true},
      {"slightly curved swipe", {{10, 0}, {20, 0}, {30, 1}, {40, 2}, {50, 4}, {60, 6}, {70, 8}, {80, 10}}, true},
      {"turns back at the end", {{10, 0}, {20, 0}, {30, 0}, {40, 0}, {30, 0}, {20, 0}, {10, 0}, {5, 0}}, false},
      {"turns sideways at the end",
       {{10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}, {70, 0}, {80, 0}, {90, 0}, {100, 0},
        {100, 20}, {100, 40}, {100, 60}, {100, 80}},
       false},
      {"no movement", {{0, 0}, {0, 0}, {0, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    InputGestureManager::ResetInstance();
    journal.clear();
    InputGestureManager& manager = MakeManager();
    RecordingReceiver r("r", 0, journal);
    manager.RegisterGesture(&r);
    MouseStroke({0, 0}, c.path);
    // The test stops here on an empty journal, because back() below would be undefined.
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back() == "r:flick", c.flick);
    // A flick is reported after the up, so the up is second from the end when there is a flick and
    // last when there is none.
    EXPECT_EQ(journal[journal.size() - (c.flick ? 2 : 1)], "r:up");
  }
}

class TouchGestureTest : public GestureTest {
 protected:
  // The base set-up is called explicitly because this override replaces it. The flag then makes
  // these tests go through touches instead of the mouse.
  void SetUp() override {
    GestureTest::SetUp();
    pointer.touchSupported = true;
  }
  static Touch T(int id, Vector2 p, TouchPhase phase, Vector2 delta = {}) { return Touch{id, p, delta, phase}; }
};

TEST_F(TouchGestureTest, FollowsOneFingerAndIgnoresASecond) {
  InputGestureManager& manager = MakeManager();
  RecordingReceiver r("r", 0, journal);
  manager.RegisterGesture(&r);
  pointer.Touches({T(0, {10, 10}, TouchPhase::Began)});
  pointer.Touches({T(0, {12, 10}, TouchPhase::Moved, {2, 0}), T(1, {300, 300}, TouchPhase::Began)});
  // Finger 1 now comes first in the list, so taking the first entry would jump to x 310; the
  // finger has to be matched by its id.
  pointer.Touches({T(1, {310, 300}, TouchPhase::Moved), T(0, {15, 10}, TouchPhase::Moved, {3, 0})});
  pointer.Touches({T(1, {320, 300}, TouchPhase::Moved), T(0, {15, 10}, TouchPhase::Ended)});
  Run(4);
  // A short straight drag is a flick too: only the direction counts.
  EXPECT_EQ(journal, (std::vector<std::string>{"r:down", "r:drag", "r:drag", "r:up", "r:flick"}));
  EXPECT_EQ(r.last.ScreenPosition, Vector3(15, 10, 0));
  // After the release -1 stands for no followed finger. The distance kept is 15 - 12 = 3: it runs
  // from the first moved position, not from x 10 where the finger came down.
  EXPECT_EQ(manager.gestureInfo.TouchId, -1);
  EXPECT_EQ(manager.gestureInfo.DragDistance, Vector3(3, 0, 0));
}

TEST_F(TouchGestureTest, AfterAReleaseOnlyABeganTouchStartsAGesture) {
  InputGestureManager& manager = MakeManager();
  RecordingReceiver r("r", 0, journal);
  manager.RegisterGesture(&r);
  // Before any release finger 0 is followed in any phase; it is held, but no gesture was started.
  pointer.Touches({T(0, {50, 50}, TouchPhase::Moved)});
  Run(1);
  // The held finger sets IsDrag, but without a down no receiver has been chosen, so nobody is
  // called.
  EXPECT_TRUE(manager.gestureInfo.IsDrag);
  EXPECT_EQ(manager.gestureInfo.ScreenPosition, Vector3(50, 50, 0));
  EXPECT_TRUE(journal.empty());

  pointer.Touches({T(0, {50, 50}, TouchPhase::Ended)});
  pointer.Touches({T(4, {70, 70}, TouchPhase::Moved)});  // not followed: not the followed finger, not began
  Run(2);
  EXPECT_EQ(manager.gestureInfo.ScreenPosition, Vector3(50, 50, 0));
  EXPECT_TRUE(journal.empty());

  pointer.Touches({T(4, {80, 80}, TouchPhase::Began)});
  Run(1);
  // A began touch is taken up whatever its id, and its first frame gives a down without a drag.
  EXPECT_EQ(manager.gestureInfo.TouchId, 4);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:down"}));
}

TEST_F(TouchGestureTest, TouchThatEndsRightAfterItBeganStillEndsTheGesture) {
  InputGestureManager& manager = MakeManager();
  RecordingReceiver r("r", 0, journal);
  manager.RegisterGesture(&r);
  // With no moved phase in between there is no drag call and no distance, hence no flick. The up
  // must still come, or the manager would stay busy with a finished gesture.
  pointer.Touches({T(0, {10, 10}, TouchPhase::Began)});
  pointer.Touches({T(0, {10, 10}, TouchPhase::Ended)});
  Run(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:down", "r:up"}));
  EXPECT_EQ(r.last.DragDistance, Vector3::Zero());
  EXPECT_FALSE(manager.IsProcessing());
}

TEST_F(GestureTest, ReceiverDestroyedDuringAGestureIsNotCalledAgain) {
  InputGestureManager& manager = MakeManager();
  GameObject* holder = GameObject::Create("Receiver");
  auto* receiver = holder->AddComponent<ReceiverComponent>(journal);
  manager.RegisterGesture(receiver);
  pointer.MouseDown({0, 0});
  Run(1);
  GameObject::Destroy(holder);
  // Flushing carries out the destruction now, so the receiver is gone before the next frame.
  Engine::FlushDestroys();
  pointer.MouseHeld({5, 0});
  pointer.MouseUp({9, 0});
  // Covers the held state, the release and one idle frame; none of them may reach the destroyed
  // receiver.
  Run(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"comp:down", "comp:drag"}));

  pointer.MouseDown({0, 0});  // and it is not offered the next gesture either
  Run(1);
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(GestureTest, RegistrationDuringAGestureWaitsForTheNextDown) {
  InputGestureManager& manager = MakeManager();
  RecordingReceiver late("late", -1, journal), r("r", 0, journal);
  manager.RegisterGesture(&r);
  pointer.MouseDown({0, 0});
  Run(1);
  // late sorts ahead of r, yet r was chosen at the down and keeps the gesture up to its release.
  manager.RegisterGesture(&late);
  pointer.MouseUp({0, 0});
  pointer.MouseDown({0, 0});
  Run(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:down", "r:drag", "r:up", "late:down", "late:drag"}));
}

TEST_F(GestureTest, SceneGestureManagersForwardToTheirSceneReceiverAndLog) {
  RecordingReceiver game("game", 0, journal), home("home", 0, journal);
  GameGestureManager::SetSceneReceiver([&game] { return &game; });
  HomeGestureManager::SetSceneReceiver([&home] { return &home; });
  LogCapture log;
  // The component acts as its own registered receiver and passes each call on to the scene
  // receiver that the function returns.
  auto* manager = GameObject::Create("GameGestureManager")->AddComponent<GameGestureManager>();
  ASSERT_EQ(manager->gestures.size(), 1u);  // itself
  MouseStroke({0, 0}, {{10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}});
  // Seven frames: the press gives the down and a first drag, five held frames give five more
  // drags, and the release gives the up and then the flick.
  EXPECT_EQ(journal, (std::vector<std::string>{"game:down", "game:drag", "game:drag", "game:drag", "game:drag",
                                               "game:drag", "game:drag", "game:up", "game:flick"}));
  for (const char* line : {"GameGestureManager:OnGestureDown", "GameGestureManager:OnGestureDrag",
                           "GameGestureManager:OnGestureUp", "GameGestureManager:OnGestureFlick"})
    EXPECT_TRUE(log.HasLine(line)) << line;

  // The home variant on the next scene: the old manager goes, the new one takes over.
  GameObject::Destroy(manager->gameObject());
  // The old manager must really be gone before the next one is added, so that Instance() can
  // return the new one.
  Engine::FlushDestroys();
  journal.clear();
  auto* homeManager = GameObject::Create("HomeGestureManager")->AddComponent<HomeGestureManager>();
  EXPECT_EQ(InputGestureManager::Instance(), homeManager);
  pointer.MouseDown({0, 0});
  Run(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"home:down", "home:drag"}));
  EXPECT_TRUE(log.HasLine("HomeGestureManager:OnGestureDown"));
  // Both functions capture locals of this test by reference, so they are cleared before those
  // locals go out of scope.
  GameGestureManager::SetSceneReceiver({});
  HomeGestureManager::SetSceneReceiver({});
}

TEST_F(GestureTest, SceneGestureManagerWithoutAReceiverOnlyLogs) {
  // An empty function stands for a scene without a receiver: the calls must be logged but not
  // passed on.
  GameGestureManager::SetSceneReceiver({});
  LogCapture log;
  GameObject::Create("GameGestureManager")->AddComponent<GameGestureManager>();
  pointer.MouseDown({0, 0});
  pointer.MouseUp({0, 0});
  Run(2);
  EXPECT_TRUE(log.HasLine("GameGestureManager:OnGestureUp"));
}

TEST_F(GestureTest, DebugOverlayShowsEveryValueWhileSwitchedOn) {
  InputGestureManager& manager = MakeManager();
  const std::vector<std::string> lines = manager.DebugOverlayLines();
  ASSERT_EQ(lines.size(), 8u);
  const char* names[] = {"ScreenPosition", "DeltaPosition", "IsDown",       "IsDrag",
                         "IsUp",           "DeltaTime",     "DragDistance", "processingGesture"};
  // rfind with position 0 can match only at the start of the line, so this tests the prefix and
  // leaves the values open.
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(lines[i].rfind(names[i], 0), 0u) << lines[i];
  EXPECT_EQ(lines[7], "processingGesture null");

  Run(1);
  EXPECT_EQ(manager.gameObject()->FindChild("GestureDebugOverlay"), nullptr);  // off: nothing is made
  manager.showDebug = true;
  RecordingReceiver r("r", 0, journal);
  manager.RegisterGesture(&r);
  pointer.MouseDown({10, 20});
  Run(1);
  GameObject* overlay = manager.gameObject()->FindChild("GestureDebugOverlay");
  ASSERT_NE(overlay, nullptr);
  // There is one child per line, in the order of DebugOverlayLines, so child 0 is the screen
  // position and child 7 the receiver state.
  ASSERT_EQ(overlay->childCount(), 8);
  const Text* first = overlay->GetChild(0)->GetComponent<Text>();
  const Text* last = overlay->GetChild(7)->GetComponent<Text>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(first->text, "ScreenPosition (10, 20, 0)");
  // The button is still held, so r has the gesture and the text is no longer null.
  EXPECT_EQ(last->text, "processingGesture live");
  // A larger y is higher up, so the first line stands above the second.
  EXPECT_GT(overlay->GetChild(0)->transform().position().y, overlay->GetChild(1)->transform().position().y);

  manager.showDebug = false;
  Run(1);
  // Switching off hides the overlay but keeps the object, so the pointer taken earlier is still
  // valid here.
  EXPECT_FALSE(overlay->activeSelf());
}

}  // namespace
}  // namespace velmora
