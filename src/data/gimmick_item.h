#pragma once
// One row of the "gimmicks" table: a puzzle's description and the message shown when it is solved.

#include <string>

namespace velmora {

struct GimmickItem {
  std::string gimmickId;  // "gimmick" + three digits
  std::string gimmickDescriptionJP;
  std::string gimmickDescriptionEN;
  std::string gimmickUnlockMessageJP;
  std::string gimmickUnlockMessageEN;

  bool operator==(const GimmickItem&) const = default;
};

}  // namespace velmora
