#pragma once
// The actions each hint's answer describes, read from content/solver/hint_actions.txt (a file of the solver's
// own; the hint tables stay as the game fixes them), and the check that the answer is true: in every state
// where the hint applies and its goal is still open, its actions can be done in that order and reach the goal.

#include <string>
#include <vector>

#include "proofs.h"

namespace velmora::solver {

struct HintRow {
  std::string id;                    // hint001
  std::string goal;                  // a flag ("ke002"), "has itemNNN" or "ending"
  std::vector<std::string> when;     // flags that must all be set for the hint to apply
  std::vector<std::string> actions;  // move labels, in order ("take item004", "solve gimmick001")
  int line = 0;
};

// Rows: id TAB goal TAB when (comma-separated flags, or "-") TAB actions (separated by "; "). '#' starts a
// comment line. A malformed row is reported in `problems` and left out.
std::vector<HintRow> ReadHintActions(const std::string& path, std::vector<std::string>& problems);

std::vector<Failure> CheckHints(Rules& rules, const Exploration& exploration, const std::vector<HintRow>& hints);

}  // namespace velmora::solver
