/*
 * Derives a substitute room id by text alone, leaving the check that the room exists to the
 * caller's `known`.
 */
#include "game/saved_room_fallback.h"

#include <cctype>

namespace velmora {
namespace {

constexpr std::string_view kRoomPrefix = "bg_game";

// The cast is needed because std::isdigit is undefined for negative char values, which non-ASCII
// bytes can give.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string SavedRoomFallback::FirstRoomOfFloor(std::string_view roomName) {
  // Guarantees two characters for floor[0] and floor[1]; anything after them is ignored, so
  // "bg_game03" passes too.
  if (!roomName.starts_with(kRoomPrefix) || roomName.size() < kRoomPrefix.size() + 2) return {};
  const std::string_view floor = roomName.substr(kRoomPrefix.size(), 2);
  if (!IsDigit(floor[0]) || !IsDigit(floor[1])) return {};
  return std::string(kRoomPrefix) + std::string(floor) + "_01";
}

std::string SavedRoomFallback::Choose(std::span<const std::string> savedNames,
                                      const std::function<bool(std::string_view)>& known, std::string_view cell) {
  // Order is priority: a name with no floor or an unknown first room just yields to the next.
  for (const std::string& name : savedNames) {
    const std::string first = FirstRoomOfFloor(name);
    if (!first.empty() && known(first)) return first;
  }
  return std::string(cell);
}

}  // namespace velmora
