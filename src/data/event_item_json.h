#pragma once
// Reading one TouchEvent entry from template JSON. Keys are the EventItem field names; "eventType" is a
// name ("GET_ITEM") or its number (1). The linked objects are paths that the template loader resolves,
// so they are left to the TouchEvent factory. See "TouchEvent" in docs/CONTRACTS.md.

#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "data/event_item.h"

namespace velmora {

inline constexpr std::array<std::string_view, 3> kEventLinkedObjectKeys = {"eventLinkedObject1", "eventLinkedObject2",
                                                                           "eventLinkedObject3"};

using EventItemWarning = std::function<void(const std::string& message)>;

// The type named or numbered by `value`; empty when it is neither a known name nor a number in 0..13.
std::optional<EventType> ReadEventType(const nlohmann::json& value);

// The entry's fields other than the linked objects. Absent fields keep their defaults (a missing
// "eventType" is EVENT_NULL); a field of the wrong type or an unknown key is warned about and ignored.
// Empty (with a warning) when the entry is not an object or its event type is unknown, since acting
// on a guessed type could do the wrong thing.
std::optional<EventItem> ReadEventItemFields(const nlohmann::json& entry, const EventItemWarning& warn);

}  // namespace velmora
