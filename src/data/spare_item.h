#pragma once
// One row of the "spares" table: a close-up view of part of a room.

#include <string>

namespace velmora {

struct SpareItem {
  std::string spareId;  // "spare" + three digits
  std::string spareDescriptionJP;
  std::string spareDescriptionEN;

  bool operator==(const SpareItem&) const = default;
};

}  // namespace velmora
