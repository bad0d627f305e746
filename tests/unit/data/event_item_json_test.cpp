// TouchEvent entries as content authors write them in templates.

#include "data/event_item_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/text.h"

namespace velmora {
namespace {

using nlohmann::json;

// What one entry came to: item is empty when the entry was refused, and warnings holds the
// messages in the order they were reported.
struct Read {
  std::optional<EventItem> item;
  std::vector<std::string> warnings;
};

// Passes a callback that collects the warnings, so tests can compare their exact text and number.
Read ReadEntry(const json& entry) {
  Read result;
  result.item = ReadEventItemFields(entry, [&](const std::string& message) { result.warnings.push_back(message); });
  return result;
}

TEST(EventTypeJson, EveryTypeByNameAndByNumber) {
  // Listed in the order of their numbers. The loop counts up from 0 and requires each enumerator
  // to match, so a type inserted in the middle of the enum fails here.
  const std::pair<const char*, EventType> types[] = {
      {"EVENT_NULL", EventType::EVENT_NULL},
      {"GET_ITEM", EventType::GET_ITEM},
      {"OBJECT_CHANGE_STATE", EventType::OBJECT_CHANGE_STATE},
      {"MOVE_MAIN_ROOM", EventType::MOVE_MAIN_ROOM},
      {"MOVE_SUB_ROOM", EventType::MOVE_SUB_ROOM},
      {"LOOK_SPARE", EventType::LOOK_SPARE},
      {"KEY_EVENT", EventType::KEY_EVENT},
      {"ITEM_CHANGE_STATE", EventType::ITEM_CHANGE_STATE},
      {"ITEM_SYNTHESIZE", EventType::ITEM_SYNTHESIZE},
      {"ITEM_CHANGE_SELF", EventType::ITEM_CHANGE_SELF},
      {"OBJECT_ACTION", EventType::OBJECT_ACTION},
      {"ITEM_DISASSEMBLE", EventType::ITEM_DISASSEMBLE},
      {"LOOK_GIMMICK", EventType::LOOK_GIMMICK},
      {"DISPLAY_MESSAGE", EventType::DISPLAY_MESSAGE},
  };
  // Catches a type that is counted in kEventTypeCount but has no row above.
  ASSERT_EQ(std::size(types), static_cast<std::size_t>(kEventTypeCount));
  int number = 0;
  for (const auto& [name, type] : types) {
    EXPECT_EQ(static_cast<int>(type), number);  // the numbers are part of the template format
    EXPECT_EQ(ReadEventType(json(name)), type) << name;
    EXPECT_EQ(ReadEventType(json(number)), type) << number;
    EXPECT_EQ(EventTypeName(type), name);
    const Read read = ReadEntry({{"eventType", name}, {"eventId", "x"}});
    ASSERT_TRUE(read.item.has_value()) << name;
    EXPECT_EQ(read.item->eventType, type);
    ++number;
  }
}

TEST(EventTypeJson, UnknownTypesAreRefused) {
  // Names must match in case and underscores. The numbers run from 0 to 13, so 14 is the first
  // past the end. 2 to the power 63 does not fit a signed 64-bit integer and must not wrap into
  // the range.
  for (const json& value : {json("get_item"), json("GETITEM"), json(""), json(14), json(-1), json(1.5),
                            json(true), json(nullptr), json::array({1}), json(std::uint64_t{1} << 63)}) {
    EXPECT_FALSE(ReadEventType(value).has_value()) << value.dump();
    const Read read = ReadEntry({{"eventType", value}});
    // An unknown type drops the whole entry, whereas a wrong value in another field costs only
    // that field. The single warning quotes the value as JSON, so a name appears in it with its
    // quotation marks.
    EXPECT_FALSE(read.item.has_value()) << value.dump();
    ASSERT_EQ(read.warnings.size(), 1u);
    EXPECT_EQ(read.warnings[0], "Unknown eventType " + value.dump() + "; entry skipped.");
  }
}

TEST(EventItemJson, ReadsEveryValueField) {
  const Read read = ReadEntry(json::parse(R"({
    "eventType": "KEY_EVENT", "eventId": "ke017", "eventIdSuffix": "_open", "eventRequirementId": "item012",
    "eventLockId": "ke002", "eventLockIdList": ["ke002", "gimmick003"], "eventChecked": true,
    "eventSeName": "se_switch1", "eventMessageType": 2,
    "eventMessageList": ["電気がついた。"], "eventMessageListEN": ["The light came on."],
    "eventLinkedObject1": "object057"})"));
  ASSERT_TRUE(read.item.has_value());
  // This covers eventLinkedObject1 too: the reader knows the field and does not warn, but leaves
  // it unset.
  EXPECT_TRUE(read.warnings.empty());
  const EventItem& item = *read.item;
  EXPECT_EQ(item.eventType, EventType::KEY_EVENT);
  EXPECT_EQ(item.eventId, "ke017");
  EXPECT_EQ(item.eventIdSuffix, "_open");
  EXPECT_EQ(item.eventRequirementId, "item012");
  EXPECT_EQ(item.eventLockId, "ke002");
  EXPECT_EQ(item.eventLockIdList, (std::vector<std::string>{"ke002", "gimmick003"}));
  EXPECT_TRUE(item.eventChecked);
  EXPECT_EQ(item.eventSeName, "se_switch1");
  EXPECT_EQ(item.eventMessageType, 2);
  EXPECT_EQ(item.eventMessageList, (std::vector<std::string>{"電気がついた。"}));
  EXPECT_EQ(item.eventMessageListEN, (std::vector<std::string>{"The light came on."}));
  EXPECT_FALSE(item.eventLinkedObject1);  // paths are the template loader's to resolve
}

// Messages no box could show (a damaged template): each is cut at a character and told; the event is kept.
TEST(EventItemJson, MessagesLongerThanAnyBoxAreCutAndTold) {
  // The character takes 3 bytes in UTF-8, so the loop stops at 1,000,002 bytes, and a cut between
  // characters leaves a length divisible by 3.
  std::string huge;
  while (huge.size() < 1'000'000) huge += "扉";
  LogCapture log;
  const Read read = ReadEntry(json{{"eventType", "KEY_EVENT"}, {"eventId", "ke017"},
                                   {"eventMessageList", {huge, "短い。"}}, {"eventMessageListEN", {huge}}});
  ASSERT_TRUE(read.item.has_value());
  for (const std::string* message : {&read.item->eventMessageList[0], &read.item->eventMessageListEN[0]}) {
    EXPECT_LE(message->size(), kMaxShownTextBytes);
    EXPECT_EQ(message->size() % 3, 0u) << "cut inside a character";
  }
  // The limit applies to each message by itself: the short one after the huge one is unchanged.
  EXPECT_EQ(read.item->eventMessageList[1], "短い。");
  EXPECT_TRUE(log.Contains("Event \"ke017\" message"));
}

TEST(EventItemJson, AbsentFieldsKeepDefaults) {
  // An empty object is a valid entry. No field is required, and without eventType the entry
  // becomes EVENT_NULL.
  const Read read = ReadEntry(json::object());
  ASSERT_TRUE(read.item.has_value());
  EXPECT_TRUE(read.warnings.empty());
  EXPECT_EQ(read.item->eventType, EventType::EVENT_NULL);
  EXPECT_EQ(read.item->eventId, "");
  EXPECT_TRUE(read.item->eventLockIdList.empty());
  EXPECT_FALSE(read.item->eventChecked);
  EXPECT_EQ(read.item->eventMessageType, 0);
}

TEST(EventItemJson, WrongFieldTypesAreWarnedAboutAndTheEntryKept) {
  struct Case {
    const char* key;
    json value;
    const char* warning;
  };
  // Each row adds one faulty field to a valid GET_ITEM entry. 2 to the power 40 is an integer but
  // needs more than 32 bits, so it gets the same warning as 1.5. One element that is not a string
  // condemns the whole list, and field names are case-sensitive, so "eventID" is unknown.
  const Case cases[] = {
      {"eventId", 17, "\"eventId\" should be a string; ignored."},
      {"eventChecked", "yes", "\"eventChecked\" should be true or false; ignored."},
      {"eventMessageType", 1.5, "\"eventMessageType\" should be an integer; ignored."},
      {"eventMessageType", std::int64_t{1} << 40, "\"eventMessageType\" should be an integer; ignored."},
      {"eventLockIdList", "ke002", "\"eventLockIdList\" should be a list of strings; ignored."},
      {"eventLockIdList", json::array({"ke002", 3}), "\"eventLockIdList\" should be a list of strings; ignored."},
      {"eventID", "ke001", "Unknown event field \"eventID\"; ignored."},
  };
  for (const Case& c : cases) {
    const Read read = ReadEntry({{"eventType", "GET_ITEM"}, {c.key, c.value}});
    ASSERT_TRUE(read.item.has_value()) << c.key;
    EXPECT_EQ(read.item->eventType, EventType::GET_ITEM);
    // Comparing with a list of one also rules out a second warning for the same field.
    EXPECT_EQ(read.warnings, std::vector<std::string>{c.warning}) << c.key;
  }
}

TEST(EventItemJson, AnEntryThatIsNoObjectIsRefused) {
  // Even an empty array is refused, although an empty object is accepted.
  for (const json& entry : {json("GET_ITEM"), json(1), json::array(), json(nullptr)}) {
    const Read read = ReadEntry(entry);
    EXPECT_FALSE(read.item.has_value());
    EXPECT_EQ(read.warnings, std::vector<std::string>{"An event entry must be an object; entry skipped."});
  }
}

}  // namespace
}  // namespace velmora
