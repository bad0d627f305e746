/*
 * Exercises the object tree: lookup by name and path, active state, sibling order, reparenting,
 * deferred destruction and component queries. SetUp builds the same small tree for each test on a
 * HeadlessRunner. Changes to the tree take effect at once, while Destroy only marks objects, which
 * go when a frame ends or Engine::FlushDestroys runs.
 */
#include "platform/game_object.h"

#include <gtest/gtest.h>

#include "backends/headless/headless_runner.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "probe_component.h"

namespace velmora {
namespace {

class GameObjectTest : public ::testing::Test {
 protected:
  // Root "Room" with children "Container" (child "Items") and "Door".
  void SetUp() override {
    // The raw pointers kept here do not own the objects. After a destruction has been carried out
    // they dangle, so tests that go that far check through Ref or by name.
    room = GameObject::Create("Room");
    container = GameObject::Create("Container", room);
    items = GameObject::Create("Items", container);
    door = GameObject::Create("Door", room);
  }
  std::vector<std::string> journal;  // outlives the runner, whose reset still reports OnDestroy
  HeadlessRunner runner;
  GameObject* room = nullptr;
  GameObject* container = nullptr;
  GameObject* items = nullptr;
  GameObject* door = nullptr;
};

TEST_F(GameObjectTest, FindsByChildPathNameAndRootPath) {
  EXPECT_EQ(room->FindPath("Container/Items"), items);
  EXPECT_EQ(room->FindPath("Container/Missing"), nullptr);
  // An empty path does not stand for the object itself.
  EXPECT_EQ(room->FindPath(""), nullptr);
  EXPECT_EQ(room->FindChild("Door"), door);
  EXPECT_EQ(room->FindChild("Items"), nullptr);  // direct children only
  // A bare name is searched at any depth, while a name with slashes is followed from a root; the
  // leading slash is optional.
  EXPECT_EQ(GameObject::Find("Items"), items);
  EXPECT_EQ(GameObject::Find("Room/Container/Items"), items);
  EXPECT_EQ(GameObject::Find("/Room/Door"), door);
  EXPECT_EQ(items->path(), "Room/Container/Items");
}

TEST_F(GameObjectTest, GlobalFindSkipsInactiveButChildPathDoesNot) {
  container->SetActive(false);
  // Items has its own flag on, but an inactive ancestor is enough to hide it from the global
  // search.
  EXPECT_EQ(GameObject::Find("Items"), nullptr);
  EXPECT_EQ(GameObject::Find("Room/Container/Items"), nullptr);
  // Starting from an object already at hand is the way to reach inactive ones, for example to
  // switch them on.
  EXPECT_EQ(room->FindPath("Container/Items"), items);
}

TEST_F(GameObjectTest, ActiveInHierarchyFollowsEveryAncestor) {
  room->SetActive(false);
  // activeSelf is the object's own flag and does not change with its ancestors; activeInHierarchy
  // combines the flags up to the root.
  EXPECT_TRUE(items->activeSelf());
  EXPECT_FALSE(items->activeInHierarchy());
  room->SetActive(true);
  container->SetActive(false);
  EXPECT_FALSE(items->activeInHierarchy());
  EXPECT_TRUE(door->activeInHierarchy());
}

TEST_F(GameObjectTest, SiblingOrderMovesAndClamps) {
  GameObject* window = GameObject::Create("Window", room);
  // Reads the children anew on each call, so every move is checked against the full order.
  auto names = [&] {
    std::string out;
    for (const auto& c : room->children()) out += c->name() + " ";
    return out;
  };
  EXPECT_EQ(names(), "Container Door Window ");
  container->SetAsLastSibling();
  EXPECT_EQ(names(), "Door Window Container ");
  EXPECT_EQ(container->GetSiblingIndex(), 2);
  window->SetSiblingIndex(0);
  EXPECT_EQ(names(), "Window Door Container ");
  // Indices past either end are clamped, not refused: 99 becomes the last place and -5 the first.
  door->SetSiblingIndex(99);
  EXPECT_EQ(names(), "Window Container Door ");
  door->SetSiblingIndex(-5);
  EXPECT_EQ(names(), "Door Window Container ");
}

TEST_F(GameObjectTest, GetChildOutOfRangeLogsAndReturnsNull) {
  LogCapture log;
  EXPECT_EQ(room->GetChild(1), door);
  // Room has two children, so 2 is the first index past the end. Unlike SetSiblingIndex, GetChild
  // does not clamp.
  EXPECT_EQ(room->GetChild(2), nullptr);
  EXPECT_EQ(room->GetChild(-1), nullptr);
  EXPECT_TRUE(log.Contains("out of range"));
}

TEST_F(GameObjectTest, ReparentingKeepsWorldPlacementWhenAsked) {
  room->transform().localPosition = {1.0f, 2.0f, 0.0f};
  room->transform().localScale = {2.0f, 2.0f};
  room->transform().localRotationZ = 90.0f;
  items->transform().localPosition = {1.0f, 0.0f, 0.0f};
  const Vector3 before = items->transform().position();
  EXPECT_NEAR(before.x, 1.0f, 1e-5f);  // (1, 0) scaled by 2, turned 90 degrees, moved by (1, 2)
  EXPECT_NEAR(before.y, 4.0f, 1e-5f);

  // The second argument asks for the world position to be kept, so the local values are worked out
  // again for the new parent.
  items->SetParent(door, true);
  EXPECT_EQ(items->parent(), door);
  const Vector3 after = items->transform().position();
  EXPECT_NEAR(after.x, before.x, 1e-4f);
  EXPECT_NEAR(after.y, before.y, 1e-4f);

  // A null parent turns the object into a root of the active scene, where FindRoot can see it.
  items->SetParent(nullptr, false);
  EXPECT_EQ(items->parent(), nullptr);
  EXPECT_EQ(items->scene(), &SceneManager::ActiveScene());
  EXPECT_EQ(SceneManager::ActiveScene().FindRoot("Items"), items);
}

TEST_F(GameObjectTest, ReparentingUnderOwnDescendantIsRefused) {
  LogCapture log;
  // Accepting this would close a loop, Room to Container to Items and back to Room, cut off from
  // any root. The call changes nothing on either side.
  room->SetParent(items);
  EXPECT_EQ(room->parent(), nullptr);
  EXPECT_EQ(items->parent(), container);
  EXPECT_TRUE(log.Contains("descendant"));
}

TEST_F(GameObjectTest, DestroyIsDeferredToTheEndOfTheFrame) {
  items->AddComponent<testing::Probe>(&journal, "items");
  // These references can still be asked after the objects are gone, which the raw pointers cannot.
  Ref<GameObject> containerRef = container->ref();
  Ref<GameObject> itemsRef = items->ref();

  GameObject::Destroy(container);
  EXPECT_TRUE(containerRef);  // still there until the frame ends
  EXPECT_EQ(room->FindPath("Container/Items"), items);
  // Marking spreads to the whole subtree at once, though only the container was passed to Destroy.
  EXPECT_TRUE(items->isDestroying());
  GameObject::Destroy(container);  // twice is harmless

  runner.StepFrames(1);
  EXPECT_FALSE(containerRef);
  EXPECT_FALSE(itemsRef);
  EXPECT_TRUE(itemsRef.WasDestroyed());
  // Door is the child that remains.
  EXPECT_EQ(room->childCount(), 1);
  EXPECT_EQ(GameObject::Find("Items"), nullptr);
  // Destroyed objects take no more steps; OnDestroy ran once.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "items.OnDestroy"), 1);
  // The probe was awake during the stepped frame, but the mark kept it from being updated.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "items.Update"), 0);
}

TEST_F(GameObjectTest, DestroyingParentAndChildInOneFrameRunsOnDestroyOnce) {
  items->AddComponent<testing::Probe>(&journal, "items");
  GameObject::Destroy(items);
  // Items is now due twice, by itself and as part of Room, and must still be taken down once.
  GameObject::Destroy(room);
  // Carries out the removals without a frame, so neither Start nor Update enters the journal.
  Engine::FlushDestroys();
  EXPECT_EQ(journal, (std::vector<std::string>{"items.Awake", "items.OnDestroy"}));
  EXPECT_EQ(SceneManager::ActiveScene().rootCount(), 0);
}

TEST_F(GameObjectTest, ComponentQueriesRespectInactiveObjects) {
  auto* onItems = items->AddComponent<testing::Probe>(&journal, "a");
  auto* onDoor = door->AddComponent<testing::Probe>(&journal, "b");
  EXPECT_EQ(room->GetComponentInChildren<testing::Probe>(), onItems);
  EXPECT_EQ(room->GetComponentsInChildren<testing::Probe>().size(), 2u);
  container->SetActive(false);
  // Inactive branches are skipped by default, so the search moves on to the door; passing true
  // brings them back in.
  EXPECT_EQ(room->GetComponentInChildren<testing::Probe>(), onDoor);
  EXPECT_EQ(room->GetComponentInChildren<testing::Probe>(true), onItems);
  // The upward search includes the object it starts from, and finds it here even though Container
  // is inactive.
  EXPECT_EQ(items->GetComponentInParent<testing::Probe>(), onItems);
  EXPECT_EQ(onItems->GetComponent<testing::Probe>(), onItems);
}

}  // namespace
}  // namespace velmora
