/*
 * Exercises the lookup and the duplicate handling of a singleton component through one empty
 * subclass. An instance can become known in two ways, by its Awake or by a call to Instance() that
 * searches for it, and the tests cover both orders. Destruction takes effect only when the runner
 * steps a frame, so each test steps before it looks at the result.
 */
#include "platform/singleton_component.h"

#include <gtest/gtest.h>

#include "backends/headless/headless_runner.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace velmora {
namespace {

class Manager : public SingletonComponent<Manager> {};

class SingletonComponentTest : public ::testing::Test {
 protected:
  // The remembered instance outlives a single test, so it is cleared before each one.
  void SetUp() override { Manager::ResetInstance(); }
  HeadlessRunner runner;
};

TEST_F(SingletonComponentTest, NoInstanceLogsTheTypeNameAndReturnsNull) {
  LogCapture log;
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_TRUE(log.HasLine("Manager is nothing"));
}

TEST_F(SingletonComponentTest, FindsAnInactiveInstanceAndRemembersIt) {
  GameObject* keeper = GameObject::Create("ClassKeeper");
  keeper->SetActive(false);  // Awake has not run, so nothing is remembered yet
  auto* manager = keeper->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), manager);
  // The lookup above already remembered the inactive one, so this newcomer is the duplicate and
  // must not replace it.
  GameObject::Create("Other")->AddComponent<Manager>();  // Awake: another one is remembered
  runner.StepFrames(1);
  EXPECT_EQ(Manager::Instance(), manager);
}

TEST_F(SingletonComponentTest, DuplicateIsDestroyedInAwake) {
  LogCapture log;
  auto* first = GameObject::Create("First")->AddComponent<Manager>();
  GameObject* second = GameObject::Create("Second");
  // A Ref turns false once its component is destroyed, which a raw pointer could not show.
  Ref<Manager> duplicate(second->AddComponent<Manager>());
  EXPECT_TRUE(log.Contains("another instance"));
  runner.StepFrames(1);
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(second->GetComponent<Manager>(), nullptr);
  EXPECT_EQ(Manager::Instance(), first);
}

TEST_F(SingletonComponentTest, DestroyedInstanceIsForgottenAndTheNextIsFound) {
  GameObject* a = GameObject::Create("A");
  a->AddComponent<Manager>();
  GameObject::Destroy(a);
  runner.StepFrames(1);
  {
    LogCapture log;
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_TRUE(log.HasLine("Manager is nothing"));
  }
  auto* b = GameObject::Create("B")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), b);
}

}  // namespace
}  // namespace velmora
