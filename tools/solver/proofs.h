#pragma once
// What the search must show, checked on the explored graph: each ending reached, no state from which the
// endings are lost, every item, puzzle and key event reached, nothing held twice. Each failure names the state
// by the moves that lead to it from a new game.

#include <string>
#include <vector>

#include "explorer.h"

namespace velmora::solver {

struct Failure {
  std::string what;         // "soft-lock", "true ending lost", "never obtained", ...
  std::string detail;       // which item, puzzle or ending
  int node = -1;            // the state it is seen in, or -1
  std::string lostBy;       // for a lost ending: the move that lost the way
};

// What the proof of the items' uses cost, for the report.
struct UseProofFigures {
  std::size_t uses = 0;  // (item, use) pairs checked
  std::vector<std::string> untracked;  // "item006: use ke003", the uses the graph cannot follow
  double seconds = 0;
};

std::vector<Failure> Prove(Rules& rules, const Exploration& exploration, UseProofFigures* useFigures = nullptr);

// "take item004, solve gimmick001, ..." : the moves of a path that changed the progress.
std::string ShortPath(const Exploration& exploration, int node);

}  // namespace velmora::solver
