/*
 * Pins down when the engine calls Awake, Start, Update, OnDestroy and the pause events on
 * components. Probe components write each call into the journal, and the tests advance the runner
 * frame by frame. They mostly compare the journal as a whole, so an extra or misplaced call fails
 * just as a missing one does.
 */
#include <gtest/gtest.h>

#include <functional>

#include "backends/headless/headless_runner.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "probe_component.h"

namespace velmora {
namespace {

using testing::Probe;
using Journal = std::vector<std::string>;

// Runs a test-supplied action on its first Update.
class Once : public Component {
 public:
  explicit Once(std::function<void()> action) : action_(std::move(action)) {}
  void Update() override {
    // The exchange empties action_ before the call is made, so a later Update finds nothing to
    // run, while the function being called stays alive as a temporary.
    if (action_) std::exchange(action_, nullptr)();
  }

 private:
  std::function<void()> action_;
};

class ComponentLifecycleTest : public ::testing::Test {
 protected:
  Journal journal;  // outlives the runner, whose reset still reports OnDestroy
  HeadlessRunner runner;
};

TEST_F(ComponentLifecycleTest, AwakeAtOnceStartBeforeFirstUpdateThenUpdatesInCreationOrder) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  b->AddComponent<Probe>(&journal, "b1");
  a->AddComponent<Probe>(&journal, "a1");
  b->AddComponent<Probe>(&journal, "b2");
  // Order follows the creation of components, not of objects: b1 comes first although A was
  // created before B.
  EXPECT_EQ(journal, (Journal{"b1.Awake", "a1.Awake", "b2.Awake"}));
  journal.clear();

  // Both new phases show here: the first frame runs every waiting Start before the first Update,
  // and the second frame has updates only.
  runner.StepFrames(2);
  EXPECT_EQ(journal, (Journal{"b1.Start", "a1.Start", "b2.Start", "b1.Update", "a1.Update", "b2.Update", "b1.Update",
                              "a1.Update", "b2.Update"}));
}

TEST_F(ComponentLifecycleTest, InactiveObjectsWaitForActivationAndStopUpdating) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent);
  parent->SetActive(false);
  // The child's own active flag is on; the inactive parent alone holds Awake back.
  child->AddComponent<Probe>(&journal, "c");
  runner.StepFrames(1);
  EXPECT_TRUE(journal.empty());

  // Awake runs inside this call, without waiting for a frame.
  parent->SetActive(true);
  EXPECT_EQ(journal, (Journal{"c.Awake"}));
  runner.StepFrames(1);
  EXPECT_EQ(journal, (Journal{"c.Awake", "c.Start", "c.Update"}));

  parent->SetActive(false);
  runner.StepFrames(2);
  parent->SetActive(true);  // Awake and Start happen once only
  runner.StepFrames(1);
  // The two frames spent inactive leave no trace, so the second Update comes from the last step.
  EXPECT_EQ(journal, (Journal{"c.Awake", "c.Start", "c.Update", "c.Update"}));
}

TEST_F(ComponentLifecycleTest, MovingUnderAnActiveParentWakesTheSubtree) {
  GameObject* shelf = GameObject::Create("Shelf");
  shelf->SetActive(false);
  GameObject* item = GameObject::Create("Item", shelf);
  item->AddComponent<Probe>(&journal, "item");
  GameObject* inventory = GameObject::Create("Inventory");
  // Item was never switched off itself, so leaving the inactive shelf is enough to make it active,
  // and Awake runs within SetParent.
  item->SetParent(inventory);
  EXPECT_EQ(journal, (Journal{"item.Awake"}));
}

TEST_F(ComponentLifecycleTest, DisabledComponentIsAwakeButNotStartedUntilEnabled) {
  auto* probe = GameObject::Create("A")->AddComponent<Probe>(&journal, "p");
  // Awake already ran inside AddComponent, so disabling can only hold back Start and Update.
  probe->SetEnabled(false);
  runner.StepFrames(2);
  EXPECT_EQ(journal, (Journal{"p.Awake"}));
  probe->SetEnabled(true);
  runner.StepFrames(1);
  EXPECT_EQ(journal, (Journal{"p.Awake", "p.Start", "p.Update"}));
}

TEST_F(ComponentLifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject* host = GameObject::Create("Host");
  // The new component joins the object while the engine is in the middle of its updates. It wakes
  // immediately, but its Start and first Update belong to the next frame.
  host->AddComponent<Once>([&] { host->AddComponent<Probe>(&journal, "late"); });
  runner.StepFrames(1);
  EXPECT_EQ(journal, (Journal{"late.Awake"}));
  runner.StepFrames(1);
  EXPECT_EQ(journal, (Journal{"late.Awake", "late.Start", "late.Update"}));
}

TEST_F(ComponentLifecycleTest, DestroyedComponentStopsAtOnceAndIsRemovedAtFrameEnd) {
  GameObject* host = GameObject::Create("Host");
  auto* probe = host->AddComponent<Probe>(&journal, "p");
  Ref<Probe> ref(probe);
  runner.StepFrames(1);
  journal.clear();

  Component::Destroy(probe);
  // Between Destroy and the end of the frame the reference still holds, yet GetComponent already
  // passes the component over.
  EXPECT_TRUE(ref);
  EXPECT_EQ(host->GetComponent<Probe>(), nullptr);
  runner.StepFrames(1);
  // The frame adds no Update before OnDestroy, because a component marked for destruction is
  // skipped.
  EXPECT_EQ(journal, (Journal{"p.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_TRUE(host->components().empty());
}

TEST_F(ComponentLifecycleTest, NeverAwakenedComponentGetsNoOnDestroy) {
  GameObject* host = GameObject::Create("Host");
  // Switched off before the component is added, so Awake never runs; OnDestroy is its counterpart
  // and is left out too.
  host->SetActive(false);
  host->AddComponent<Probe>(&journal, "p");
  GameObject::Destroy(host);
  runner.StepFrames(1);
  EXPECT_TRUE(journal.empty());
}

TEST_F(ComponentLifecycleTest, ApplicationEventsReachActiveObjectsOnly) {
  GameObject::Create("On")->AddComponent<Probe>(&journal, "on");
  GameObject* off = GameObject::Create("Off");
  off->AddComponent<Probe>(&journal, "off");
  // This probe has already woken, so its silence below comes from being inactive. The other one
  // gets the events before its Start, as no frame has run.
  off->SetActive(false);
  journal.clear();
  Engine::SendApplicationPause(true);
  Engine::SendApplicationPause(false);
  EXPECT_EQ(journal, (Journal{"on.Pause", "on.Resume"}));
}

}  // namespace
}  // namespace velmora
