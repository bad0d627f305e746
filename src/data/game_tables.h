#pragma once
// All eight text tables at once, as the game scene loads them at each start.

#include <string_view>

namespace velmora {

class GameTables {
 public:
  // Runs every table's InitProcess in the order stories, items, rooms, spares, gimmicks, objects,
  // hints, messages. A table whose text is missing is left empty (with its log line) and the rest
  // still load; false when any text was missing.
  static bool InitProcess(std::string_view titleId);
};

}  // namespace velmora
