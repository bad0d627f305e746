/*
 * Turns one JSON object into an EventItem, sending complaints to an optional callback. The event
 * type is read first because a bad one rejects the whole entry. Unknown keys are then reported,
 * and a FieldReader copies the remaining fields one at a time, so a bad field costs just itself.
 * Message texts are bounded last, once the id that labels them is known.
 */
#include "data/event_item_json.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/text.h"

namespace velmora {
namespace {

using nlohmann::json;

// Must match the keys read in ReadEventItemFields: a key that is read but not listed here would
// take effect and still be reported as unknown.
constexpr std::array<std::string_view, 11> kValueKeys = {
    "eventType",     "eventId",      "eventIdSuffix",    "eventRequirementId", "eventLockId",       "eventLockIdList",
    "eventChecked",  "eventSeName",  "eventMessageType", "eventMessageList",   "eventMessageListEN"};

bool IsKnownKey(std::string_view key) {
  auto matches = [key](std::string_view known) { return known == key; };
  // Linked object keys count as known although they are not read here, which keeps them from being
  // reported.
  return std::any_of(kValueKeys.begin(), kValueKeys.end(), matches) ||
         std::any_of(kEventLinkedObjectKeys.begin(), kEventLinkedObjectKeys.end(), matches);
}

// Each reader leaves `out` untouched when the key is absent or of the wrong type (then with a warning).
class FieldReader {
 public:
  // Keeps references, so the entry and the callback must outlive the reader.
  FieldReader(const json& entry, const EventItemWarning& warn) : entry_(entry), warn_(warn) {}

  void Read(const char* key, std::string& out) const {
    if (const json* value = Find(key)) {
      if (value->is_string()) out = value->get<std::string>();
      else Wrong(key, "a string");
    }
  }
  void Read(const char* key, bool& out) const {
    if (const json* value = Find(key)) {
      if (value->is_boolean()) out = value->get<bool>();
      else Wrong(key, "true or false");
    }
  }
  void Read(const char* key, int& out) const {
    if (const json* value = Find(key)) {
      // The number must be written as an integer: 2 is taken, while 2.0 is parsed as floating
      // point and gets the warning.
      if (value->is_number_integer() && FitsInt(*value)) out = static_cast<int>(value->get<std::int64_t>());
      else Wrong(key, "an integer");
    }
  }
  void Read(const char* key, std::vector<std::string>& out) const {
    const json* value = Find(key);
    if (!value) return;
    // One item that is not a string rejects the whole list. An empty array passes and gives an
    // empty list.
    const bool allStrings = value->is_array() && std::all_of(value->begin(), value->end(),
                                                             [](const json& item) { return item.is_string(); });
    if (allStrings) out = value->get<std::vector<std::string>>();
    else Wrong(key, "a list of strings");
  }

 private:
  static bool FitsInt(const json& value) {
    // Compared as unsigned because a conversion to int64 could wrap: 18446744073709551615 would
    // become -1 and seem to fit.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
  }
  const json* Find(const char* key) const {
    auto it = entry_.find(key);
    return it == entry_.end() ? nullptr : &*it;
  }
  void Wrong(const char* key, const char* expected) const {
    // Calling an empty std::function throws, so a caller without a callback just gets no warnings.
    if (warn_) warn_(std::string("\"") + key + "\" should be " + expected + "; ignored.");
  }

  const json& entry_;
  const EventItemWarning& warn_;
};

void Warn(const EventItemWarning& warn, const std::string& message) {
  if (warn) warn(message);
}

}  // namespace

std::optional<EventType> ReadEventType(const json& value) {
  if (value.is_string()) return EventTypeFromName(value.get<std::string>());
  // Tested before the signed case because is_number_integer is also true for unsigned values. The
  // parser stores 13 as unsigned, which gives DISPLAY_MESSAGE, while 14 gives empty. Floating
  // point, boolean and other values fall through to the empty result at the end.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    return number < static_cast<std::uint64_t>(kEventTypeCount) ? EventTypeFromValue(static_cast<std::int64_t>(number))
                                                                : std::nullopt;
  }
  if (value.is_number_integer()) return EventTypeFromValue(value.get<std::int64_t>());
  return std::nullopt;
}

std::optional<EventItem> ReadEventItemFields(const json& entry, const EventItemWarning& warn) {
  if (!entry.is_object()) {
    Warn(warn, "An event entry must be an object; entry skipped.");
    return std::nullopt;
  }
  EventItem item;
  if (auto it = entry.find("eventType"); it != entry.end()) {
    const auto type = ReadEventType(*it);
    if (!type) {
      Warn(warn, "Unknown eventType " + it->dump() + "; entry skipped.");
      return std::nullopt;
    }
    item.eventType = *type;
  }
  // This pass only warns; a misspelt key does not stop the fields below from being read.
  for (const auto& [key, value] : entry.items()) {
    if (!IsKnownKey(key)) Warn(warn, "Unknown event field \"" + key + "\"; ignored.");
  }
  const FieldReader reader(entry, warn);
  reader.Read("eventId", item.eventId);
  reader.Read("eventIdSuffix", item.eventIdSuffix);
  reader.Read("eventRequirementId", item.eventRequirementId);
  reader.Read("eventLockId", item.eventLockId);
  reader.Read("eventLockIdList", item.eventLockIdList);
  reader.Read("eventChecked", item.eventChecked);
  reader.Read("eventSeName", item.eventSeName);
  reader.Read("eventMessageType", item.eventMessageType);
  reader.Read("eventMessageList", item.eventMessageList);
  reader.Read("eventMessageListEN", item.eventMessageListEN);
  // Has to follow the reading of eventId, which the label quotes; an entry without an id is
  // labelled with empty quotes.
  for (std::string& message : item.eventMessageList) BoundShownText(message, "Event \"" + item.eventId + "\" message");
  for (std::string& message : item.eventMessageListEN) BoundShownText(message, "Event \"" + item.eventId + "\" message");
  return item;
}

}  // namespace velmora
