#pragma once
// What touching an object does, one value per entry of its TouchEvent list. The numbers are fixed:
// templates may give a type by number as well as by name.

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

enum class EventType : std::int32_t {
  EVENT_NULL = 0,
  GET_ITEM = 1,
  OBJECT_CHANGE_STATE = 2,
  MOVE_MAIN_ROOM = 3,
  MOVE_SUB_ROOM = 4,
  LOOK_SPARE = 5,
  KEY_EVENT = 6,
  ITEM_CHANGE_STATE = 7,
  ITEM_SYNTHESIZE = 8,
  ITEM_CHANGE_SELF = 9,
  OBJECT_ACTION = 10,
  ITEM_DISASSEMBLE = 11,
  LOOK_GIMMICK = 12,
  DISPLAY_MESSAGE = 13,
};

inline constexpr std::int32_t kEventTypeCount = 14;

// "GET_ITEM" for EventType::GET_ITEM; "" for a value outside the list.
std::string_view EventTypeName(EventType type);
// The type of that exact (case-sensitive) name, or empty.
std::optional<EventType> EventTypeFromName(std::string_view name);
// The type of that number, or empty when it is outside 0..13.
std::optional<EventType> EventTypeFromValue(std::int64_t value);

}  // namespace velmora
