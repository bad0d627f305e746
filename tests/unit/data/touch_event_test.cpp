// TouchEvent lists built by the template loader: entries in order, linked objects by path, bad entries
// skipped with a line naming the template.

#include "data/touch_event.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/template_loader.h"

namespace velmora {
namespace {

// The engine is reset on both sides of a test so that neither objects nor registrations carry
// over. Registration follows the reset, since the loader finds a component by the type name in the
// template.
class TouchEventTemplate : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    RegisterDataComponents();
  }
  void TearDown() override { Engine::Reset(); }

  // Wraps the list in a small template: a root with object056, which carries the component, and
  // object057 as something to link to. Returns null when the root or the touched object is
  // missing, so tests check the result before use.
  static TouchEvent* Load(const nlohmann::json& eventItemList) {
    const nlohmann::json templ = {
        {"name", "spare016"},
        {"children",
         {{{"name", "object056"}, {"components", {{{"type", "TouchEvent"}, {"eventItemList", eventItemList}}}}},
          {{"name", "object057"}}}}};
    GameObject* root = TemplateLoader::Instantiate(templ, nullptr, "spare016");
    if (root == nullptr) return nullptr;
    GameObject* touched = root->FindChild("object056");
    return touched ? touched->GetComponent<TouchEvent>() : nullptr;
  }
};

TEST_F(TouchEventTemplate, EntriesKeepTheirOrderAndLinkTheirObjects) {
  LogCapture log;
  // A type may be given by name or by number; 13 comes out as DISPLAY_MESSAGE. The second entry is
  // dropped for its unknown type, while the fourth stays and merely loses its link.
  TouchEvent* touch = Load(nlohmann::json::parse(R"([
      {"eventType": "KEY_EVENT", "eventId": "ke017", "eventLinkedObject1": "object057"},
      {"eventType": "NO_SUCH_TYPE", "eventId": "ke018"},
      {"eventType": 13, "eventId": "me_d000036", "eventLinkedObject1": "", "eventLinkedObject2": "object057"},
      {"eventType": "GET_ITEM", "eventId": "item001", "eventLinkedObject1": "nowhere"}
  ])"));
  ASSERT_NE(touch, nullptr);
  ASSERT_EQ(touch->eventItemList.size(), 3u);
  // Link paths start at the template root, so "object057" reaches a sibling of the touched object.
  GameObject* linked = touch->gameObject()->parent()->FindChild("object057");

  const EventItem& keyEvent = touch->eventItemList[0];
  EXPECT_EQ(keyEvent.eventType, EventType::KEY_EVENT);
  EXPECT_EQ(keyEvent.eventId, "ke017");
  EXPECT_EQ(keyEvent.eventLinkedObject1.Get(), linked);
  EXPECT_FALSE(keyEvent.eventLinkedObject2);

  const EventItem& message = touch->eventItemList[1];
  EXPECT_EQ(message.eventType, EventType::DISPLAY_MESSAGE);
  EXPECT_FALSE(message.eventLinkedObject1);  // an empty path links nothing, not the template root
  EXPECT_EQ(message.eventLinkedObject2.Get(), linked);

  EXPECT_EQ(touch->eventItemList[2].eventId, "item001");
  EXPECT_FALSE(touch->eventItemList[2].eventLinkedObject1);

  // The log gives the position in the source list, where 1 is the unknown type. In the loaded
  // list, index 1 is already the message entry that came after it.
  const int skipped = log.Find("eventItemList[1]: Unknown eventType \"NO_SUCH_TYPE\"; entry skipped.");
  ASSERT_GE(skipped, 0);
  EXPECT_NE(log.Lines()[static_cast<std::size_t>(skipped)].text.find("spare016"), std::string::npos);
  EXPECT_TRUE(log.Contains("nowhere"));
}

TEST_F(TouchEventTemplate, AListThatIsNoArrayLoadsNoEvents) {
  LogCapture log;
  // nlohmann reads a braced pair with a string first as an object member, so this passes a bare
  // entry without the array around it.
  TouchEvent* touch = Load({{"eventType", "GET_ITEM"}});
  ASSERT_NE(touch, nullptr);
  EXPECT_TRUE(touch->eventItemList.empty());
  EXPECT_TRUE(log.Contains("\"eventItemList\" should be a list of event entries; no events loaded."));
}

}  // namespace
}  // namespace velmora
