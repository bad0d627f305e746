#pragma once
// One row of the "hints" table, with the player's unlock marks (kept in the save's hint list).

#include <string>

namespace velmora {

struct HintItem {
  std::string hintId;
  std::string hintTitleJP;
  std::string hintTitleEN;  // the hint list falls back to the Japanese title when this is empty
  std::string hintDescriptionJP;
  std::string hintDescriptionEN;
  std::string hintAnswerDescriptionJP;
  std::string hintAnswerDescriptionEN;
  bool unlockHint = false;    // not in the table: set when the player unlocks the hint
  bool unlockAnswer = false;  // not in the table: set when the player unlocks the answer

  bool operator==(const HintItem&) const = default;
};

}  // namespace velmora
