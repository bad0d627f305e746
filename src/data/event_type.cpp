/*
 * Converts event types to and from their names and numbers through one array whose positions are
 * the enum values. A new type therefore needs its enum value, its name at the same position and a
 * higher kEventTypeCount together.
 */
#include "data/event_type.h"

#include <array>
#include <cstddef>

namespace velmora {
namespace {

// Indexed by value.
constexpr std::array<std::string_view, kEventTypeCount> kNames = {
    "EVENT_NULL",   "GET_ITEM",          "OBJECT_CHANGE_STATE", "MOVE_MAIN_ROOM",   "MOVE_SUB_ROOM",
    "LOOK_SPARE",   "KEY_EVENT",         "ITEM_CHANGE_STATE",   "ITEM_SYNTHESIZE",  "ITEM_CHANGE_SELF",
    "OBJECT_ACTION", "ITEM_DISASSEMBLE", "LOOK_GIMMICK",        "DISPLAY_MESSAGE",
};

}  // namespace

std::string_view EventTypeName(EventType type) {
  const auto value = static_cast<std::int32_t>(type);
  if (value < 0 || value >= kEventTypeCount) return {};
  return kNames[static_cast<std::size_t>(value)];
}

std::optional<EventType> EventTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<EventType>(i);
  }
  return std::nullopt;
}

std::optional<EventType> EventTypeFromValue(std::int64_t value) {
  // The test is made on the full 64 bits: narrowed first, 4294967297 would become 1 and pass as
  // GET_ITEM.
  if (value < 0 || value >= kEventTypeCount) return std::nullopt;
  return static_cast<EventType>(value);
}

}  // namespace velmora
